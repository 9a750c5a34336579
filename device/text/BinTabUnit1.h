#pragma once
// Bit-pattern texts: the 256 eight-digit binary texts and the lists of them by parity.
#include <QString>
#include <QStringList>
#include <QtGlobal>

// "00000000" to "11111111" in value order.
const QStringList& BinTab();
// "0000" to "1111" in value order.
const QStringList& NibbleTab();
// The texts of BinTab() with an odd number of "1", in value order.
const QStringList& OddParityList();
// The texts with an even number of "1" (0 included), in value order.
const QStringList& EvenParityList();
// All 256 texts.
const QStringList& AllByteList();

// 8 binary digits, high nibble first.
QString ByteToBinText(quint8 b);
QString ByteToBinString(quint8 b);
// Binary digits of bits topBit down to 0.
QString IntToBinText(quint32 value, int topBit);
