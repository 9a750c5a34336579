#pragma once
// The program's fonts. The forms are designed in one face; where it is missing, faces of the same
// kind follow, and last a face that holds the full-width and CJK characters of some texts
// ("Time：", the handset pictures in hints), so no text shows empty boxes.
#include <QFont>
#include <QStringList>

class QFontMetrics;

const QStringList& DesignFontFamilies();
// The design face at a pixel size (the forms are laid out in pixels).
QFont DesignFont(int pixelSize, bool bold = false, bool italic = false);
// `f` in the design faces; size and style kept.
QFont WithDesignFamilies(QFont f);

// The rows a line of text takes above and below its baseline, by the ink of its glyphs: at least the
// font's ascent and descent and the ink of the font's capitals with marks ("Ü", "Å", "Ś" ... reach
// above the ascent), so that every text of a font sits on the same baseline; more where a glyph of
// the text itself reaches further.
struct TTextInk {
    int ascent = 0;
    int descent = 0;
    int Height() const { return ascent + descent; }
};
TTextInk TextInk(const QFontMetrics& fm, const QString& text = QString());
