/*
 * Converts between 0x00BBGGRR values and QColor, one byte per channel, with red taken from the low
 * byte.
 */
#include "device/text/Colors.h"

QColor ToQColor(TColor c)
{
    if (c == clNone || c == clDefault)
        return QColor(Qt::transparent);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TColor FromQColor(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16);
}
