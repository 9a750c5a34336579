/*
 * The transmitter editor frame for one family, whose byte and pushbutton name are kept for later
 * handlers. The constructor builds the option areas, aliases the mode-0 time edits to the time
 * panel and routes each box's click or change to a handler. TypeKind_Change is the central step:
 * it sets the EEPROM-ID edit from the family's word for the kind, shows the kind's options, then
 * reconciles the mode-1 list with the pushbutton-wake and rechargeable boxes, of which at most one
 * stays checked. The mode-0 and selector handlers re-check or store their values, and a few
 * accessors report box states to the family's board sequences.
 */
#include "editors/common/TxFamilyEditorFrame.h"

#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "shell/controls/MyRadioGroup.h"

#include <QPushButton>
#include <QVBoxLayout>

TTxFamilyEditorFrm::TTxFamilyEditorFrm(QWidget* parent, const QString& pb, quint8 family)
    : TModelEditorFrm(parent), m_pb(pb), m_family(family)
{
    // The mode-1 group follows the safety wake in the settings column.
    BuildTxOptionAreas(*this, pb);
    // The three edit members point at the panel's own edits, so handlers reading Hour_M0_Edt and
    // the others read the panel.
    Hour_M0_Edt = ShutTimeM0_Pnl->Hour;
    Minute_M0_Edt = ShutTimeM0_Pnl->Minute;
    Second_M0_Edt = ShutTimeM0_Pnl->Second;

    connect(Mode_RGp, &TRadioGroup::Click, this, [this] { Mode_RGpClick(); });
    connect(Start_SEL1, &TRadioButton::Click, this, [this] { Start_SEL1Click(); });
    connect(Start_SEL2, &TRadioButton::Click, this, [this] { Start_SEL2Click(); });
    connect(StartBtnWakup_Chk, &TCheckBox::Click, this, [this] { StartBtnWakup_ChkClick(); });
    connect(Mode1_rechargeable_chk, &TCheckBox::Click, this, [this] { Mode1_rechargeable_chkClick(); });
    connect(SafeBtnWake_M0_Chk, &TCheckBox::Click, this, [this] { SafeBtnWake_M0_ChkClick(); });
    connect(Mode0_Shutdown_Cbx, &QComboBox::activated, this, [this] { Mode0_Shutdown_CbxChange(); });
    connect(SelectorSW, &QComboBox::activated, this, [this] { SelectorSWChange(); });
    connect(SelectorResetBtn, &QPushButton::clicked, this, [this] { SelectorResetBtnClick(); });
    // The callbacks are given in hour, minute, second order, one per edit.
    ShutTimeM0_Pnl->OnChange([this] { Hour_M0_EdtChange(); }, [this] { Minute_M0_EdtChange(); },
                             [this] { Second_M0_EdtChange(); });
}

void TTxFamilyEditorFrm::FormCreateModel() { StyleAreas(); }

quint16 TTxFamilyEditorFrm::KindEEID(int kind) const
{
    return TxFamilyKindEEID(m_family, kind);
}

void TTxFamilyEditorFrm::ShowSideAreas(bool tx)
{
    TxOptions->setVisible(tx);
    Mode_RGp->setVisible(tx);
    // The mode-1 panel shows only for a transmitter whose mode is 1; hiding the areas hides it
    // too.
    Pnl_M1->setVisible(tx && Mode() == 1);
}

// ---- Type kind

bool TTxFamilyEditorFrm::Get_Wakeup_Mode() const
{
    const int k = TypeKind();
    // The wake counts only in kinds 1 and 2, so a box left checked under kind 0 reads false.
    return (k == 1 || k == 2) && StartBtnWakup_Chk->isChecked();
}

void TTxFamilyEditorFrm::KindModeMatrix(int) { Mode_RGpClick(); }

void TTxFamilyEditorFrm::WithdrawMssi()
{
    if (!MSSI_Chk)
        return;
    Withdraw(MSSI_Chk);
}

