#pragma once
// The "ANSI code page": single-byte text as memo bytes on boards and in files hold it.
// Windows: the system ANSI code page; elsewhere Windows-1252 (through iconv). A character the code page
// cannot hold becomes "?"; byte counts are counted in the code page.
#include <QByteArray>
#include <QString>

class AnsiCodec {
public:
    static QByteArray encode(const QString& text);
    static QString decode(const QByteArray& bytes);
    static QString decode(const char* bytes, qsizetype count);
    // encode(text) holds every character of text (decode gives text back).
    static bool canEncode(const QString& text) { return decode(encode(text)) == text; }
    // The number of bytes encode(text) gives.
    static qsizetype byteCount(const QString& text) { return encode(text).size(); }
};
