// Radio and time controls: channel with stop channels, frequency-hopping options, the mode-1
// shutdown list with its custom H:M:S time, the type-kind box.
#include "editors/common/ModelEditorFrame.h"

#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/tables/RF_dBm_Lib1.h"

// ---- Channel and frequency hopping

void TModelEditorFrm::CH_ComboChange()
{
    // Runs only for a user pick in an enabled, focused box with a row selected, so lists filled or
    // set from code never raise the error.
    if (!CH_Combo->isEnabled() || !Focused(CH_Combo) || CH_Combo->currentIndex() < 0)
        return;
    // The stop-channel test uses the same model code and band index as the test given to CH_Combo.
    // The chosen channel stays selected when the error is thrown.
    if (TZorlaFreqRec::_Is_StopChannel(ModelCode(), Band_Combo->currentIndex(), CH_Combo->currentText()))
        throw ErrorMessage(QStringLiteral("Error Message: Channel Setting Error \r\nMegaWin bug(Cpu, Pll)..."));
}

// Options 0 and 1 fill 64 table names, and option 2 fills 50 channel names. An index past the end
// selects nothing: index 60 with option 2 gives -1. The list is shown for options 1 and 2 and
// hidden for option 0, the automatic table.
void TModelEditorFrm::SetFHSS_Table_cbb_Items(quint8 OptionIndex, quint8 aTableIndex)
{
    QStringList items;
    if (OptionIndex <= 1) {
        for (int i = 1; i <= 64; ++i)
            items << Format(QStringLiteral("Table%0.2d"), {i});
    } else {
        for (int i = 1; i <= 50; ++i)
            items << Format(QStringLiteral("CH%0.2d"), {i});
    }
    FHSS_Table_cbb->clear();
    FHSS_Table_cbb->addItems(items);
    FHSS_Table_cbb->setCurrentIndex(aTableIndex < items.size() ? aTableIndex : -1);
    FHSS_Table_cbb->setVisible(OptionIndex == 1 || OptionIndex == 2);
}

void TModelEditorFrm::Frequency_Options_cbbChange()
{
    if (!Frequency_Options_cbb->isEnabled() || !Focused(Frequency_Options_cbb))
        return;
    const int option = qMax(0, Frequency_Options_cbb->currentIndex());
    // The first item tells which list is loaded: table names contain TABLE, and channel names
    // contain CH.
    const QString old = FHSS_Table_cbb->count() > 0 ? FHSS_Table_cbb->itemText(0).toUpper() : QString();
    const bool same = option <= 1 ? old.contains(QLatin1String("TABLE")) : old.contains(QLatin1String("CH"));
    // The old position is kept only when the list kind stays the same. Going from option 0 to 1
    // keeps it, and 1 to 2 resets it to 0; no selection counts as 0.
    const int index = same ? qMax(0, FHSS_Table_cbb->currentIndex()) : 0;
    SetFHSS_Table_cbb_Items(quint8(option), quint8(index));
}

// True when either the limit or the channel has no selection.
bool TModelEditorFrm::ChannelUnselected() const { return Ch_Limit1->currentIndex() < 0 || CH_Combo->currentIndex() < 0; }

// ---- Custom mode-1 time

QStringList TModelEditorFrm::Mode1Items(int kind, bool wakeup) const
{
    QStringList items;
    TxMode1ShutdownTimes.GetItems(kind, wakeup, items);
    return items;
}

void TModelEditorFrm::FillMode1List(int kind, bool wakeup)
{
    // Clearing also drops the selection, so the caller picks a row afterwards, for example with
    // SelectMode1Time.
    Mode1_Shutdown_Cbx->clear();
    Mode1_Shutdown_Cbx->addItems(Mode1Items(kind, wakeup));
}

