/*
 * Builds the text and catalogue answers of a model profile: whether a transmitter device-type word
 * belongs to the model, the catalogue's model text and receiver status, and the messages of the
 * read and write checks. Each message is built anew on every call. A model's own text function is
 * used when its pointer is set. Otherwise the default joins table texts with the catalogue's model
 * text, so the current language shows.
 */
#include "editors/common/BoardProfile.h"

#include "device/board/ModelCatalog.h"
#include "device/text/CommOptionUnit.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/TxMemoryMap.h"

#include <algorithm>

namespace {

// Calls the custom function only when it is set; the caller builds the fallback string before the
// call either way.
QString Or(TBoardText custom, const QString& fallback)
{
    return custom ? custom() : fallback;
}

} // namespace

quint16 TxFamilyKindEEID(quint8 family, int kind)
{
    // The family goes in the high byte and the kind's model byte is ORed into the low byte: family
    // 3 with model byte 0x40 gives 0x0340.
    return quint16(family << 8 | TxMap::ModelByteOfKind(family, kind));
}

QString TypeIdDiffText()
{
    // Two translated lines joined by CRLF, the second in parentheses.
    return Translate(QStringLiteral("EEPROM ID Diffence!")) + QStringLiteral("\r\n")
        + Translate(QStringLiteral("(Transmitter TypeID Diffence!)"));
}

QString TBoardProfile::ModelText() const
{
    // An unknown model code gives a null entry and then an empty text, so the default messages
    // carry no model name.
    const TModelFacts* model = ModelOfCode(modelCode);
    return model ? *model->PairText : QString();
}

bool TBoardProfile::OwnsTxEEID(quint16 eeid) const
{
    // Linear search over the profile's words; an empty list owns no board.
    return std::find(txEEIDs.begin(), txEEIDs.end(), eeid) != txEEIDs.end();
}

quint8 TBoardProfile::RxStatus() const
{
    const TModelFacts* model = ModelOfCode(modelCode);
    // An unknown model code answers 0.
    return model ? model->RxStatus : 0;
}

QString TBoardProfile::TxReadForeignText() const
{
    return Or(texts.txReadForeign, MsgText[100] + " " + ModelText() + " " + MsgText[127] + "!!");
}

QString TBoardProfile::RxReadForeignText() const
{
    return Or(texts.rxReadForeign, MsgText[100] + " " + ModelText() + " " + MsgText[126] + "!!");
}

QString TBoardProfile::RxReadStatusText() const
{
    return Or(texts.rxReadStatus, MsgText[52] + " " + ModelText() + " " + MsgText[126] + "!!");
}

QString TBoardProfile::TxWriteAskText() const
{
    return Or(texts.txWriteAsk, MsgText[92] + ModelText() + " " + MsgText[127] + "?");
}

QString TBoardProfile::EeidDiffText() const
{
    return Or(texts.eeidDiff, QStringLiteral("EEPROM ID Diffence!"));
}

QString TBoardProfile::TxWriteForeignText() const
{
    return Or(texts.txWriteForeign, MsgText[91] + ModelText() + "!");
}

QString TBoardProfile::RxWriteStatusText() const
{
    // No spaces are added here, unlike the other defaults, so rxShortName must bring its own
    // separator.
    return Or(texts.rxWriteStatus, MsgText[52] + rxShortName + MsgText[126]);
}

QString TBoardProfile::RxWriteAskText() const
{
    return Or(texts.rxWriteAsk, MsgText[92] + ModelText() + " " + MsgText[126] + "?");
}

QString TBoardProfile::RxWriteForeignAskText() const
{
    return Or(texts.rxWriteForeignAsk, MsgText[91] + ModelText() + " " + MsgText[126] + ", " + MsgText[92] + "?");
}
