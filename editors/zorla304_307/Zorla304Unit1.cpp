/*
 * Builds the Zorla 304 editor on the shared model editor frame: it adds the transmitter options
 * panel and the receiver group, connects their handlers, and registers the 304's image, codec and
 * file routines through UseModelRoutines before calling FormCreate. The handlers keep the option
 * boxes, the mode-1 shutdown time and the FHSS panels consistent with each other. TypeKind_Change
 * clamps the kind and, for kinds 1 and 2, forces and locks mode 1. It then calls Mode_RGpClick,
 * which refills and reselects the mode-1 time list and rechecks the custom time.
 */
#include "editors/zorla304_307/Zorla304Unit1.h"

#include "editors/ModelBoardProfiles.h"

#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/EditorWidgets.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/zorla304_307/Z304CommFunit.h"
#include "shell/KeySetUnit1.h"
#include "shell/controls/ElidingCaption.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TZorla304Frm::TZorla304Frm(QWidget* parent)
    : TModelEditorFrm(parent), TShutTimeNames(this)
{
    setWindowTitle(QStringLiteral("Zorla 304"));
    resize(1000, 680);
    Mode1_Shutdown_Gpx->setTitle(QStringLiteral("Mode1 Shutdown Time：   "));

    // Transmitter options, under the mode group.
    Options_Pnl = Named(new QWidget(Pnl_Body), "Options_Pnl");
    auto* op = new QGridLayout(Options_Pnl);
    // Each call creates a named check box on Options_Pnl and places it at the given row and column
    // across span columns; captured by reference so every box shares the grid op.
    auto box = [&](const char* name, const QString& caption, int row, int col, int span) {
        auto* c = Named(new TCheckBox(caption, Options_Pnl), name);
        op->addWidget(c, row, col, 1, span);
        return c;
    };
    POS_Check = box("POS_Check", QStringLiteral("POS"), 0, 0, 1);
    PSSR_check = box("PSSR_check", QStringLiteral("PSSR"), 0, 1, 1);
    EMS_Check = box("EMS_Check", QStringLiteral("EMS Check"), 0, 2, 1);
    // Rows 1 to 3 hold one box each, spanning all three columns used by row 0.
    BtnInterlock_Check = box("BtnInterlock_Check", QStringLiteral("All pushbutton Interlocked"), 1, 0, 3);
    Mode1_rechargeable_chk = box("Mode1_rechargeable_chk", QStringLiteral("Mode1 transmitting rechargeable"), 2, 0, 3);
    DeadMan_Chk = box("DeadMan_Chk", QStringLiteral("Deadman function"), 3, 0, 3);
    POS_Check->setToolTip(QStringLiteral("power shutdown automatically activates e-stop for 3 sec"));
    PSSR_check->setToolTip(QStringLiteral("release e-stop pushbutton and automatically enter power start procedure"));
    EMS_Check->setToolTip(
        QStringLiteral("check e-stop before system is started\r\n(After power ON, elevate e-stop and press START within 3 min)"));
    BodyRight->insertWidget(1, Options_Pnl);
    // The trailing stretches added after the panels push the contents of both columns to the top.
    BodyRight->addStretch(1);
    BodyLeft->addStretch(1);

    // Receiver group.
    auto* rx = new QGridLayout(Rx_Gpx01);
    Rx_U2D2_chk = Named(new TCheckBox(QStringLiteral("(Up, Down mode) 1st relay is not activated when it's on 2nd speed"), Rx_Gpx01),
                        "Rx_U2D2_chk");
    ShutDown_Lab = Named(new TElidingLabel(QStringLiteral("M0 Shut Down Timer"), Rx_Gpx01), "ShutDown_Lab");
    Rx_M0_ShutDownTime_cbx = Named(new TNumberComboBox(Rx_Gpx01), "Rx_M0_ShutDownTime_cbx");
    Rx_M0_ShutDownTime_cbx->addItems(RxMap::Mode0Items());
    Rx13849_Act_Label = Named(new TElidingLabel(Rx_Gpx01), "Rx13849_Act_Label");
    KeySetLab = Named(new TElidingLabel(QStringLiteral("*pushbutton function setting:     "), Rx_Gpx01), "KeySetLab");
    DecodeFun_Label = Named(new TElidingLabel(QStringLiteral("Function Code: "), Rx_Gpx01), "DecodeFun_Label");
    DecodeFun_Edit1 = Named(new TMaskEdit(Rx_Gpx01), "DecodeFun_Edit1");
    // Six characters allowed, while DecodeFun_BtnClick writes back only four and ShowSideAreas
    // fills in "000000".
    DecodeFun_Edit1->setMaxLength(6);
    DecodeFun_Btn = Named(new QPushButton(QStringLiteral("SET"), Rx_Gpx01), "DecodeFun_Btn");
    rx->addWidget(Rx_U2D2_chk, 0, 0, 1, 3);
    rx->addWidget(ShutDown_Lab, 1, 0);
    rx->addWidget(Rx_M0_ShutDownTime_cbx, 1, 1);
    rx->addWidget(Rx13849_Act_Label, 2, 0, 1, 3);
    rx->addWidget(KeySetLab, 3, 0, 1, 3);
    rx->addWidget(DecodeFun_Label, 4, 0);
    rx->addWidget(DecodeFun_Edit1, 4, 1);
    rx->addWidget(DecodeFun_Btn, 4, 2);
    InstallKeyFilter(DecodeFun_Edit1, BtnSetNumKeyFilter);

    connect(Mode_RGp, &TRadioGroup::Click, this, [this] { Mode_RGpClick(); });
    connect(Mode1_rechargeable_chk, &TCheckBox::Click, this, [this] { Mode1_rechargeable_chkClick(); });
    // activated fires only on a user's choice and not on setCurrentIndex, so filling the list from
    // code does not rewrite the tooltip.
    connect(dBm_cbx, &QComboBox::activated, this, [this] { dBm_cbxChange(); });
    // Needed for eventFilter, which refreshes the tooltip when the pointer enters the combo.
    dBm_cbx->installEventFilter(this);
    connect(DecodeFun_Btn, &QPushButton::clicked, this, [this] { DecodeFun_BtnClick(); });

    // Gives the frame every 304 global and routine, with the 93lc46 type for the receiver image,
    // before FormCreate runs.
    UseModelRoutines<TZorla304Frm, TEeprom93lc46>(this, {.profile = &Zorla304BoardProfile,
                                                         .openForm = &Zorla304Frm,
                                                         .isTxFlag = &Zorla304_IsTxFlag,
                                                         .txImage = &Zorla304TxRom,
                                                         .rxImage = &Zorla304RxRom,
                                                         .setTxDefault = &Set_Zorla304TxRom_Default,
                                                         .setRxDefault = &Set_Zorla304RxRom_Default,
                                                         .txToForm = &Zorla304TxRom_To_Frm,
                                                         .rxToForm = &Zorla304RxRom_To_Frm,
                                                         .formToTx = &Zorla304Frm_To_TxRom,
                                                         .formToRx = &Zorla304Frm_To_RxRom,
                                                         .selectionIncomplete = &Zorla304_SelectionIncomplete,
                                                         .loadFile = &Load_Zorla304Rom_File,
                                                         .saveFile = &Save_Zorla304Rom_File,
                                                         .txWriteList = &z304ep_TX_to_z304Tx_ep24datas,
                                                         .rxWriteList = &Get_ep93datas_for_z304ep_RX,
                                                         .txUnpackError = &Zorla304TxRom_UnpackError});
    FormCreate();
    // The deadman box is hidden and disabled here, and later handlers pass it to Withdraw as well.
    DeadMan_Chk->hide();
    DeadMan_Chk->setEnabled(false);
    Rx13849_Act_Label->hide();
}

