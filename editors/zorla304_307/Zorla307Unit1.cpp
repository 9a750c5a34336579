/*
 * Builds the Zorla 307 editor on the "7th" transmitter family frame, cuts the selector down to
 * three steps, adds the receiver relay areas and registers the 307's routines from Z307CommFunit
 * before calling FormCreate. Mode_RGpClick applies the mode matrix. Mode 0 selects the first start
 * method, hides the mode-1 controls and offers safety wake only on firmware that supports it. Mode
 * 1 shows the mode-1 controls, settles rechargeable against start-button wake and refills the
 * mode-1 time list. The step helpers map only values 1 to 3, so the hidden fourth step is never
 * written.
 */
#include "editors/zorla304_307/Zorla307Unit1.h"

#include "editors/ModelBoardProfiles.h"

#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/zorla304_307/Z307CommFunit.h"
#include "shell/KeySetUnit1.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TZorla307Frm::TZorla307Frm(QWidget* parent) : TTxFamilyEditorFrm(parent, QStringLiteral("7th"), Zorla307_Family)
{
    setWindowTitle(QStringLiteral("Zorla 307"));
    resize(1000, 720);
    SafeBtnWake_M0_Chk->setToolTip(QStringLiteral("Safety Wake on 11th pushbutton \r\nTransmitter firmware V4.28  up\r\n"));
    // At most three steps, each "I", "II" or "I+II".
    SelectorSW->removeItem(3);
    for (TNumberComboBox* step : SW_Step)
        step->removeItem(3);
    SW_Step[3]->hide();
    SW_StepLab[3]->hide();

    // The relay options are built inside the receiver group, and ShowSideAreas switches them by
    // side.
    BuildRxRelayAreas(Rx_Gpx01);

    connect(PSSR_check, &TCheckBox::Click, this, [this] { PSSR_checkClick(); });
    connect(DecodeFun_Btn, &QPushButton::clicked, this, [this] { DecodeFun_BtnClick(); });

    UseModelRoutines<TZorla307Frm, TEeprom93lc46>(this, {.profile = &Zorla307BoardProfile,
                                                         .openForm = &Zorla307Frm,
                                                         .isTxFlag = &Zorla307_IsTxFlag,
                                                         .txImage = &Zorla307TxRom,
                                                         .rxImage = &Zorla307RxRom,
                                                         .setTxDefault = &Set_Zorla307TxRom_Default,
                                                         .setRxDefault = &Set_Zorla307RxRom_Default,
                                                         .txToForm = &Zorla307TxRom_To_Frm,
                                                         .rxToForm = &Zorla307RxRom_To_Frm,
                                                         .formToTx = &Zorla307Frm_To_TxRom,
                                                         .formToRx = &Zorla307Frm_To_RxRom,
                                                         .selectionIncomplete = &Zorla307_SelectionIncomplete,
                                                         .loadFile = &Load_Zorla307Rom_File,
                                                         .saveFile = &Save_Zorla307Rom_File,
                                                         .txWriteList = &z307ep_TX_to_z307Tx_ep24datas,
                                                         .rxWriteList = &Get_ep93datas_for_z307ep_RX,
                                                         .txUnpackError = &Zorla307TxRom_UnpackError});
    FormCreate();
}

// ---- Model hooks

void TZorla307Frm::ShowSideAreas(bool tx)
{
    TTxFamilyEditorFrm::ShowSideAreas(tx);
    Selector_Gpx->setVisible(tx); // every transmitter has the selector
    ShowRxRelayAreas(tx);
}

// ---- Type kind and the mode matrix

