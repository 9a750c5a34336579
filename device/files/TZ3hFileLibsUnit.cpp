/*
 * Writes and reads parameter files: ini text with a [fileComm] header naming the model type and
 * side, the memory ("rom" 24 or 93) and the date, followed by one section of "0x###=hex" lines,
 * one per cell of a 24LC04 or 93LC46 image. Saving checks the model table row, side and memory in
 * ImageText before any text is built, then writes atomically. Loading in TZ3hIniFile reads every
 * cell into a scratch image and copies it to Buf24 or Buf93 only after all cells fit and the
 * device-type cells agree. Each failure goes through Refuse, which clears the state and keeps the
 * reason in ErrMsg; the Get* queries and Check_EEID read what the last load left.
 */
#include "device/files/TZ3hFileLibsUnit.h"

#include "device/text/AnsiCodec.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/files/Clock.h"
#include "device/windows/PromptService.h"
#include "device/lang/gnugettext_Packages.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>

TZ3hIniFile Z3hIniFile;

namespace {

constexpr const auto& Models = ModelCatalog;

QString TypeText(const TParamFileModel& m, bool isTx)
{
    return QString::fromLatin1(m.TypeKey) + (isTx ? QStringLiteral("TX") : QStringLiteral("RX"));
}

bool HasSide(const TParamFileModel& m, bool isTx)
{
    // A transmitter side is assumed for every model; a receiver side exists only when the model
    // names an RxSection.
    return isTx || m.RxSection != nullptr;
}

int SideRom(const TParamFileModel& m, bool isTx)
{
    return isTx ? m.TxRom : m.RxRom;
}

QString SideSection(const TParamFileModel& m, bool isTx)
{
    return QString::fromLatin1(isTx ? m.TxSection : m.RxSection);
}

// The device-type words a 24LC04 parameter file may hold: every transmitter's and the receivers'.
bool IsFileEEID24(std::uint16_t eeid)
{
    if (eeid == ReceiverEEID)
        return true;
    return ModelOfTxEEID(eeid) != nullptr;
}

// The file's lines up to the data section header.
QString HeaderText(const TParamFileModel& m, bool isTx, int mCode, int rom, const QDate& date)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    text += QStringLiteral("[fileComm]") + crlf;
    text += QStringLiteral("WDate= ") + date.toString(QStringLiteral("yyyy-MM-dd")) + crlf;
    text += QStringLiteral("mType=") + TypeText(m, isTx) + crlf;
    text += QStringLiteral("mCode=") + Format(QStringLiteral("%2.2x"), {mCode}) + crlf;
    text += (isTx ? QStringLiteral("txrx=1") : QStringLiteral("txrx=0")) + crlf;
    text += QStringLiteral("rom=") + QString::number(rom) + crlf;
    // With the rom line's own CR LF this leaves two empty lines before the data section header.
    text += crlf + crlf;
    text += u'[' + SideSection(m, isTx) + u']' + crlf;
    return text;
}

template <typename Image>
QByteArray ImageText(int modelCode, bool isTx, const Image& image, const QDate& date, int rom)
{
    const int row = ParamFileModelRow(modelCode);
    // Empty text marks an unknown model code, a model without this side, or a memory other than
    // the side's rom; SaveImage turns it into an error message.
    if (row < 0 || !HasSide(Models[size_t(row)], isTx) || SideRom(Models[size_t(row)], isTx) != rom)
        return {};
    const TParamFileModel& m = Models[size_t(row)];
    // Only a 24LC04 transmitter file carries a model code, taken from cell 0x80; every other file
    // writes 0.
    const int mCode = isTx && rom == 24 ? int(image[0x80]) : 0;
    QString text = HeaderText(m, isTx, mCode, rom, date);
    // A 24LC04 cell is written with at least two hex digits, a 93LC46 cell with four; for example
    // cell 5 holding 0x1f in a 24LC04 file gives "0x005=1f".
    const QString valueFormat = rom == 24 ? QStringLiteral("%2.2x") : QStringLiteral("%4.4x");
    for (int address = 0; address < int(image.size()); ++address)
        text += ParamCellKey(address) + u'=' + Format(valueFormat, {int(image[size_t(address)])}) + QStringLiteral("\r\n");
    return AnsiCodec::encode(text);
}

