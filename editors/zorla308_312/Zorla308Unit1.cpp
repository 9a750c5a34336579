/*
 * Builds the Zorla308 editor on the shared transmitter-family frame, wires it to the codec
 * functions of Z308CommFunit through UseModelRoutines, then runs FormCreate. Its overrides supply
 * the 308's mode matrix: Set_ModeGpx_Change shows or withdraws controls for each type kind and
 * mode. The click handlers re-run the matrix and recheck the shutdown times, and the selector
 * handler stores the step count directly into Zorla308TxRom. Selector visibility follows the
 * firmware bytes of the current transmitter image.
 */
#include "editors/zorla308_312/Zorla308Unit1.h"

#include "editors/ModelBoardProfiles.h"

#include "device/text/AnsiCodec.h"
#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/zorla308_312/Z308CommFunit.h"
#include "shell/KeySetUnit1.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TZorla308Frm::TZorla308Frm(QWidget* parent) : TTxFamilyEditorFrm(parent, QStringLiteral("7th"), Zorla308_Family)
{
    setWindowTitle(QStringLiteral("Zorla 308 "));
    resize(1000, 720);

    BuildRxRelayAreas(Rx_Gpx01);

    // Handlers.
    connect(DecodeFun_Btn, &QPushButton::clicked, this, [this] { DecodeFun_BtnClick(); });

    // The table ties the shared frame to this model's globals and codec functions. The receiver
    // image type here is the 93LC46.
    UseModelRoutines<TZorla308Frm, TEeprom93lc46>(this, {.profile = &Zorla308BoardProfile,
                                                         .openForm = &Zorla308Frm,
                                                         .isTxFlag = &Zorla308_IsTxFlag,
                                                         .txImage = &Zorla308TxRom,
                                                         .rxImage = &Zorla308RxRom,
                                                         .setTxDefault = &Set_Zorla308TxRom_Default,
                                                         .setRxDefault = &Set_Zorla308RxRom_Default,
                                                         .txToForm = &Zorla308TxRom_To_Frm,
                                                         .rxToForm = &Zorla308RxRom_To_Frm,
                                                         .formToTx = &Zorla308Frm_To_TxRom,
                                                         .formToRx = &Zorla308Frm_To_RxRom,
                                                         .selectionIncomplete = &Zorla308_SelectionIncomplete,
                                                         .loadFile = &Load_Zorla308Rom_File,
                                                         .saveFile = &Save_Zorla308Rom_File,
                                                         .txWriteList = &z308ep_TX_to_z308Tx_ep24datas,
                                                         .rxWriteList = &Get_ep93datas_for_z308ep_RX,
                                                         .txUnpackError = &Zorla308TxRom_UnpackError});
    FormCreate();
}

// ---- Model hooks

void TZorla308Frm::ShowSideAreas(bool tx)
{
    // Base areas first, then the relay areas. On the transmitter side, the selector group appears
    // only for selector firmware, read from the current image.
    TTxFamilyEditorFrm::ShowSideAreas(tx);
    ShowRxRelayAreas(tx);
    if (tx)
        Selector_Gpx->setVisible(Zorla308_IsSelectorFirmware(this));
}

// ---- Type kind and mode

void TZorla308Frm::KindModeMatrix(int kind) { Set_ModeGpx_Change(quint8(kind), quint8(Mode())); }