void TModelEditorFrm::SelectMode1Time(int kind, bool wakeup, bool rechargeable)
{
    // Rechargeable chooses the no-shutdown row; otherwise the default row for the kind and wake-up
    // setting is chosen.
    Mode1_Shutdown_Cbx->setCurrentIndex(rechargeable ? TTXMode1_ShutdownTimes::GetNoShutdownIndex(kind)
                                                     : TTXMode1_ShutdownTimes::GetDefaultIndex(kind, wakeup));
}

void TModelEditorFrm::Set_Mode1_Shutdown_Gpx_Enabled(bool A)
{
    Mode1_Shutdown_Gpx->setEnabled(A);
    Mode1_Shutdown_Cbx->setEnabled(A);
}

void TModelEditorFrm::WithdrawMode1Group()
{
    Mode1_Shutdown_Gpx->hide();
    Set_Mode1_Shutdown_Gpx_Enabled(false);
    // Selects the first row, or none when the list is empty.
    Mode1_Shutdown_Cbx->setCurrentIndex(Mode1_Shutdown_Cbx->count() > 0 ? 0 : -1);
}

void TModelEditorFrm::Set_MyShutTime_M1_Default() { ShutTimePnl->SetDefaultTime(MyShutTime_M1); }

void TModelEditorFrm::DrawMyShutTime_M1_Frame(bool IsAdvancedShutTime)
{
    ShutTimePnl->DrawInFrame(Mode1_Shutdown_Gpx, IsAdvancedShutTime);
}

// Only mode 1 with the custom row shows the H:M:S edits. Every other case resets them to the
// default in MyShutTime_M1, and outside mode 1 the group is also disabled.
void TModelEditorFrm::Check_MyShutTime_M1()
{
    if (Mode() == 1) {
        if (Mode1_Shutdown_Cbx->currentIndex() == TTXMode1_ShutdownTimes::GetCustomIndex(Mode1ListKind())) {
            DrawMyShutTime_M1_Frame(true);
            // The custom time is at least two seconds: 0:00:00 or 0:00:01 becomes 0:00:02.
            if (ShutTimePnl->Hours() == 0 && ShutTimePnl->Minutes() == 0 && ShutTimePnl->Seconds() < 2)
                ShutTimePnl->SetTime(0, 0, 2);
        } else {
            Set_MyShutTime_M1_Default();
            DrawMyShutTime_M1_Frame(false);
        }
    } else {
        Set_MyShutTime_M1_Default();
        Set_Mode1_Shutdown_Gpx_Enabled(false);
        DrawMyShutTime_M1_Frame(false);
    }
}

void TModelEditorFrm::Hour_M1_EdtChange()
{
    // Nothing further happens when ClampEdited returns false. Otherwise the check runs before
    // StoreTime, so the two-second minimum is already applied to what is stored.
    if (!ShutTimePnl->ClampEdited(THmsEdits::HourPart))
        return;
    Check_MyShutTime_M1();
    ShutTimePnl->StoreTime(MyShutTime_M1);
}

void TModelEditorFrm::Minute_M1_EdtChange()
{
    if (!ShutTimePnl->ClampEdited(THmsEdits::MinutePart))
        return;
    Check_MyShutTime_M1();
    ShutTimePnl->StoreTime(MyShutTime_M1);
}

void TModelEditorFrm::Second_M1_EdtChange()
{
    if (!ShutTimePnl->ClampEdited(THmsEdits::SecondPart))
        return;
    Check_MyShutTime_M1();
    ShutTimePnl->StoreTime(MyShutTime_M1);
}

void TModelEditorFrm::Mode1_Shutdown_CbxChange() { Check_MyShutTime_M1(); }

void TModelEditorFrm::TypeKind_ComboChange()
{
    // Only the transmitter side with the box enabled changes the kind; the time check runs in
    // every case.
    if (IsTxFlag() && TypeKind_Combo->isEnabled())
        TypeKind_Change(TypeKind_Combo->currentIndex());
    Check_MyShutTime_M1();
}
