// Ini parsing and the parameter-file checks on arbitrary bytes: no crash, no hang, what is read
// survives a write and a second read unchanged, setting one value in the text keeps every other,
// and an accepted parameter file writes back to the same image.
#include "device/files/IniFile.h"
#include "device/files/TZ3hFileLibsUnit.h"

#include <QCoreApplication>

#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// The same sections, keys and values in the same order.
bool SameContents(const IniFile& a, const IniFile& b)
{
    if (a.Sections() != b.Sections())
        return false;
    for (const QString& section : a.Sections()) {
        if (a.ReadSection(section) != b.ReadSection(section))
            return false;
        for (const QString& key : a.ReadSection(section))
            if (a.Value(section, key) != b.Value(section, key))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const IniFile ini = IniFile::Parse(bytes);

    // Writing loses nothing: the text written reads back the same, and writing is stable.
    const QByteArray once = ini.ToBytes();
    const IniFile back = IniFile::Parse(once);
    if (back.ToBytes() != once || !SameContents(ini, back))
        std::abort();

    // Setting one value changes only that value.
    const QStringList sections = ini.Sections();
    const QStringList firstKeys = sections.isEmpty() ? QStringList() : ini.ReadSection(sections.first());
    for (const auto& [section, key] : {std::pair(QStringLiteral("LangSet"), QStringLiteral("LangName")),
                                       std::pair(sections.value(0), firstKeys.value(0))}) {
        if (key.isEmpty())
            continue;
        const std::optional<QByteArray> set = IniFile::SetValueInText(bytes, section, key, QStringLiteral("de_DE"));
        if (!set)
            continue;
        const IniFile after = IniFile::Parse(*set);
        if (after.ReadString(section, key, QString()) != QStringLiteral("de_DE"))
            std::abort();
        IniFile expected = ini;
        expected.WriteString(section, key, QStringLiteral("de_DE"));
        if (!SameContents(expected, after))
            std::abort();
    }

    for (const QString& section : ini.Sections())
        for (const QString& key : ini.ReadSection(section)) {
            const QString value = ini.ReadString(section, key, QString());
            if (!ini.ValueExists(section, key))
                std::abort();
            int n = 0;
            if (ParseIniInteger(value, n) && ini.ReadInteger(section, key, n + 1) != n)
                std::abort();
            (void)ParamHexValue(value);
        }

    TZ3hIniFile reader;
    if (!reader.LoadFromIni(ini, QStringLiteral("fuzz.ini")) || !reader.Check_EEID())
        return 0;
    // An accepted file of a known model and side writes back to the same image.
    const int row = reader.GetSelectorsSelAxx();
    const bool isTx = reader.GetRxTX() == 1;
    const TParamFileModel& model = ParamFileModel(row);
    const bool is24 = (isTx ? model.TxRom : model.RxRom) == 24;
    const QDate date(2024, 1, 1);
    const QByteArray text = is24 ? ParamFileText(model.ModelCode, isTx, reader.Buf24, date)
                                 : ParamFileText(model.ModelCode, isTx, reader.Buf93, date);
    TZ3hIniFile again;
    if (!again.LoadFromIni(IniFile::Parse(text), QStringLiteral("again.ini")))
        std::abort();
    if (is24 ? again.Buf24 != reader.Buf24 : again.Buf93 != reader.Buf93)
        std::abort();
    if (again.EEID != reader.EEID || again.GetSlectNum() != reader.GetSlectNum())
        std::abort();
    return 0;
}
