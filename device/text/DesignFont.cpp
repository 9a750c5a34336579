/*
 * Builds fonts on a fixed fallback list of families and measures how far a line's glyphs reach
 * above and below the baseline.
 */
#include "device/text/DesignFont.h"

#include <QFontMetricsF>
#include <cmath>

const QStringList& DesignFontFamilies()
{
    static const QStringList families{QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans Condensed"),
                                      QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")};
    // Built once and returned by reference; setFamilies tries the faces in this order.
    return families;
}

QFont WithDesignFamilies(QFont f)
{
    f.setFamilies(DesignFontFamilies());
    return f;
}

QFont DesignFont(int pixelSize, bool bold, bool italic)
{
    QFont f = WithDesignFamilies(QFont());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

TTextInk TextInk(const QFontMetrics& fm, const QString& text)
{
    // Capitals with marks of the languages the catalogues are written in.
    static const QString marked = QString::fromUtf8("ÀÁÂÃÄÅÇÉÊÑÖÜŚŹŻĆŃŁĘĄ");
    const QFontMetricsF f(fm);
    TTextInk ink{fm.ascent(), fm.descent()};
    const auto take = [&](QChar c) {
        // Spaces and control characters are skipped as having no ink.
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return;
        const QRectF r = f.boundingRect(c);
        if (r.isEmpty())
            return;
        // -r.top() is the ink above the baseline; the 0.01 keeps a bound just past a whole pixel
        // from taking an extra row, so 12.005 gives 12.
        ink.ascent = qMax(ink.ascent, int(std::ceil(-r.top() - 0.01)));
        ink.descent = qMax(ink.descent, int(std::ceil(r.bottom() - 0.01)));
    };
    for (const QChar c : marked)
        take(c);
    for (const QChar c : text)
        take(c);
    return ink;
}