bool TZorla304Frm::eventFilter(QObject* o, QEvent* e)
{
    // Only an Enter event on dBm_cbx is acted on, and every event still goes on to the base
    // filter, so nothing is consumed.
    if (o == dBm_cbx && e->type() == QEvent::Enter)
        dBm_cbxMouseEnter();
    return TModelEditorFrm::eventFilter(o, e);
}

// ---- Model hooks

void TZorla304Frm::ShowSideAreas(bool tx)
{
    Options_Pnl->setVisible(tx);
    Mode_RGp->setVisible(tx);
    Pnl_M1->setVisible(tx);
    if (tx) {
        // On the transmitter side the function code is reset and its row hidden; the receiver side
        // shows the row but leaves the edit disabled, so the code only changes through the SET
        // button.
        DecodeFun_Edit1->setText(QStringLiteral("000000"));
        for (QWidget* w : std::initializer_list<QWidget*>{KeySetLab, DecodeFun_Label, DecodeFun_Edit1, DecodeFun_Btn})
            w->hide();
    } else {
        Rx_U2D2_chk->setEnabled(true);
        Rx_U2D2_chk->show();
        for (QWidget* w : std::initializer_list<QWidget*>{KeySetLab, DecodeFun_Label, DecodeFun_Edit1, DecodeFun_Btn})
            w->show();
        DecodeFun_Edit1->setEnabled(false);
        Rx13849_Act_Label->hide();
    }
}

QString TZorla304Frm::OpenFailedText() const { return SpecialEditionOpenFailedText(); }

// ---- Type kind, mode, rechargeable

