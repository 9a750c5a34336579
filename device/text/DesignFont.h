#pragma once
// The program's fonts. The forms are designed in one face; where it is missing, faces of the same
// kind follow, and last a face that holds the full-width and CJK characters of some texts
// ("Time：", the handset pictures in hints), so no text shows empty boxes.
#include <QFont>
#include <QStringList>

const QStringList& DesignFontFamilies();
// The design face at a pixel size (the forms are laid out in pixels).
QFont DesignFont(int pixelSize, bool bold = false, bool italic = false);
// `f` in the design faces; size and style kept.
QFont WithDesignFamilies(QFont f);
