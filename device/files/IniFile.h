#pragma once
// A small ini reader and writer with the profile-file rules the program's files rely on:
// section and key names are case-insensitive, names and values are trimmed, the first of two
// equal sections or keys wins, an empty value is a value (not a missing key), there is no comment
// syntax, numbers are decimal ("024" is 24) unless they start with "0x", a value in matching quotes
// ("..." or '...') is read without them, a line that starts with "[" but holds no "]" is no section
// header. Lines are written with CR LF and read with CR LF, LF or CR. A byte-order mark tells UTF-8
// or UTF-16 (either byte order) text; without one the text is in the ANSI code page.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class IniFile
{
public:
    enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

    // Largest file LoadFromFile reads.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    IniFile() = default;

    // Parses ini text; never fails (lines it cannot use are skipped).
    static IniFile Parse(const QByteArray& bytes);
    // Reads a regular file of at most MaxFileSize bytes. On failure the contents are left empty,
    // the result is false and *error (when given) holds a reason for the user.
    bool LoadFromFile(const QString& path, QString* error = nullptr);
    // The text as written: sections in order, "key=value" lines, a blank line between sections,
    // CR LF line ends, in the encoding the text was read in (with its mark). Text the ANSI code page
    // cannot hold is written as UTF-8 with its mark, so it reads back the same.
    QByteArray ToBytes() const;
    Encoding encoding() const { return m_encoding; }
    // Ini bytes with one value set and every other byte kept: the first line of the key in the
    // section a read finds gets the value after its "="; a missing key is added after the section's
    // last entry, a missing section at the end. Nullopt when the text cannot hold the value.
    static std::optional<QByteArray> SetValueInText(const QByteArray& bytes, const QString& section,
                                                    const QString& key, const QString& value);
    // Writes ToBytes() to a temporary file beside path and renames it over path.
    bool SaveToFile(const QString& path, QString* error = nullptr) const;

    void Clear();
    QStringList Sections() const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // Key names of a section in file order (duplicates left out).
    QStringList ReadSection(const QString& section) const;

    // The value as read (without matching quotes); nullopt when the key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The value read by ParseIniInteger; the default when the key is missing or not a number.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // ReadInteger(section, key, defaultValue ? 1 : 0) != 0.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Replaces the value of the key (the one a read finds) or appends the key, creating the
    // section at the end when it is missing.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

private:
    struct Section
    {
        QString name;
        std::vector<std::pair<QString, QString>> entries;
        QHash<QString, int> index; // folded key -> first entry
    };
    const Section* FindSection(const QString& name) const;
    Section* FindSection(const QString& name);
    static void AddEntry(Section& s, const QString& key, const QString& value);

    std::vector<Section> m_sections;
    QHash<QString, int> m_sectionIndex; // folded name -> first section
    Encoding m_encoding = Encoding::Ansi;
};

// An integer as ini numbers are read: optional sign, then decimal digits ("024" is 24) or "0x"
// and hex digits; ASCII digits only, within the range of int. False for anything else.
bool ParseIniInteger(const QString& text, int& value);
// Hex digits only (no prefix, no sign, ASCII), any length; the value saturates at UINT64_MAX.
// False for an empty text or any other character.
bool ParseHexDigits(const QString& text, std::uint64_t& value);

// Writes data to a temporary file in the folder of path and renames it over path, so that path
// holds either its old contents or all of data. A path that names something other than a regular
// file (a FIFO, a device, a folder) is refused and left alone; through a link to a regular file the
// file it points to is replaced. False with *error (when given) on any failure.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);
// The text of a failed write of path: "Cannot write the file ..." with the reason.
QString CannotWriteText(const QString& path, const QString& reason);
// Reads a regular file of at most maxSize bytes without blocking on special files (FIFOs,
// devices) and without following it when it is a directory. False with *error on failure.
bool ReadRegularFile(const QString& path, qint64 maxSize, QByteArray& data, QString* error = nullptr);