void TZorla304Frm::TypeKind_Change(int idx)
{
    if (IsTxFlag()) {
        // Example: idx -1 (nothing selected) or 3 both become kind 0.
        const int kind = idx < 0 || idx > 2 ? 0 : idx;
        // The EEID keeps the family in the high byte and the kind's model byte in the low byte.
        SetEEID_MEdit(quint16(Zorla304_Family << 8 | TxMap::ModelByteOfKind(Zorla304_Family, kind)));
        tx_Left_pnl->setVisible(kind != 2);
        FHSS_pnl->setVisible(kind == 2);
        if (kind == 0) {
            Mode_RGp->setEnabled(true);
            POS_Check->show();
            PSSR_check->show();
            EMS_Check->show();
            // Kind 0 keeps the current mode and reapplies it, so the widgets that depend on the
            // mode follow it.
            Mode_RGpClick();
        } else {
            // Kinds 1 and 2 are forced to mode 1 and locked, and POS, PSSR and EMS are unchecked
            // before being hidden so no hidden option stays set.
            Mode_RGp->SetItemIndex(1);
            Mode_RGp->setEnabled(false);
            Mode_RGpClick();
            for (TCheckBox* c : {POS_Check, PSSR_check, EMS_Check}) {
                c->setChecked(false);
                c->hide();
            }
        }
        ID_Normal_Panel->setVisible(kind != 2);
        ID_FHSS_Panel->setVisible(kind == 2);
        Withdraw(DeadMan_Chk);
        const int mode = Mode();
        const bool rech = Mode1_rechargeable_chk->isChecked();
        Set_Mode1_Shutdown_Gpx_Enabled(mode == 1);
        // The time combo can only be edited in mode 1 when the transmitter is not rechargeable.
        Mode1_Shutdown_Cbx->setEnabled(mode == 1 && !rech);
        FillMode1List(kind, false);
        if (mode == 1) {
            if (kind == 2) {
                // For kind 2 in mode 1, fixed FHSS indexes are applied before the mode-1 time is
                // selected.
                FHSS_dbm_cbb->setCurrentIndex(10);
                Frequency_Options_cbb->setCurrentIndex(1);
                SetFHSS_Table_cbb_Items(1, 0);
            }
            SelectMode1Time(kind, false, rech);
        } else {
            // Outside mode 1 the time goes back to the first entry.
            Mode1_Shutdown_Cbx->setCurrentIndex(0);
        }
    } else {
        SetEEID_MEdit(RxMap::EEID);
    }
    // The combo is locked once a kind has been applied, but only when it is visible within this
    // window.
    if (TypeKind_Combo->isVisibleTo(this))
        TypeKind_Combo->setEnabled(false);
}

void TZorla304Frm::Mode_RGpClick()
{
    const int kind = TypeKind();
    if (Mode() == 0) {
        WithdrawMode1Group();
        // Mode 0 withdraws the mode-1 controls and EMS, re-enables PSSR and gives POS the mode-0
        // note.
        Withdraw(EMS_Check);
        POS_Check->setToolTip(FuncNoteText[1]);
        PSSR_check->setEnabled(true);
        Withdraw(Mode1_rechargeable_chk);
    } else {
        Mode1_Shutdown_Gpx->show();
        EMS_Check->show();
        POS_Check->setToolTip(FuncNoteText[2]);
        PSSR_check->setEnabled(false);
        // Mode 1 unchecks PSSR and disables it, then turns on EMS and the rechargeable box.
        PSSR_check->setChecked(false);
        EMS_Check->setEnabled(true);
        Mode1_rechargeable_chk->setEnabled(true);
        Mode1_rechargeable_chk->show();
        const bool rech = Mode1_rechargeable_chk->isChecked();
        // The time group stays usable only while the transmitter is not rechargeable.
        Set_Mode1_Shutdown_Gpx_Enabled(!rech);
        FillMode1List(kind, false);
        SelectMode1Time(kind, false, rech);
    }
    // The custom time is checked again after either branch.
    Check_MyShutTime();
}

void TZorla304Frm::Mode1_rechargeable_chkClick()
{
    const bool rech = Mode1_rechargeable_chk->isChecked();
    // Checking the box in mode 1 jumps to the no-shutdown entry for the current kind; unchecking
    // it leaves the time as chosen.
    if (Mode() == 1 && Mode1_rechargeable_chk->isEnabled() && rech)
        Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetNoShutdownIndex(TypeKind()));
    Set_Mode1_Shutdown_Gpx_Enabled(!rech);
    Check_MyShutTime();
    Withdraw(DeadMan_Chk);
}

void TZorla304Frm::dBm_cbxChange()
{
    // The tooltip mirrors the chosen power text and is emptied when nothing is selected (index
    // -1).
    dBm_cbx->setToolTip(dBm_cbx->currentIndex() >= 0 ? dBm_cbx->currentText() : QString());
}

// ---- Function code

void TZorla304Frm::DecodeFun_BtnClick()
{
    QString code = DecodeFun_Edit1->text();
    // Only when the key-set routine returns true does the edit take the first four characters of
    // code as it stands after the call.
    if (KeySetEditFunctionCode(Zorla304_ModelCode, code, this))
        DecodeFun_Edit1->setText(code.left(4));
}