void TTxFamilyEditorFrm::TypeKind_Change(int idx)
{
    // A receiver gets the receiver EEID and none of the transmitter steps below.
    if (!IsTxFlag()) {
        SetEEID_MEdit(RxMap::EEID);
        return;
    }
    // An index outside 0 to 2, such as -1 for no selection, is handled as kind 0.
    const int kind = idx < 0 || idx > 2 ? 0 : idx;
    SetEEID_MEdit(KindEEID(kind));
    ShowKindTxOptions(*this, kind, [this, kind] { KindModeMatrix(kind); });
    const QString wakeHint = QStringLiteral("Wake on ") + m_pb + QStringLiteral(" pushbutton ");
    StartBtnWakup_Chk->setVisible(kind != 0);
    StartBtnWakup_Chk->setToolTip(kind == 1 ? wakeHint + QStringLiteral("\r\nTransmitter firmware V4.23  up") : wakeHint);
    ID_Normal_Panel->setVisible(kind != 2);
    ID_FHSS_Panel->setVisible(kind == 2);
    Withdraw(DeadMan_Chk);
    const int mode = Mode(); // read after the kind's steps: kinds 1 and 2 are in mode 1
    Set_Mode1_Shutdown_Gpx_Enabled(mode == 1);
    Mode1_Shutdown_Cbx->setEnabled(mode == 1 && !Mode1_rechargeable_chk->isChecked());
    if (mode == 1) {
        Mode1_Shutdown_Cbx->SetItemsKeepIndex(Mode1Items(kind, Get_Wakeup_Mode()), 0);
        if (kind == 2) {
            // Kind 2 resets the hopping power, frequency option and table boxes to fixed positions
            // on every kind change.
            FHSS_dbm_cbb->setCurrentIndex(10);
            Frequency_Options_cbb->setCurrentIndex(1);
            SetFHSS_Table_cbb_Items(1, 0);
        }
        if (kind == 1 || kind == 2) {
            SetWakeVisible(!(MSSI_Chk && MSSI_Chk->isChecked()));
            // A checked wake wins: rechargeable is cleared and hidden, and the rechargeable branch
            // is then skipped.
            if (StartBtnWakup_Chk->isChecked()) {
                Mode1_Shutdown_Cbx->SetItemsKeepIndex(Mode1Items(kind, true), 0);
                SelectMode1Time(kind, true);
                Mode1_rechargeable_chk->setChecked(false);
                Mode1_rechargeable_chk->hide();
                if (kind == 1)
                    WithdrawMssi();
            } else if (Mode1_rechargeable_chk->isChecked()) {
                StartBtnWakup_Chk->setChecked(false);
                StartBtnWakup_Chk->hide();
            }
            if (kind == 2)
                WithdrawMssi();
        } else {
            Withdraw(StartBtnWakup_Chk);
        }
        // Reached with rechargeable still checked only when the wake is off; the list is rebuilt
        // and "no shutdown" of the kind selected.
        if (Mode1_rechargeable_chk->isChecked()) {
            Mode1_Shutdown_Cbx->SetItemsKeepIndex(Mode1Items(kind, Get_Wakeup_Mode()), 0);
            Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetNoShutdownIndex(kind));
        }
    } else {
        // Outside mode 1 the list holds the kind's no-wake times with the first entry selected.
        FillMode1List(kind, false);
        Mode1_Shutdown_Cbx->setCurrentIndex(0);
    }
    MSSI_Change();
    if (TypeKind_Combo->isVisibleTo(this))
        TypeKind_Combo->setEnabled(false);
}

// ---- Start method, pushbutton wake

void TTxFamilyEditorFrm::Start_SEL1Click() { TTxOptionAreas::Start_SEL1Click(Mode()); }
void TTxFamilyEditorFrm::Start_SEL2Click() { TTxOptionAreas::Start_SEL2Click(); }