void TZorla308Frm::Set_ModeGpx_Change(quint8 aTypeKind, quint8 aMode)
{
    // Out-of-range values fall back to 0, so kind 5 with mode 3 takes the kind 0, mode 0 branch.
    const int kind = aTypeKind > 2 ? 0 : aTypeKind;
    const int mode = aMode > 1 ? 0 : aMode;
    // Kind 0 with mode 0 is the only combination that hides the mode-1 panel. Every other
    // combination runs the second half.
    if (kind == 0 && mode == 0) {
        if (Mode_RGp->ItemIndex() != 0)
            Mode_RGp->SetItemIndex(0);
        Pnl_M1->hide();
        WithdrawMode1Group();
        Withdraw(EMS_Check);
        Set_Start_Activate_method(1);
        // PSSR is offered only while start method SEL1 is checked.
        if (Start_SEL1->isChecked()) {
            PSSR_check->setEnabled(true);
            PSSR_check->show();
        }
        POS_Check->setToolTip(FuncNoteText[1]);
        for (TCheckBox* c : {Mode1_rechargeable_chk, StartBtnWakup_Chk})
            Withdraw(c);
        // The mode-0 safety wake panel shows only on firmware that supports it.
        if (SafetyWakeFirmware()) {
            Pnl_M0_Safety->show();
            SafeBtnWake_M0_Chk->setEnabled(true);
        } else {
            HideSafetyWake();
        }
        return;
    }
    // Kind 0 in mode 1 leaves the radio as it is, while kinds 1 and 2 force mode 1.
    if (kind != 0 && Mode_RGp->ItemIndex() != 1)
        Mode_RGp->SetItemIndex(1);
    HideSafetyWake();
    Mode0_Shutdown_Cbx->setCurrentIndex(0);
    Pnl_M1->show();
    Mode1_Shutdown_Gpx->show();
    Set_Mode1_Shutdown_Gpx_Enabled(true);
    EMS_Check->show();
    EMS_Check->setEnabled(true);
    Start_SEL2->setEnabled(true);
    POS_Check->setToolTip(FuncNoteText[2]);
    HidePssr();
    SetRechargeableVisible(true);
    // Rechargeable and start-button wake exclude each other; when both are checked, rechargeable
    // wins.
    if (Mode1_rechargeable_chk->isChecked())
        StartBtnWakup_Chk->setChecked(false);
    else if (StartBtnWakup_Chk->isChecked())
        Mode1_rechargeable_chk->setChecked(false);
    // A rechargeable mode-1 transmitter has no selectable shutdown time.
    Mode1_Shutdown_Cbx->setEnabled(!Mode1_rechargeable_chk->isChecked());
    // Kind 0 never shows the wake option.
    if (kind == 0)
        SetWakeVisible(false);
    else
        SetWakeVisible(!Mode1_rechargeable_chk->isChecked());
    // The mode-1 time list depends on kind and wake, so it is refilled before a time is selected.
    const bool wake = Get_Wakeup_Mode();
    FillMode1List(kind, wake);
    SelectMode1Time(kind, wake, Mode1_rechargeable_chk->isChecked());
}

void TZorla308Frm::Mode_RGpClick()
{
    // A disabled radio group skips the matrix, but both shutdown times are still checked.
    if (Mode_RGp->isEnabled())
        Set_ModeGpx_Change(quint8(TypeKind()), quint8(Mode()));
    Check_MyShutTime_M0();
    Check_MyShutTime_M1();
}

// ---- Start method, wake-up, rechargeable

void TZorla308Frm::Mode1_rechargeable_chkClick()
{
    const int kind = TypeKind();
    const int mode = Mode();
    SelectRechargeableTime(kind, mode);
    const bool rech = Mode1_rechargeable_chk->isChecked();
    // Same rules as in the mode matrix, but these also require mode 1.
    Mode1_Shutdown_Cbx->setEnabled(mode == 1 && !rech);
    SetWakeVisible(mode == 1 && (kind == 1 || kind == 2) && !rech);
    Check_MyShutTime_M1();
    Withdraw(DeadMan_Chk);
}

// ---- Mode-0 safety wake

void TZorla308Frm::Check_MyShutTime_M0() { CheckMode0Time(TypeKind() == 0 && Mode() == 0, MyShutTime_M0); }

// ---- Selector

void TZorla308Frm::SelectorSWChange()
{
    const int idx = SelectorSW->currentIndex();
    // A failed store returns early and leaves the safe-pushbutton check as it was.
    if (!StoreSelectorSteps(Zorla308TxRom, idx))
        return;
    if (idx > 0) {
        SelectorSW_SafePb_Chk->show();
    } else {
        // With zero steps, the safe-pushbutton option is unchecked before it is hidden, so a
        // hidden box never stays set.
        SelectorSW_SafePb_Chk->setChecked(false);
        SelectorSW_SafePb_Chk->hide();
    }
}

// ---- Function code

void TZorla308Frm::DecodeFun_BtnClick() { EditFunctionCode(Zorla308_ModelCode, this); }
