#include "editors/common/ParamFileLoaders.h"

#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/files/IniFile.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/ModelEditorFrame.h"
#include "editors/common/TxMemoryMap.h"

bool LoadModelParamFile(TModelEditorFrm* form, const QString& fileName, int modelCode, quint8 family,
                        TEeprom24lc04& txImage, TEeprom93lc46& rxImage, QString (*unpackError)(const TEeprom24lc04&),
                        quint8 modelByte)
{
    const TParamFileModel& names = ParamFileModel(ParamFileModelRow(modelCode));
    IniFile ini;
    bool tx = true;
    if (!OpenModelParamFile(fileName, QString::fromLatin1(names.TypeKey), ini, tx))
        return false;
    QString error;
    if (tx) {
        const QString section = QString::fromLatin1(names.TxSection);
        auto lowByte = [&](const char* key) {
            return quint8(HexTextToInt(Trim(ini.ReadString(section, QString::fromLatin1(key), QStringLiteral("00")))) & 0xFF);
        };
        if (lowByte("0x009") != family || TxMap::TypeKindOfModelByte(modelByte ? modelByte : family, lowByte("0x00D")) < 0)
            return false;
        TEeprom24lc04 scratch{};
        if (!ReadParamCells(ini, section, scratch, &error))
            throw ErrorMessage(error);
        error = unpackError(scratch);
        if (!error.isEmpty())
            throw ErrorMessage(error);
        form->TxRx_is_Change(true);
        txImage = scratch;
    } else {
        const QString section = QString::fromLatin1(names.RxSection);
        auto aa = [&](const char* key) {
            return Trim(ini.ReadString(section, QString::fromLatin1(key), QStringLiteral("0000"))).mid(2, 2) == QLatin1String("AA");
        };
        if (!aa("0x004") || !aa("0x006"))
            return false;
        TEeprom93lc46 scratch{};
        if (!ReadParamCells(ini, section, scratch, &error))
            throw ErrorMessage(error);
        form->TxRx_is_Change(false);
        rxImage = scratch;
    }
    return true;
}

bool LoadTxOnlyModelParamFile(TModelEditorFrm* form, const QString& fileName, const QString& typeKey,
                              const QString& section, const QString& eeidHigh, const QString& eeidLow,
                              TEeprom24lc04& image, bool& isTxFlag, const std::function<void()>& loadDefaults)
{
    TEeprom24lc04 scratch{};
    if (!ReadTxOnlyParamFile(fileName, typeKey, section, eeidHigh, eeidLow, scratch))
        return false;
    isTxFlag = true;
    loadDefaults();
    form->StatusBar1->SetPanelText(2, MsgText[99]);
    image = scratch;
    return true;
}
