/*
 * Builds the binary-text tables once, on first use, and returns references to them. Each byte text
 * is two nibble texts joined. It also goes into the odd or even parity list by its count of ones;
 * for example, 5 is "00000101", which has two ones, so it goes to the even list.
 */
#include "device/text/BinTabUnit1.h"

namespace {

struct Tables {
    QStringList bin, nibble, odd, even;

    Tables()
    {
        for (int n = 0; n < 16; ++n)
            nibble << QString::number(n, 2).rightJustified(4, QLatin1Char('0'));
        for (int v = 0; v < 256; ++v) {
            const QString t = nibble[v >> 4] + nibble[v & 15];
            bin << t;
            (t.count(QLatin1Char('1')) % 2 ? odd : even) << t;
        }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

} // namespace

const QStringList& BinTab() { return tables().bin; }
const QStringList& NibbleTab() { return tables().nibble; }
const QStringList& OddParityList() { return tables().odd; }
const QStringList& EvenParityList() { return tables().even; }
const QStringList& AllByteList() { return tables().bin; }

QString ByteToBinText(quint8 b)
{
    return tables().nibble[b >> 4] + tables().nibble[b & 15];
}

QString ByteToBinString(quint8 b)
{
    return ByteToBinText(b);
}

// Bits 32 and up read as 0, so topBit 35 gives four leading zeros; a negative topBit gives an
// empty text.
QString IntToBinText(quint32 value, int topBit)
{
    QString s;
    for (int bit = topBit; bit >= 0; --bit)
        s += bit < 32 && (value >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}