void TTxFamilyEditorFrm::StartBtnWakup_ChkClick()
{
    // Needing focus restricts this to user clicks; checks the code sets while the box lacks focus
    // rebuild nothing.
    if (!StartBtnWakup_Chk->isEnabled() || !StartBtnWakup_Chk->hasFocus())
        return;
    const int kind = TypeKind();
    // Kind 0 or mode 0 skips the list work and only re-checks MSSI and the mode-1 time.
    if (Mode() == 1 && (kind == 1 || kind == 2)) {
        const bool wake = StartBtnWakup_Chk->isChecked();
        if (wake) {
            Mode1_rechargeable_chk->setChecked(false);
            WithdrawMssi();
        }
        Mode1_rechargeable_chk->setVisible(!wake);
        FillMode1List(kind, wake);
        SelectMode1Time(kind, wake);
    }
    MSSI_Change();
    Check_MyShutTime_M1();
}

// ---- Mode-0 safety wake and its time

void TTxFamilyEditorFrm::SafeBtnWake_M0_ChkClick()
{
    Mode0_Shutdown_Gpx->setVisible(SafeBtnWake_M0_Chk->isChecked());
    // Unchecking an enabled box resets the time to its first entry; a disabled box keeps its
    // selection.
    if (SafeBtnWake_M0_Chk->isEnabled() && !SafeBtnWake_M0_Chk->isChecked())
        Mode0_Shutdown_Cbx->setCurrentIndex(0);
    Check_MyShutTime_M0();
    Draw_M0_Safety_Link();
}

void TTxFamilyEditorFrm::Mode0_Shutdown_CbxChange() { Check_MyShutTime_M0(); }

void TTxFamilyEditorFrm::Hour_M0_EdtChange()
{
    // The time is re-checked only when ClampEdited returns true.
    if (ShutTimeM0_Pnl->ClampEdited(THmsEdits::HourPart))
        Check_MyShutTime_M0();
}

void TTxFamilyEditorFrm::Minute_M0_EdtChange()
{
    if (ShutTimeM0_Pnl->ClampEdited(THmsEdits::MinutePart))
        Check_MyShutTime_M0();
}

void TTxFamilyEditorFrm::Second_M0_EdtChange()
{
    if (ShutTimeM0_Pnl->ClampEdited(THmsEdits::SecondPart))
        Check_MyShutTime_M0();
}

// ---- Selector

bool TTxFamilyEditorFrm::StoreSelectorSteps(TEeprom24lc04& image, int idx)
{
    // No selection (-1) or the stored count leaves the image as it is; with image 2 and idx 2 the
    // result is false.
    if (idx < 0 || idx == image[TxMap::Selector])
        return false;
    image[TxMap::Selector] = quint8(idx);
    Set_SelectorSW_Status(quint8(idx));
    return true;
}

// qMax turns no selection (-1) into step 0.
void TTxFamilyEditorFrm::SelectorResetBtnClick() { Set_SelectorSW_Status(quint8(qMax(0, SelectorSW->currentIndex()))); }

// ---- Board sequences: what the family's gates read

bool TTxFamilyEditorFrm::StartWakeChecked() const { return StartBtnWakup_Chk->isChecked(); }
bool TTxFamilyEditorFrm::SafetyWakeChecked() const { return SafeBtnWake_M0_Chk->isChecked(); }

void TTxFamilyEditorFrm::SelectRechargeableTime(int kind, int mode)
{
    // Acts only in mode 1 with the rechargeable box enabled.
    if (mode != 1 || !Mode1_rechargeable_chk->isEnabled())
        return;
    if (Mode1_rechargeable_chk->isChecked()) {
        StartBtnWakup_Chk->setChecked(false);
        Mode1_Shutdown_Cbx->SetItemsKeepIndex(Mode1Items(kind, Get_Wakeup_Mode()), 0);
        Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetNoShutdownIndex(kind));
    } else if (Mode1_rechargeable_chk->hasFocus()) {
        SelectMode1Time(kind, Get_Wakeup_Mode());
    }
}
