// Hex, BCD, binary and date parsers and the Format helper on arbitrary text: they return a value or
// raise their own error types, nothing else.
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Invalid UTF-8 is decoded with replacement characters, so every byte sequence yields some
    // text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)HexTextToInt(text);
    (void)HexDigitsOnly(text);
    (void)DigitsOnly(text);
    (void)BinTextToInt(text);
    (void)IsBinText(text);
    (void)IsOddBinText(text);
    (void)IsOddHexText(text);
    // Only the parsers' own ErrorMessage is caught here. Any other exception escapes to libFuzzer
    // as a finding.
    try {
        (void)BinByte(text);
    } catch (const ErrorMessage&) {
    }
    std::array<quint8, 8> bytes{};
    // The first byte picks an offset from 0 to 7 into the eight-byte buffer. An empty input uses
    // offset 0.
    const int offset = size ? data[0] % 8 : 0;
    try {
        Set_YyyyMmDd_to_MmDdYyyy(text, bytes, offset);
    } catch (const ErrorMessage&) {
    }
    try {
        SetYMD(text, bytes, offset);
    } catch (const ErrorMessage&) {
    }
    // These start at zero so YmdTextOfWords gets defined values even when SetYMD throws.
    quint16 year = 0, md = 0;
    try {
        SetYMD(text, year, md);
    } catch (const ErrorMessage&) {
    }
    (void)YmdTextOfWords(year, md, '/');
    try {
        (void)YmdTextOfBytes(bytes, offset);
        (void)BytesToHexInt(bytes, offset, -1);
        (void)BytesToAnsiText(std::span<const quint8>(data, size), offset, int(size) - offset);
    } catch (const ErrorMessage&) {
    }
    TAnsiWordArray words;
    TextToWordArray(text, words);
    try {
        (void)Format(text, {42, -7, quint64(1) << 63, "s", 1.5, text});
    } catch (const FormatError&) {
    }
    return 0;
}
