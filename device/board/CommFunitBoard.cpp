/*
 * Turns device-type words, programmer status bytes and raw counter words into checks and display
 * texts. A device-type word is looked up in the model catalogue first and in OtherBoards second,
 * so IsValidEEID and DeviceTypeName agree on which words are known; DeviceTypeName also needs a
 * name, and some OtherBoards entries have none. CheckTxRxBoard resets the programmer, queries it,
 * stores the status in LastBoardStatus and shows its own error. Every text comes from the MsgText
 * table.
 */
#include "device/board/CommFunitBoard.h"

#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "device/board/ModelCatalog.h"

#include <QComboBox>
#include <cmath>

namespace {

const QString CrLf = QStringLiteral("\r\n");

const TOtherBoard* OtherBoardOf(uint16_t eeid)
{
    for (const TOtherBoard& board : OtherBoards)
        if (board.EEID == eeid)
            return &board;
    return nullptr;
}

// The model text of a named transmitter EEID, or null when the word names no transmitter.
const QString* TransmitterModelText(uint16_t eeid)
{
    if (const TModelFacts* model = ModelOfTxEEID(eeid))
        return model->BoardText;
    const TOtherBoard* other = OtherBoardOf(eeid);
    return other ? other->BoardText : nullptr;
}

} // namespace

bool IsValidEEID(uint16_t eeid)
{
    // Counts unnamed OtherBoards entries too, so 0x0AA1 is valid here, yet DeviceTypeName shows it
    // with the MsgText[128] text.
    return ModelOfTxEEID(eeid) || OtherBoardOf(eeid) || eeid == ReceiverEEID;
}

bool IsEmptyEEID(uint16_t eeid) { return eeid == 0x0000 || eeid == 0xFFFF; }

QString DeviceTypeName(uint16_t eeid, uint8_t status)
{
    if (IsEmptyEEID(eeid))
        return MsgText[17];
    if (const QString* model = TransmitterModelText(eeid)) {
        const uint8_t low = uint8_t(eeid & 0xFF);
        QString text = *model + " " + MsgText[127];
        // The high nibble of the low byte picks the suffix. For example, 0x07B7 has low byte 0xB7,
        // which masks to 0xB0 and adds "(900MHz)"; 0x0A01 masks to 0x00 and adds nothing.
        if ((low & 0xF0) == 0xA0)
            text += "(EN13849)";
        else if ((low & 0xF0) == 0xB0)
            text += "(900MHz)";
        // Only catalogue rows add the special-edition suffix, so 0x0405 shows Zorla304Text
        // followed by it.
        const TModelFacts* owner = ModelOfTxEEID(eeid);
        if (owner && owner->SpecialEdition)
            text += "(" + SpecialEditionText + ")";
        return text;
    }
    if (eeid == ReceiverEEID) {
        if (status == StatusRx24)
            return Zorla312Text + " " + MsgText[126];
        if (status == StatusRx93)
            return "Zorla 304/307/308 " + MsgText[126];
        return MsgText[122];
    }
    // Example: 0x0AA1 gives MsgText[128] followed by " (0x0aa1)".
    return MsgText[128] + " " + Format("(0x%4.4x)", {eeid});
}

QStringList TypeKindNames(uint8_t modelId)
{
    // The order matches TypeKindNormal, TypeKindEN13849 and TypeKindFHSS, so a box index is the
    // kind.
    QStringList names{QStringLiteral("Normal")};
    if (modelId < 4)
        names << QStringLiteral("EN13849") << QStringLiteral("915MHz FHSS");
    return names;
}

void TypeKindNames(uint8_t modelId, QStringList& list) { list = TypeKindNames(modelId); }

void TypeKindNames(uint8_t modelId, QComboBox* box)
{
    box->clear();
    box->addItems(TypeKindNames(modelId));
}

bool CheckTxRxBoard(uint8_t expectedSide, uint8_t& status)
{
    ResetProgrammer();
    status = QueryStatusRetry();
    // Retries once, and only when the first reply is not a board status; the second reply is kept
    // whatever it is.
    if (!IsBoardStatus(status))
        status = QueryStatusRetry();
    LastBoardStatus = status;

    QString error;
    // StatusTx93 is a board status but is not accepted here, so it falls to the branches below. An
    // expectedSide other than RxSide or TxSide accepts all three statuses.
    if (status == StatusTx24 || status == StatusRx24 || status == StatusRx93) {
        if (expectedSide == RxSide && status == StatusTx24)
            error = MsgText[91] + MsgText[126] + Format("status code= %2.2x", {status});
        else if (expectedSide == TxSide && status != StatusTx24)
            error = MsgText[91] + MsgText[127] + Format("status code= %2.2x", {status});
        else
            return true;
    } else if (!IsProgrammerAttached()) {
        error = MsgText[124];
    } else {
        error = MsgText[122] + CrLf + Format("Status Code=%2.2x ", {status});
    }
    ShowErrMsg(QStringLiteral("Check Tx/Rx Board code"), error, 60);
    return false;
}

bool CheckTxRxBoardSimple(uint8_t expectedSide)
{
    uint8_t status = 0;
    return CheckTxRxBoard(expectedSide, status);
}

QString RawToTemperatureText(uint16_t w)
{
    const QString degrees = QString::fromUtf8(" \u2103");
    if (w == 0 || w == 0xFFFF)
        return QStringLiteral("--");
    // 0 and 0xFFFF are caught first. Words of 2214 and below read "< -30"; 2215 to 2218 read
    // "-30".
    if (w <= 2214)
        return "< -30" + degrees;
    if (w <= 2218)
        return "-30" + degrees;
    if (w >= 2456 && w <= 2459)
        return "0" + degrees;
    if (w >= 3262 && w <= 3265)
        return "100" + degrees;
    if (w >= 3266)
        return "> 100" + degrees;
    // Example, w = 3000: 3000 / 4096 * 1500 = 1098.63; minus 900 gives 198.63; divided by 2.95
    // gives 67.33. Rounded to hundredths it stays 67.33, and adding 0.5 then truncating gives "67
    // ℃".
    const double t = (w / 4096.0 * 1500.0 - 900.0) / 2.95;
    const double t2 = std::trunc(t * 100.0 + 0.5) / 100.0;
    return Format("%d", {int(std::trunc(t2 + 0.5))}) + degrees;
}

QString TemperatureText(uint8_t low, uint8_t high) { return RawToTemperatureText(uint16_t(high << 8 | low)); }

QString MinutesToText(uint32_t m)
{
    // Example, m = 1501: d = 1, h = 61 / 60 = 1, r = 1. With m = 59 only "59" and MsgText[82] are
    // output.
    const uint32_t d = m / 1440;
    const uint32_t h = (m - d * 1440) / 60;
    const uint32_t r = m - d * 1440 - h * 60;
    QString text;
    if (d > 0)
        text += Format("%0.1d", {d}) + MsgText[80];
    if (h > 0)
        text += Format("%0.1d", {h}) + MsgText[81];
    return text + Format("%0.1d", {r}) + MsgText[82];
}
