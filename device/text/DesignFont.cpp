#include "device/text/DesignFont.h"

const QStringList& DesignFontFamilies()
{
    static const QStringList families{QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans Condensed"),
                                      QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")};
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
