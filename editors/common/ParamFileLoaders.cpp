/*
 * Loads a model's parameter file into the editor's transmitter or receiver image.
 * LoadModelParamFile opens the file with OpenModelParamFile, which also reports which side the
 * file holds. It then checks that side's device-type cells against the model's catalogue row and
 * reads every cell into a scratch image. The editor is switched to that side and the image
 * replaced only after all checks pass. LoadTxOnlyModelParamFile leaves reading and checking to
 * ReadTxOnlyParamFile and replaces the image the same late way.
 */
#include "editors/common/ParamFileLoaders.h"

#include "device/files/IniFile.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "editors/common/ModelEditorFrame.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"

bool LoadModelParamFile(TModelEditorFrm* form, const QString& fileName, int modelCode, TEeprom24lc04& txImage,
                        TEeprom93lc46& rxImage, QString (*unpackError)(const TEeprom24lc04&))
{
    // The catalogue row of modelCode supplies the section names, the family and the model byte
    // that every check below compares against.
    const TParamFileModel& model = ParamFileModel(ParamFileModelRow(modelCode));
    IniFile ini;
    bool tx = true;
    if (!OpenModelParamFile(fileName, modelCode, ini, tx))
        return false;
    QString error;
    if (tx) {
        const QString section = QString::fromLatin1(model.TxSection);
        // Reads one transmitter cell as a byte: a missing key reads "00", and the hex value is
        // masked to its low 8 bits, so "1AB" gives 0xAB.
        auto lowByte = [&](int address) {
            return quint8(HexTextToInt(Trim(ini.ReadString(section, ParamCellKey(address), QStringLiteral("00"))))
                          & 0xFF);
        };
        // A wrong family or a low device-type byte that is no type kind of the model byte refuses
        // the file quietly: false, with neither image touched.
        if (lowByte(TxMap::EEIDHigh) != model.Family()
            || TxMap::TypeKindOfModelByte(model.ModelByte(), lowByte(TxMap::EEIDLow)) < 0)
            return false;
        TEeprom24lc04 scratch{};
        if (!ReadParamCells(ini, section, scratch, &error))
            throw ErrorMessage(error);
        // unpackError answers an empty string for an image it accepts; any text aborts with
        // ErrorMessage before the form or the image changes.
        error = unpackError(scratch);
        if (!error.isEmpty())
            throw ErrorMessage(error);
        form->TxRx_is_Change(true);
        txImage = scratch;
    } else {
        const QString section = QString::fromLatin1(model.RxSection);
        const QString eeidByte = Format(QStringLiteral("%2.2x"), {int(RxMap::EEIDByte)});
        // Receiver cells hold four hex digits per word; mid(2, 2) takes the low byte's two digits,
        // so "12aa" yields "aa". The comparison is case-sensitive against the lower-case text that
        // Format builds.
        auto receiverByte = [&](int word) {
            return Trim(ini.ReadString(section, ParamCellKey(word), QStringLiteral("0000"))).mid(2, 2) == eeidByte;
        };
        if (!receiverByte(RxMap::GidWord) || !receiverByte(RxMap::EEIDLowWord))
            return false;
        TEeprom93lc46 scratch{};
        if (!ReadParamCells(ini, section, scratch, &error))
            throw ErrorMessage(error);
        form->TxRx_is_Change(false);
        rxImage = scratch;
    }
    return true;
}

bool LoadTxOnlyModelParamFile(TModelEditorFrm* form, const QString& fileName, int modelCode, TEeprom24lc04& image,
                              bool& isTxFlag, const std::function<void()>& loadDefaults)
{
    TEeprom24lc04 scratch{};
    if (!ReadTxOnlyParamFile(fileName, modelCode, scratch))
        return false;
    // The flag, the defaults and the status text are set only after ReadTxOnlyParamFile accepts
    // the file, and the defaults are loaded before the image is assigned.
    isTxFlag = true;
    loadDefaults();
    form->StatusBar1->SetPanelText(2, MsgText[99]);
    image = scratch;
    return true;
}
