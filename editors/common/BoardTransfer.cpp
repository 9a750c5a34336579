#include "editors/common/BoardTransfer.h"

#include "device/ApiUSB.h"
#include "device/CommOptionUnit.h"
#include "device/GaugeUnit1.h"
#include "device/Pump.h"

#include <algorithm>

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

TCellLoopEnd RunCellLoop(const TCellLoop& loop, int& address)
{
    address = 0;
    int failures = 0;
    while (address < loop.count) {
        if (TransferCancel == 1 || failures > loop.failureLimit)
            return TCellLoopEnd::Stopped;
        const int percent = loop.count > 1 ? address * 100 / (loop.count - 1) : 100;
        GaugePercent = std::min(percent, 99);
        SetGauge(percent);
        if (loop.beforeAddress)
            loop.beforeAddress();
        const TCellStep step = loop.skip && loop.skip(address) ? TCellStep::Done : loop.step(address);
        if (step == TCellStep::Stop)
            return TCellLoopEnd::StoppedByStep;
        if (step == TCellStep::Done) {
            ++address;
            failures = 0;
        } else {
            ++failures;
        }
        Pump();
    }
    return TCellLoopEnd::Complete;
}
