/*
 * Gives TMaskEdit TEdit's painting with digit colouring switched by UseNumberColor. It also
 * translates its masks into Qt input masks that QLineEdit enforces.
 */
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QPainter>

TMaskEdit::TMaskEdit(QWidget* parent) : TEdit(parent) {}

void TMaskEdit::SetUseNumberColor(bool v)
{
    if (FUseNumberColor != v) {
        FUseNumberColor = v;
        update();
    }
}

void TMaskEdit::SetEditMask(const QString& mask)
{
    FEditMask = mask;
    // The given form is kept so EditMask() returns it rather than the Qt translation.
    setInputMask(QtInputMaskOf(mask));
}

void TMaskEdit::PaintCustom(QPainter& p) { PaintColorEdit(this, p, FTextColor, FTextNumberColor, FUseNumberColor); }

QString QtInputMaskOf(const QString& mask)
{
    if (mask.isEmpty())
        return {};
    const QStringList parts = mask.split(u';');
    const QString m = parts.value(0);
    // The second field is ignored. The blank character comes from the third field, or '_' without
    // one.
    const QString blank = parts.size() >= 3 && !parts[2].isEmpty() ? parts[2].left(1) : QStringLiteral("_");
    QString out;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        switch (c.unicode()) {
        case 'L': out += u'A'; break;
        case 'l': out += u'a'; break;
        case 'A': out += u'N'; break;
        case 'a': out += u'n'; break;
        case 'C': out += u'X'; break;
        case 'c': out += u'x'; break;
        // Required and optional digits swap letters, because Qt's 9 is the required digit and 0
        // the optional one. For example, "00/00;1;_" gives "99/99;_".
        case '0': out += u'9'; break;
        case '9': out += u'0'; break;
        case '#': out += u'#'; break;
        case '>': out += u'>'; break;
        case '<':
            if (i + 1 < m.size() && m.at(i + 1) == u'>') {
                // "<>" becomes Qt's '!', which switches case conversion off.
                out += u'!';
                ++i;
            } else {
                out += u'<';
            }
            break;
        case '\\':
            if (i + 1 < m.size()) {
                out += u'\\';
                out += m.at(++i);
            }
            break;
        default:
            // Literal characters that are Qt mask characters get a backslash so Qt keeps them
            // literal. A trailing lone backslash is dropped.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c))
                out += u'\\';
            out += c;
        }
    }
    return out + u';' + blank;
}