template <typename Image>
bool SaveImage(const QString& fileName, int modelCode, bool isTx, const Image& image, QString* error, int rom)
{
    const QByteArray text = ImageText(modelCode, isTx, image, Now().date(), rom);
    if (text.isEmpty()) {
        if (error)
            *error = Format(Translate(QStringLiteral("No parameter file of model %d with this side and memory.")),
                            {modelCode});
        return false;
    }
    return WriteFileAtomically(fileName, text, error);
}

template <typename Image>
bool ReadCells(const IniFile& ini, const QString& section, Image& image, QString* error)
{
    using Cell = typename Image::value_type;
    // A value above the cell type's largest value is refused rather than cut down to fit.
    constexpr std::uint64_t maxValue = std::numeric_limits<Cell>::max();
    const QString empty;
    Image scratch{};
    for (int address = 0; address < int(scratch.size()); ++address) {
        const QString key = ParamCellKey(address);
        // A missing key reads as empty text, which ParamHexValue turns into 0, so absent cells
        // load as zero.
        const QString text = ini.ReadString(section, key, empty);
        const std::uint64_t value = ParamHexValue(text);
        if (value > maxValue) {
            if (error)
                *error = Format(Translate(QStringLiteral("The value \"%s\" of %s in [%s] does not fit its cell (at most %X).")),
                                {text, key, section, int(maxValue)});
            return false;
        }
        scratch[size_t(address)] = Cell(value);
    }
    // The caller's image changes only after every cell has passed, so a failed read leaves it as
    // it was.
    image = scratch;
    return true;
}

} // namespace

const TParamFileModel& ParamFileModel(int row)
{
    // at() throws std::out_of_range for a row past the table, including -1, which becomes a huge
    // size_t.
    return Models.at(size_t(row));
}

int ParamFileModelRow(int modelCode)
{
    const TModelFacts* model = ModelOfCode(modelCode);
    return model ? int(model->Row) : -1;
}

QString ParamCellKey(int address)
{
    // Address 13 gives "0x00d"; IniFile compares keys without case, so "0x00D" finds the same
    // line.
    return QStringLiteral("0x") + Format(QStringLiteral("%3.3x"), {address});
}

QByteArray ParamFileText(int modelCode, bool isTx, const TEeprom24lc04& image, const QDate& date)
{
    return ImageText(modelCode, isTx, image, date, 24);
}

QByteArray ParamFileText(int modelCode, bool isTx, const TEeprom93lc46& image, const QDate& date)
{
    return ImageText(modelCode, isTx, image, date, 93);
}

bool SaveParamFile(const QString& fileName, int modelCode, bool isTx, const TEeprom24lc04& image, QString* error)
{
    return SaveImage(fileName, modelCode, isTx, image, error, 24);
}

bool SaveParamFile(const QString& fileName, int modelCode, bool isTx, const TEeprom93lc46& image, QString* error)
{
    return SaveImage(fileName, modelCode, isTx, image, error, 93);
}

std::uint64_t ParamHexValue(const QString& text)
{
    // The class library's hex text: a "$" before the digits is read as well.
    QString digits = Trim(text);
    // "$1F" is read as 0x1F.
    if (digits.startsWith(u'$'))
        digits.remove(0, 1);
    std::uint64_t value = 0;
    // Bad or empty text gives 0, the same as "0"; a very long number saturates at UINT64_MAX, so
    // the range check in ReadCells still refuses it.
    return ParseHexDigits(digits, value) ? value : 0;
}

bool ReadParamCells(const IniFile& ini, const QString& section, TEeprom24lc04& image, QString* error)
{
    return ReadCells(ini, section, image, error);
}

bool ReadParamCells(const IniFile& ini, const QString& section, TEeprom93lc46& image, QString* error)
{
    return ReadCells(ini, section, image, error);
}

// ---- TZ3hIniFile ----

void TZ3hIniFile::Reset()
{
    Buf24.fill(0);
    Buf93.fill(0);
    EEID = 0;
    // -1 means no side has been read.
    txrx = -1;
    MyTypeStr.clear();
    ErrMsg.clear();
    CellTooLarge = false;
}

bool TZ3hIniFile::Refuse(const QString& reason)
{
    Reset();
    ErrMsg = reason;
    return false;
}

