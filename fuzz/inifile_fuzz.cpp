// Ini parsing and the parameter-file checks on arbitrary bytes: no crash, no hang, and what is
// accepted survives a write and a second read unchanged.
#include "device/IniFile.h"
#include "device/TZ3hFileLibsUnit.h"

#include <QCoreApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const IniFile ini = IniFile::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    // Writing is stable after one normalisation.
    const QByteArray once = ini.ToBytes();
    if (IniFile::Parse(once).ToBytes() != once)
        std::abort();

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
