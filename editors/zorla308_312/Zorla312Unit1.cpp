/*
 * Builds the Zorla 312 editor on the shared family frame. The constructor adds an MSSI/FSI check
 * box and a receiver shutdown-time group, hides or disables several frame controls, and hands the
 * model's image, file and conversion routines to the frame before FormCreate runs. User changes
 * reach a few rules. Mode_RGpClick sets up the mode-0 or mode-1 panels. Each MSSI-related click
 * goes through MSSI_Change, which re-runs ResolveMssi while controls keep asking for it.
 * ResolveMssi uses type kind, mode, selector index and the wake and rechargeable checks to show or
 * enable the MSSI, selector-safety, interlock, straight, wake and rechargeable options.
 */
#include "editors/zorla308_312/Zorla312Unit1.h"

#include "editors/ModelBoardProfiles.h"

#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/zorla308_312/Z312CommFunit.h"
#include "shell/controls/ElidingCaption.h"
#include "shell/controls/MyRadioGroup.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Zorla 312");

QString StraightHint()
{
    // The two pushbutton layouts of the handset in full-width letters, ideographic spaces between.
    const QString sp = QStringLiteral("\u3000");
    // Maps each printable ASCII character to its full-width form by offset: 'A' (0x41) becomes
    // U+FF21, and '!' (0x21) becomes U+FF01. A space becomes the ideographic space U+3000, so the
    // columns keep their widths.
    auto fw = [](const char* t) {
        QString s;
        for (const char* c = t; *c; ++c)
            s += *c == ' ' ? QChar(0x3000) : QChar(char16_t(0xFF00 + (*c - 0x20)));
        return s;
    };
    // Each row holds four cells: two for the standard layout and two for the vertical type, in the
    // same column order as the header line.
    static const char* const rows[][4] = {{"D", "U", "AUX", "U"},       {"W", "E", "AUX", "D"},
                                          {"S", "N", "AUX", "E"},       {"AUX", "AUX", "AUX", "W"},
                                          {"AUX", "AUX", "AUX/STR", "N"}, {"AUX/SEL", "AUX/STR", "AUX/SEL", "S"}};
    QStringList lines{QStringLiteral("pushbuttons allocated in vertical line(modified wiring at 2-speed)"),
                      QStringLiteral("pushbutton allocation:"), fw("standard") + sp + sp + fw("vertical type")};
    for (const auto& r : rows)
        lines << fw(r[0]) + sp + fw(r[1]) + sp + sp + fw(r[2]) + sp + fw(r[3]);
    // The tooltip lines are joined with CRLF.
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// The base frame gets the "11th" label and the Zorla312 family value. The rest of the constructor
// adjusts the frame's controls and adds this model's own controls.
TZorla312Frm::TZorla312Frm(QWidget* parent) : TTxFamilyEditorFrm(parent, QStringLiteral("11th"), Zorla312_Family)
{
    setWindowTitle(QStringLiteral("Zorla 312 "));
    resize(1000, 720);
    // The selector steps are display-only here: StepsEditable is cleared, and each SW_Step combo
    // below is disabled.
    StepsEditable = false;

    Start_SEL2->setToolTip(QStringLiteral("11th pushbutton is set as start pushbutton"));
    Straight_cbx->setToolTip(StraightHint());
    SafeBtnWake_M0_Chk->setToolTip(QStringLiteral("Safety Wake on 11th pushbutton \r\nTransmitter firmware V4.28  up\r\n"));
    SelectorSW_SafePb_Chk->setText(QStringLiteral("safety/horn pb11 for selector(SSI)"));
    SelectorSW_SafePb_Chk->hide();
    SelectorResetBtn->hide();
    for (TNumberComboBox* step : SW_Step) {
        step->setEnabled(false);
        // The tooltip lines are separated by bare carriage returns, unlike the CRLF used by the
        // other tooltips.
        step->setToolTip(QStringLiteral("I:      Relay I\rI+II:  Relay I + Relay II\rII:     Relay II\rNop:   No Relay"));
    }
    StartBtnWakup_Chk->hide();
    StartBtnWakup_Chk->setEnabled(false);
    Mode1_rechargeable_chk->hide();
    Mode1_rechargeable_chk->setEnabled(false);
    // MSSI_Chk starts hidden and disabled. ResolveMssi and SelectorSWChange decide later whether
    // it is shown or offered.
    MSSI_Chk = new TCheckBox(QStringLiteral("MSSI/FSI "), Selector_Gpx);
    MSSI_Chk->setObjectName(QStringLiteral("MSSI_Chk"));
    MSSI_Chk->setToolTip(QStringLiteral("Maganet Select Safety Intrerlock(MSSI)\r\npb9"));
    MSSI_Chk->SetFontColor(clRed);
    // This assumes the selector group's layout is a QGridLayout. The check box spans three columns
    // of grid row 6.
    static_cast<QGridLayout*>(Selector_Gpx->layout())->addWidget(MSSI_Chk, 6, 0, 1, 3);
    MSSI_Chk->hide();
    MSSI_Chk->setEnabled(false);
    // Only digit keys reach the mode-1 hour, minute and second spin boxes.
    for (QSpinBox* e : {Hour_M1_Edt, Minute_M1_Edt, Second_M1_Edt})
        InstallKeyFilter(e, NumKeyFilter);

    // Receiver group.
    auto* rx = new QGridLayout(Rx_Gpx01);
    ShutDown_Lab = new TElidingLabel(QStringLiteral("Shutdown Time"), Rx_Gpx01);
    ShutDown_Lab->setObjectName(QStringLiteral("ShutDown_Lab"));
    ShutDown_Lab->setToolTip(QStringLiteral("receiver MAIN relay shutdown time"));
    Rx_M0_ShutDownTime_cbx = new TNumberComboBox(Rx_Gpx01);
    Rx_M0_ShutDownTime_cbx->setObjectName(QStringLiteral("Rx_M0_ShutDownTime_cbx"));
    // The receiver's mode-0 shutdown time comes from the receiver map's list and starts at the
    // map's default entry.
    Rx_M0_ShutDownTime_cbx->addItems(Rx312Map::Mode0Items());
    Rx_M0_ShutDownTime_cbx->setCurrentIndex(Rx312Map::Mode0DefaultIndex);
    Rx_M0_ShutDownTime_cbx->setToolTip(
        QStringLiteral("Mode 0 = receiver setting per customer's request (setting range 40 seconds ~ 30 minutes)\r\nMode 1 = invalided"));
    // This label stays hidden here, and ShowSideAreas hides it again on every side switch.
    Rx13849_Act_Label = new TElidingLabel(
        QStringLiteral("For the transmitter with 13849-1 version, the suggested receiver shutdown time is 0 seconds."), Rx_Gpx01);
    Rx13849_Act_Label->setObjectName(QStringLiteral("Rx13849_Act_Label"));
    Rx13849_Act_Label->hide();
    rx->addWidget(ShutDown_Lab, 0, 0);
    rx->addWidget(Rx_M0_ShutDownTime_cbx, 0, 1);
    rx->addWidget(Rx13849_Act_Label, 1, 0, 1, 2);

    // Handlers.
    connect(MSSI_Chk, &TCheckBox::Click, this, [this] { MSSI_ChkClick(); });
    // QComboBox::activated fires only on a user's choice, so resetting the interlock from code
    // does not re-enter the resolver through this handler.
    connect(BtnInterlock_Cbx, &QComboBox::activated, this, [this] { BtnInterlock_CbxChange(); });
    connect(SelectorSW_SafePb_Chk, &TCheckBox::Click, this, [this] { SelectorSW_SafePb_ChkClick(); });
    connect(Straight_cbx, &TCheckBox::Click, this, [this] { Straight_cbxClick(); });

    // The model's ROM images, defaults, image-to-form and form-to-image conversions, file load and
    // save, and EEPROM write lists are handed to the frame for a 24LC04 image type.
    UseModelRoutines<TZorla312Frm, TEeprom24lc04>(this, {.profile = &Zorla312BoardProfile,
                                                         .openForm = &Zorla312Frm,
                                                         .isTxFlag = &Zorla312_IsTxFlag,
                                                         .txImage = &Zorla312TxRom,
                                                         .rxImage = &Zorla312RxRom,
                                                         .setTxDefault = &Set_Zorla312TxRom_Default,
                                                         .setRxDefault = &Set_Zorla312RxRom_Default,
                                                         .txToForm = &Zorla312TxRom_To_Frm,
                                                         .rxToForm = &Zorla312RxRom_To_Frm,
                                                         .formToTx = &Zorla312Frm_To_TxRom,
                                                         .formToRx = &Zorla312Frm_To_RxRom,
                                                         .selectionIncomplete = &Zorla312_SelectionIncomplete,
                                                         .loadFile = &Load_Zorla312Rom_File,
                                                         .saveFile = &Save_Zorla312Rom_File,
                                                         .txWriteList = &z312ep_TX_to_z312Tx_ep24datas,
                                                         .rxWriteList = &z312ep_RX_to_z312Rx_ep24datas,
                                                         .txUnpackError = &Zorla312TxRom_UnpackError});
    // FormCreate runs last, after MSSI_Chk, the receiver controls and the model routines all
    // exist.
    FormCreate();
}

void TZorla312Frm::FormCreateModel()
{
    TTxFamilyEditorFrm::FormCreateModel();
    // The base setup runs first, and the MSSI check box's colour is then set on top of it.
    MSSI_Chk->SetColor(0xF4FFE3);
}

// ---- Model hooks

QString TZorla312Frm::CloseQuestionText() const { return MsgText[56] + Title + MsgText[57]; }
QString TZorla312Frm::OpenFailedText() const { return MsgText[52] + Zorla312Text + MsgText[53]; }

void TZorla312Frm::ShowSideAreas(bool tx)
{
    // The selector group shows only on the transmitter side. The 13849 note stays hidden on either
    // side.
    TTxFamilyEditorFrm::ShowSideAreas(tx);
    Selector_Gpx->setVisible(tx);
    Rx13849_Act_Label->hide();
}

// ---- Type kind, mode matrix

void TZorla312Frm::Mode_RGpClick()
{
    // Kind is read once and passed to the mode-1 list and time choices. Mode 0 ignores it here.
    const int kind = TypeKind();
    if (Mode() == 0) {
        Pnl_M1->hide();
        WithdrawMode1Group();
        Withdraw(EMS_Check);
        // In mode 0 the start activation method is fixed to 1. EMS, rechargeable and start-button
        // wake are withdrawn.
        Set_Start_Activate_method(1);
        POS_Check->setToolTip(FuncNoteText[1]);
        PSSR_check->setEnabled(true);
        PSSR_check->show();
        Withdraw(Mode1_rechargeable_chk);
        Withdraw(StartBtnWakup_Chk);
        // The mode-0 safety-wake panel is offered only with safety-wake firmware and only while
        // MSSI is unchecked. Otherwise the safety-wake check is withdrawn with the panel hidden.
        if (SafetyWakeFirmware() && !MSSI_Chk->isChecked()) {
            Pnl_M0_Safety->show();
            SafeBtnWake_M0_Chk->setEnabled(true);
        } else {
            Pnl_M0_Safety->hide();
            Withdraw(SafeBtnWake_M0_Chk, SafeBtnWake_M0_Chk);
        }
    } else {
        Pnl_M1->show();
        Mode1_Shutdown_Gpx->show();
        Set_Mode1_Shutdown_Gpx_Enabled(true);
        Mode1_Shutdown_Cbx->setEnabled(!Mode1_rechargeable_chk->isChecked());
        EMS_Check->show();
        EMS_Check->setEnabled(true);
        Start_SEL2->setEnabled(true);
        POS_Check->setToolTip(FuncNoteText[2]);
        HidePssr();
        SetRechargeableVisible(true);
        const bool rech = Mode1_rechargeable_chk->isChecked();
        // Wake is shown only for kinds 1 and 2 without rechargeable. For kind 0, or with
        // rechargeable on, wake is also unchecked. With kind 1, rechargeable off and wake checked,
        // rechargeable is cleared below, so the two never stay checked together.
        SetWakeVisible((kind == 1 || kind == 2) && !rech);
        if (rech || kind == 0)
            StartBtnWakup_Chk->setChecked(false);
        Pnl_M0_Safety->hide();
        Withdraw(SafeBtnWake_M0_Chk, SafeBtnWake_M0_Chk);
        // Leaving mode 0 resets its shutdown choice to the first entry.
        Mode0_Shutdown_Cbx->setCurrentIndex(0);
        if (StartBtnWakup_Chk->isChecked())
            Mode1_rechargeable_chk->setChecked(false);
        // The mode-1 list and selected time depend on the final wake and rechargeable states, so
        // they are read only after the adjustments above.
        const bool wake = Get_Wakeup_Mode();
        FillMode1List(kind, wake);
        SelectMode1Time(kind, wake, Mode1_rechargeable_chk->isChecked());
    }
    // Both shutdown-time checks run whichever mode was chosen.
    Check_MyShutTime_M0();
    Check_MyShutTime_M1();
}

// ---- MSSI/FSI

bool TZorla312Frm::MssiPackRule() const { return MssiOffered() && MSSI_Chk->isChecked(); }

void TZorla312Frm::MSSI_Change()
{
    // Changing a check box by code runs its click handler, which may ask for the resolver again:
    // such a request runs once the current pass is done.
    if (m_resolving) {
        // A nested request only sets the flag. The outer loop sees it and runs another pass.
        m_resolveAgain = true;
        return;
    }
    m_resolving = true;
    // There are at most four passes. A request raised during the fourth pass is dropped, so a pair
    // of controls toggling each other cannot loop forever.
    for (int pass = 0; pass < 4; ++pass) {
        m_resolveAgain = false;
        ResolveMssi();
        if (!m_resolveAgain)
            break;
    }
    // The guard is cleared only after the last pass. Calls made during the loop never start their
    // own pass.
    m_resolving = false;
}

void TZorla312Frm::ResolveMssi()
{
    const int kind = TypeKind();
    const int mode = Mode();
    const int sel = SelectorSW->currentIndex();
    // Selector indexes 1 to 3 count as a selector, and index 0 as none.
    const bool selector = sel >= 1 && sel <= 3;
    bool offered = (kind == 0 || kind == 1) && MssiOffered();
    // Visibility and offer are set separately. The check box is shown whenever a selector is
    // chosen and neither wake nor rechargeable is checked, even if MSSI is not offered.
    MSSI_Chk->setVisible(selector && !StartBtnWakup_Chk->isChecked() && !Mode1_rechargeable_chk->isChecked());
    // Kind 2, or kind 0 in mode 0 with the safety wake checked, hides MSSI and withdraws its
    // offer. For example, kind 0, mode 0 and a checked safety wake give a hidden, disabled,
    // withdrawn MSSI.
    if (kind == 2 || (kind == 0 && mode == 0 && SafeBtnWake_M0_Chk->isChecked())) {
        MSSI_Chk->hide();
        offered = false;
    }
    MSSI_Chk->setEnabled(offered);
    if (!offered)
        Withdraw(MSSI_Chk);
    // With MSSI in force, the selector safety check, button interlock and straight option are all
    // withdrawn or disabled. Without it they come back, and the selector safety check returns only
    // for selectors 1 to 3.
    const bool mssi = MSSI_Chk->isEnabled() && MSSI_Chk->isChecked();
    if (mssi) {
        Withdraw(SelectorSW_SafePb_Chk, nullptr);
        BtnInterlock_Cbx->setEnabled(false);
        Withdraw(Straight_cbx);
    } else {
        SelectorSW_SafePb_Chk->setEnabled(selector);
        SelectorSW_SafePb_Chk->setVisible(selector);
        BtnInterlock_Cbx->setEnabled(true);
        Straight_cbx->setEnabled(true);
        Straight_cbx->show();
    }
    // The check state is read again after the withdrawals above, so a just-withdrawn MSSI no
    // longer hides wake or rechargeable.
    const bool checked = MSSI_Chk->isChecked();
    SetWakeVisible(mode == 1 && (kind == 1 || kind == 2) && !Mode1_rechargeable_chk->isChecked() && !checked);
    SetRechargeableVisible(mode == 1 && !StartBtnWakup_Chk->isChecked() && !checked);
    // DeadMan_Chk is withdrawn on every pass.
    Withdraw(DeadMan_Chk);
    // The same safety-panel rule as in Mode_RGpClick, but here it also requires kind 0.
    if (kind == 0 && mode == 0 && SafetyWakeFirmware() && !checked) {
        Pnl_M0_Safety->show();
        SafeBtnWake_M0_Chk->setEnabled(true);
    } else {
        Pnl_M0_Safety->hide();
        Withdraw(SafeBtnWake_M0_Chk, SafeBtnWake_M0_Chk);
    }
}

void TZorla312Frm::MssiChangeBy(const QWidget* control)
{
    // A click from a control that is disabled starts no resolver pass.
    if (control->isEnabled())
        MSSI_Change();
}

void TZorla312Frm::MSSI_ChkClick() { MssiChangeBy(MSSI_Chk); }
void TZorla312Frm::BtnInterlock_CbxChange() { MssiChangeBy(BtnInterlock_Cbx); }
void TZorla312Frm::SelectorSW_SafePb_ChkClick() { MssiChangeBy(SelectorSW_SafePb_Chk); }
void TZorla312Frm::Straight_cbxClick() { MssiChangeBy(Straight_cbx); }

void TZorla312Frm::SelectorSWChange()
{
    const int idx = SelectorSW->currentIndex();
    // Nothing happens while the selector combo is disabled or when storing its steps into the
    // transmitter image fails.
    if (!SelectorSW->isEnabled() || !StoreSelectorSteps(Zorla312TxRom, idx))
        return;
    if (idx > 0)
        SelectorSW_SafePb_Chk->show();
    // Showing these here is provisional. MSSI_Change at the end can hide them again, for example
    // for kind 2.
    if (idx > 0 && !StartBtnWakup_Chk->isChecked())
        MSSI_Chk->show();
    // Index 0 means no selector, so the selector safety check is cleared.
    if (idx == 0)
        SelectorSW_SafePb_Chk->setChecked(false);
    MSSI_Change();
}

void TZorla312Frm::SafeBtnWake_M0_ChkClick()
{
    const bool enabled = SafeBtnWake_M0_Chk->isEnabled();
    // The mode-0 shutdown group follows the check box whether or not it is enabled.
    Mode0_Shutdown_Gpx->setVisible(SafeBtnWake_M0_Chk->isChecked());
    // Only a user-enabled uncheck resets the mode-0 shutdown time to the first entry and re-runs
    // the MSSI rules and time check. The safety link is redrawn in every case.
    if (enabled && !SafeBtnWake_M0_Chk->isChecked())
        Mode0_Shutdown_Cbx->setCurrentIndex(0);
    if (enabled) {
        MSSI_Change();
        Check_MyShutTime_M0();
    }
    Draw_M0_Safety_Link();
}

void TZorla312Frm::Mode1_rechargeable_chkClick()
{
    const int kind = TypeKind();
    const int mode = Mode();
    SelectRechargeableTime(kind, mode);
    // The mode-1 shutdown combo is editable only in mode 1 and only with rechargeable off.
    Mode1_Shutdown_Cbx->setEnabled(mode == 1 && !Mode1_rechargeable_chk->isChecked());
    MSSI_Change();
    Check_MyShutTime_M1();
    Withdraw(DeadMan_Chk);
}

// ---- Mode-0 safety-wake time

void TZorla312Frm::Check_MyShutTime_M0()
{
    // The time structure is only local scratch for the check. The check is active only for kind 0
    // in mode 0.
    TShutdownTimes time;
    CheckMode0Time(TypeKind() == 0 && Mode() == 0, time);
}
