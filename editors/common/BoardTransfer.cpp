#include "editors/common/BoardTransfer.h"

#include "device/CommOptionUnit.h"

namespace {

QString Or(const std::function<QString()>& custom, const QString& fallback)
{
    return custom ? custom() : fallback;
}

} // namespace

QString TBoardModel::TxReadForeignText() const
{
    return Or(txReadForeignText, MsgText[100] + " " + modelText + " " + MsgText[127] + "!!");
}

QString TBoardModel::RxReadForeignText() const
{
    return Or(rxReadForeignText, MsgText[100] + " " + modelText + " " + MsgText[126] + "!!");
}

QString TBoardModel::RxReadStatusText() const
{
    return Or(rxReadStatusText, MsgText[52] + " " + modelText + " " + MsgText[126] + "!!");
}

QString TBoardModel::TxWriteAskText() const
{
    return Or(txWriteAskText, MsgText[92] + modelText + " " + MsgText[127] + "?");
}

QString TBoardModel::EeidDiffText() const
{
    return Or(eeidDiffText, QStringLiteral("EEPROM ID Diffence!"));
}

QString TBoardModel::TxWriteForeignText() const
{
    return Or(txWriteForeignText, MsgText[91] + modelText + "!");
}

QString TBoardModel::RxWriteStatusText() const
{
    return Or(rxWriteStatusText, MsgText[52] + rxShortName + MsgText[126]);
}

QString TBoardModel::RxWriteAskText() const
{
    return Or(rxWriteAskText, MsgText[92] + modelText + " " + MsgText[126] + "?");
}

QString TBoardModel::RxWriteForeignAskText() const
{
    return Or(rxWriteForeignAskText, MsgText[91] + modelText + " " + MsgText[126] + ", " + MsgText[92] + "?");
}
