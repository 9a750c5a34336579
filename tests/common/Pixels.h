#pragma once
// Counting the pixels of a grabbed image that come near a colour.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QtGlobal>

// Pixels of `r` whose red, green and blue differ from `c` by `tol` at most, summed.
inline int CountNear(const QImage& img, const QRect& r, QColor c, int tol = 40)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (qAbs(p.red() - c.red()) + qAbs(p.green() - c.green()) + qAbs(p.blue() - c.blue()) <= tol)
                ++n;
        }
    return n;
}