void TZorla307Frm::Mode_RGpClick()
{
    const int kind = TypeKind();
    if (Mode() == 0) {
        Pnl_M1->hide();
        WithdrawMode1Group();
        Withdraw(EMS_Check);
        // Mode 0 always selects the first start method.
        Start_SEL1->SetChecked(true);
        Start_SEL2->SetChecked(false);
        POS_Check->setToolTip(FuncNoteText[1]);
        PSSR_check->setEnabled(true);
        PSSR_check->show();
        // Rechargeable and start-button wake are unchecked as well as hidden, so mode 0 never
        // keeps them.
        for (TCheckBox* c : {Mode1_rechargeable_chk, StartBtnWakup_Chk}) {
            c->setEnabled(false);
            c->setChecked(false);
            c->hide();
        }
        // The mode-0 safety wake is shown only when SafetyWakeFirmware allows it, and it is
        // unchecked when that firmware support is missing.
        const bool safety = SafetyWakeFirmware();
        Pnl_M0_Safety->setVisible(safety);
        SafeBtnWake_M0_Chk->setEnabled(safety);
        if (!safety)
            SafeBtnWake_M0_Chk->setChecked(false);
    } else {
        HideSafetyWake();
        // Leaving mode 0 puts its shutdown time back to the first entry.
        Mode0_Shutdown_Cbx->setCurrentIndex(0);
        for (QWidget* w : std::initializer_list<QWidget*>{Pnl_M1, Mode1_Shutdown_Gpx, EMS_Check})
            w->show();
        Start_SEL2->setEnabled(true);
        POS_Check->setToolTip(FuncNoteText[2]);
        HidePssr();
        EMS_Check->setEnabled(true);
        SetRechargeableVisible(true);
        const bool rech = Mode1_rechargeable_chk->isChecked();
        Set_Mode1_Shutdown_Gpx_Enabled(!rech);
        // Start-button wake is cleared for kind 0 or a rechargeable transmitter and is offered
        // only for other kinds that are not rechargeable.
        if (rech || kind == 0)
            StartBtnWakup_Chk->setChecked(false);
        SetWakeVisible(kind != 0 && !rech);
        if (StartBtnWakup_Chk->isChecked())
            Mode1_rechargeable_chk->setChecked(false);
        // The wake state is read after those changes, so the list and the chosen time match the
        // final state.
        const bool wake = Get_Wakeup_Mode();
        FillMode1List(kind, wake);
        SelectMode1Time(kind, wake, rech);
    }
    // Both custom times are checked after either branch.
    Check_MyShutTime_M0();
    Check_MyShutTime_M1();
}

// ---- Start method, wake-up, rechargeable, mode-0 safety wake

void TZorla307Frm::Mode1_rechargeable_chkClick()
{
    const int kind = TypeKind();
    const int mode = Mode();
    SelectRechargeableTime(kind, mode);
    const bool rech = Mode1_rechargeable_chk->isChecked();
    // The time group and the wake option both need mode 1 without rechargeable; wake also needs a
    // kind other than 0.
    Set_Mode1_Shutdown_Gpx_Enabled(mode == 1 && !rech);
    SetWakeVisible(mode == 1 && kind != 0 && !rech);
    Check_MyShutTime_M1();
    Withdraw(DeadMan_Chk);
}

// The mode-0 custom time only applies to kind 0 in mode 0.
void TZorla307Frm::Check_MyShutTime_M0() { CheckMode0Time(TypeKind() == 0 && Mode() == 0, MyShutTime_M0); }

// ---- Selector (three steps at most)

quint8 TZorla307Frm::Get_SW_StepValue_By_StepIdx(int idx) { return idx >= 0 && idx <= 2 ? quint8(idx + 1) : 0; }

// Example: value 1 gives index 0 and value 3 gives index 2, while 0 or 4 gives -1, which clears
// the combo's selection.
int TZorla307Frm::Get_SW_StepIdx_By_StepValue(quint8 value) { return value >= 1 && value <= 3 ? value - 1 : -1; }

void TZorla307Frm::Set_SW_Step_ItemIndex(quint8 StepNum, quint8 StepValue)
{
    // Step numbers 1 to 3 map to SW_Step[0] to SW_Step[2]; step 4 is ignored, so the hidden fourth
    // combo is never changed.
    if (StepNum >= 1 && StepNum <= 3)
        SW_Step[StepNum - 1]->setCurrentIndex(Get_SW_StepIdx_By_StepValue(StepValue));
}

void TZorla307Frm::Set_SW_Step_Status(quint8 StepNum, int StepIdx, bool aEnabled, bool aVisible)
{
    if (StepNum >= 1 && StepNum <= 3)
        TTxOptionAreas::Set_SW_Step_Status(StepNum, StepIdx, aEnabled, aVisible);
}

void TZorla307Frm::SelectorSWChange()
{
    const int idx = SelectorSW->currentIndex();
    // Nothing else changes if the selector is disabled or StoreSelectorSteps refuses the index;
    // otherwise the safety box is shown only above index 0 and is unchecked at index 0.
    if (!SelectorSW->isEnabled() || !StoreSelectorSteps(Zorla307TxRom, idx))
        return;
    SelectorSW_SafePb_Chk->setVisible(idx > 0);
    if (idx == 0)
        SelectorSW_SafePb_Chk->setChecked(false);
}

// ---- Function code

void TZorla307Frm::DecodeFun_BtnClick() { EditFunctionCode(Zorla307_ModelCode, this); }
