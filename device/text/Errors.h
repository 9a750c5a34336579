#pragma once
// Typed errors that reach the application's error box.
#include <QString>
#include <QtGlobal>
#include <stdexcept>

// An error meant for the application's error box; its text is shown as it stands.
class ErrorMessage : public std::runtime_error {
public:
    explicit ErrorMessage(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A value that does not fit its byte or word, or a list index out of range.
class RangeError : public ErrorMessage {
public:
    RangeError() : ErrorMessage(QStringLiteral("Range check error")) {}
};

// A counter incremented past its top.
class IntOverflowError : public ErrorMessage {
public:
    IntOverflowError() : ErrorMessage(QStringLiteral("Integer overflow")) {}
};

// Checked stores: a value that does not fit raises RangeError.
inline quint8 CheckedByte(qint64 v)
{
    if (v < 0 || v > 0xFF)
        throw RangeError();
    return quint8(v);
}

inline quint16 CheckedWord(qint64 v)
{
    if (v < 0 || v > 0xFFFF)
        throw RangeError();
    return quint16(v);
}