bool TZ3hIniFile::Load4file(const QString& FileName)
{
    Reset();
    // The suffix is compared in upper case, so "a.ini" and "a.INI" are both accepted.
    if (QFileInfo(FileName).suffix().toUpper() != QStringLiteral("INI"))
        return Refuse(Format(Translate(QStringLiteral("\"%s\" is not a parameter file (*.ini).")), {FileName}));
    IniFile ini;
    QString error;
    if (!ini.LoadFromFile(FileName, &error))
        return Refuse(error);
    return LoadFromIni(ini, FileName);
}

bool TZ3hIniFile::LoadFromIni(const IniFile& ini, const QString& FileName)
{
    Reset();
    QString error;
    const QString comm = QString::fromLatin1(ParamFileCommSection);
    MyTypeStr = Trim(ini.ReadString(comm, QStringLiteral("mType"), QString()).toUpper());
    txrx = ini.ReadInteger(comm, QStringLiteral("txrx"), -1);
    const int rom = ini.ReadInteger(comm, QStringLiteral("rom"), 0);

    QString section;
    // A missing txrx reads as -1 and passes this test, but then neither isTx nor isRx holds and
    // the section stays empty.
    if (!MyTypeStr.isEmpty() && txrx < 2) {
        // The side needs both the txrx number and the type word: mType "...TX" with txrx=0 matches
        // no side.
        const bool isTx = txrx == 1 && MyTypeStr.contains(QStringLiteral("TX"));
        const bool isRx = txrx == 0 && MyTypeStr.contains(QStringLiteral("RX"));
        // With no break the last model whose type text matches decides the section.
        for (const TParamFileModel& m : Models)
            if ((isTx || isRx) && HasSide(m, isTx) && TypeText(m, isTx).toUpper() == MyTypeStr)
                section = SideSection(m, isTx);
    }
    if (section.isEmpty())
        return Refuse(Format(Translate(QStringLiteral("\"%s\" names no known model and side (mType \"%s\", txrx %d).")),
                             {FileName, MyTypeStr, txrx}));
    if (rom != 24 && rom != 93)
        return Refuse(Format(Translate(QStringLiteral("\"%s\" names no known memory (rom %d).")), {FileName, rom}));

    const auto lowByte = [&](const char* key, const char* defaultValue) {
        // Only the low 8 bits of a cell count here, and a missing cell counts as "00".
        return std::uint16_t(ParamHexValue(ini.ReadString(section, QString::fromLatin1(key), QString::fromLatin1(defaultValue))) & 0xFF);
    };
    const auto unknownType = [&](std::uint16_t eeid) {
        return Refuse(Format(Translate(QStringLiteral("\"%s\" holds the unknown device type %4.4x.")), {FileName, int(eeid)}));
    };
    // The section's cells into a scratch image, kept only when it still holds the device type `eeid`
    // its key cells named.
    const auto readImage = [&](auto& buffer, std::uint16_t eeid, auto holdsType) {
        std::remove_reference_t<decltype(buffer)> image{};
        if (!ReadParamCells(ini, section, image, &error)) {
            Refuse(Format(QStringLiteral("\"%s\": %s"), {FileName, error}));
            // Set after Refuse, because Refuse resets the flag along with everything else.
            CellTooLarge = true;
            return false;
        }
        if (!holdsType(image))
            return unknownType(eeid);
        buffer = image;
        EEID = eeid;
        return true;
    };
    if (rom == 24) {
        const std::uint16_t family = lowByte("0x009", "00");
        const std::uint16_t modelByte = lowByte("0x00D", "00");
        // For example family 0x12 and model byte 0x34 give the device type 0x1234.
        const std::uint16_t eeid = std::uint16_t(family << 8 | modelByte);
        if (!IsFileEEID24(eeid))
            return unknownType(eeid);
        // The cells parsed by ReadCells must equal the masked bytes the type was built from, so
        // cell 9 or 13 holding more than a byte is refused.
        return readImage(Buf24, eeid, [&](const TEeprom24lc04& image) { return image[9] == family && image[13] == modelByte; });
    }
    // A 93LC46 file takes its device type from cells 4 and 6 and must name the receivers' type.
    const std::uint16_t high = lowByte("0x004", "00");
    const std::uint16_t low = lowByte("0x006", "00");
    const std::uint16_t eeid = std::uint16_t(high << 8 | low);
    if (eeid != ReceiverEEID)
        return unknownType(eeid);
    // Only the low byte of each cell is compared, matching how high and low were masked.
    return readImage(Buf93, eeid, [&](const TEeprom93lc46& image) { return (image[4] & 0xFF) == high && (image[6] & 0xFF) == low; });
}

