#pragma once
// What a window shows as text, and whether it shows it whole (or cut short): the captions of labels,
// buttons, check boxes, radio buttons and groups, list items, page names, titles and hints of every
// control of a window, with the font each is drawn in.
#include "device/text/DesignFont.h"
#include "shell/controls/ElidingCaption.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyRadioButtonUnit.h"
#include "shell/controls/MyRadioGroup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <vector>

struct ShownText {
    QWidget* widget;
    QString text;
    QFont font;
};

// Every text of the window and its controls; hints in the hint font.
inline std::vector<ShownText> ShownTexts(QWidget* window)
{
    std::vector<ShownText> out;
    const QFont hint = WithDesignFamilies(QFont());
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    for (QWidget* w : all) {
        auto add = [&](const QString& t, const QFont& f) {
            if (!t.trimmed().isEmpty())
                out.push_back({w, t, f});
        };
        if (w->isWindow())
            add(w->windowTitle(), w->font());
        add(w->toolTip(), hint);
        if (auto* l = qobject_cast<QLabel*>(w))
            add(l->text(), l->font());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(b->text(), b->font());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(g->title(), g->font());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                add(c->itemText(i), c->font());
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i), t->font());
    }
    return out;
}

// The characters of `text` that `font` has no glyph for (line breaks and other controls aside).
inline QString MissingGlyphs(const QString& text, const QFont& font)
{
    const QFontMetrics fm(font);
    QString missing;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && !fm.inFont(c) && !missing.contains(c))
            missing += c;
    return missing;
}

// The width a push button takes besides its caption's text: margins, frame and icon.
inline int ButtonChrome(QPushButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    const QStyle* st = b->style();
    return (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 2 * st->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) +
           2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
}

// The width a label's contents take besides its text: the margin on every side and the indent on
// the side the text is aligned to; a framed label without an indent of its own is indented by half
// an "x" less the margin.
inline int LabelInset(QLabel* l)
{
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = l->fontMetrics().horizontalAdvance(u'x') / 2 - l->margin();
    const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    int inset = 2 * l->margin();
    if (indent > 0)
        inset += ((align & Qt::AlignLeft) ? indent : 0) + ((align & Qt::AlignRight) ? indent : 0);
    return inset;
}

// Why a caption does not show whole in its control at the control's size (empty when it does).
// Trailing blanks are not shown and do not count.
inline QString CaptionProblem(QWidget* w)
{
    auto trimmedEnd = [](QString s) {
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        return s;
    };
    auto mark = qobject_cast<QAbstractButton*>(w);
    const TMarkButtonBase* marked = dynamic_cast<const TMarkButtonBase*>(w);
    if (marked && mark) {
        if (w->isHidden() || mark->text().trimmed().isEmpty())
            return {};
        const auto* check = qobject_cast<const TCheckBox*>(w);
        const bool boxed = !check || check->CustomerStyle() == 1;
        const TMarkButtonBase::CaptionLayout l = marked->LayoutCaption(boxed);
        const QFontMetrics fm(l.font);
        const QString shown = trimmedEnd(l.text);
        int right = 0;
        for (qsizetype i = 0; i < shown.size(); ++i)
            right = qMax(right, l.pos[i].x() + fm.horizontalAdvance(shown[i]));
        if (25 + right > w->width())
            return QStringLiteral("runs %1 px past the right edge").arg(25 + right - w->width());
        if (marked->RequiredHeight(boxed) > w->height())
            return QStringLiteral("needs %1 px of height, has %2").arg(marked->RequiredHeight(boxed)).arg(w->height());
        return {};
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        const QString text = trimmedEnd(b->text());
        if (text.isEmpty())
            return {};
        const int need = b->fontMetrics().horizontalAdvance(text) + ButtonChrome(b);
        if (need > b->width())
            return QStringLiteral("needs %1 px, has %2").arg(need).arg(b->width());
        return {};
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const QString text = trimmedEnd(l->text());
        if (text.isEmpty() || !l->pixmap().isNull())
            return {};
        const QRect room = l->contentsRect();
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height())
                return QStringLiteral("wraps to %1 px, has %2").arg(l->heightForWidth(l->width())).arg(l->height());
            return {};
        }
        const int need = l->fontMetrics().horizontalAdvance(text) + LabelInset(l);
        if (need > room.width())
            return QStringLiteral("needs %1 px, has %2").arg(need).arg(room.width());
        return {};
    }
    return {};
}

// Why a caption shows neither whole nor cut short in its control (empty when it does one of them).
// Cut short: at least one whole character of the text, then an ellipsis, no wider than the room the
// control draws its text in.
inline QString CutCaptionProblem(QWidget* w)
{
    QString text, shown;
    int room = 0;
    if (auto* l = qobject_cast<TElidingLabel*>(w)) {
        text = l->text();
        shown = l->ShownText();
        room = l->contentsRect().width() - LabelInset(l);
    } else if (auto* b = qobject_cast<TElidingButton*>(w)) {
        text = b->text();
        shown = b->ShownText();
        room = b->width() - ButtonChrome(b);
    }
    const QChar ellipsis(0x2026);
    if (text.isEmpty() || w->isHidden() || !shown.endsWith(ellipsis) || text.endsWith(ellipsis))
        return CaptionProblem(w);
    if (shown.size() < 2 || !text.startsWith(shown.chopped(1)))
        return QStringLiteral("shows \"%1\" for \"%2\"").arg(shown, text);
    const int need = w->fontMetrics().horizontalAdvance(shown);
    if (need > room)
        return QStringLiteral("cut short, needs %1 px, has %2").arg(need).arg(room);
    return {};
}

// The controls shown in `window` whose captions show neither whole nor cut short, as
// "name: problem".
inline QStringList CutCaptionProblems(QWidget* window)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QString problem = CutCaptionProblem(w);
        if (!problem.isEmpty())
            out << w->objectName() + QStringLiteral(": ") + problem;
    }
    return out;
}