int TZ3hIniFile::GetSelectorsSelAxx() const
{
    // Returns the first row whose transmitter or receiver type text equals MyTypeStr, or 255 when
    // none does; the callers test for 255.
    for (size_t row = 0; row < Models.size(); ++row)
        for (bool isTx : {true, false})
            if (HasSide(Models[row], isTx) && TypeText(Models[row], isTx).toUpper() == MyTypeStr)
                return int(row);
    return 255;
}

int TZ3hIniFile::GetRxTX() const
{
    // "TX" is tested first, so a type text holding both words counts as a transmitter.
    if (MyTypeStr.contains(QStringLiteral("TX")))
        return 1;
    if (MyTypeStr.contains(QStringLiteral("RX")))
        return 0;
    return -1;
}

int TZ3hIniFile::GetSlectNum() const
{
    const int row = GetSelectorsSelAxx();
    const int side = GetRxTX();
    if (row == 255 || side < 0)
        return 0;
    const TParamFileModel& m = Models[size_t(row)];
    return side == 1 ? m.TxSelectNum : m.RxSelectNum;
}

bool TZ3hIniFile::Check_EEID() const
{
    const int row = GetSelectorsSelAxx();
    if (row == 255)
        return false;
    const TParamFileModel& m = Models[size_t(row)];
    switch (GetRxTX()) {
    case 1:
        // For a transmitter the loaded type must equal the one read from Buf24 and belong to this
        // model.
        return EEID == GetEEIDof24buf() && m.OwnsTxEEID(EEID);
    case 0:
        if (!HasSide(m, false))
            return false;
        // A receiver is checked against the buffer of the memory its model's receiver side uses.
        return EEID == ReceiverEEID && EEID == (m.RxRom == 24 ? GetEEIDof24buf() : GetEEIDof93buf());
    default:
        return false;
    }
}

bool OpenModelParamFile(const QString& fileName, int modelCode, IniFile& ini, bool& tx)
{
    // Only a missing file is shown to the user; every other failure returns false without a
    // message.
    if (!QFileInfo(fileName).isFile()) {
        AppMessageBox(QStringLiteral("This \"") + fileName + QStringLiteral("\" not exist!! "), QString());
        return false;
    }
    if (!ini.LoadFromFile(fileName))
        return false;
    // An unknown model code gives row -1, and ParamFileModel then throws.
    const TParamFileModel& m = ParamFileModel(ParamFileModelRow(modelCode));
    const QString comm = QString::fromLatin1(ParamFileCommSection);
    const QString mType = Trim(ini.ReadString(comm, QStringLiteral("mType"), QString()));
    // Compared exactly, case included, unlike the upper-case comparison in LoadFromIni.
    if (mType != TypeText(m, true) && mType != TypeText(m, false))
        return false;
    // A missing or non-numeric txrx counts as transmitter; any nonzero number does too.
    tx = ini.ReadBool(comm, QStringLiteral("txrx"), true);
    return true;
}

bool ReadTxOnlyParamFile(const QString& fileName, int modelCode, TEeprom24lc04& image)
{
    IniFile ini;
    bool tx = true;
    if (!OpenModelParamFile(fileName, modelCode, ini, tx) || !tx)
        return false;
    const TParamFileModel& m = ParamFileModel(ParamFileModelRow(modelCode));
    if (Trim(ini.ReadString(QString::fromLatin1(ParamFileCommSection), QStringLiteral("mType"), QString()))
        != TypeText(m, true))
        return false;
    const QString section = SideSection(m, true);
    const QString zero = QStringLiteral("00");
    const auto hexByte = [](int b) { return Format(QStringLiteral("%2.2x"), {b}); };
    // The cell text is compared as stored with lower-case two-digit hex, so "0A" or "a" does not
    // match "0a".
    if (ini.ReadString(section, ParamCellKey(9), zero) != hexByte(m.Family())
        || ini.ReadString(section, ParamCellKey(13), zero) != hexByte(m.ModelByte()))
        return false;
    TEeprom24lc04 scratch{};
    QString error;
    if (!ReadParamCells(ini, section, scratch, &error))
        throw ErrorMessage(error);
    image = scratch;
    return true;
}
