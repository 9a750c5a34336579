/*
 * Builds and drives the Vanto editor window on the shared model-editor frame and transmitter
 * option areas. The constructor reshapes the inherited controls, builds the receiver group,
 * connects the click handlers and registers the Vanto codec with UseModelRoutines before
 * FormCreate runs. After that the handlers keep the controls consistent with one another.
 * ShowSideAreas swaps the transmitter and receiver groups, TypeKind_Change and Mode_RGpClick
 * adjust the options by kind and mode, and the selector handlers show and preset the step boxes.
 * The step boxes list "I", "I+II", "II", and the two static converters map these to the stored
 * values 1, 3, 2.
 */
#include "editors/vanto_kovra_1700/ZorlaVantoUnit1.h"

#include "editors/ModelBoardProfiles.h"

#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/EditorWidgets.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/vanto_kovra_1700/VantoKeySetUnit.h"
#include "editors/vanto_kovra_1700/ZorlaVantoCommFunit.h"
#include "shell/controls/ElidingCaption.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TZorlaVantoFrm::TZorlaVantoFrm(QWidget* parent) : TModelEditorFrm(parent), TShutTimeNames(this)
{
    setWindowTitle(QStringLiteral("Vanto"));
    resize(1000, 720);
    BuildTxOptionAreas(*this, QStringLiteral("7th"));
    BtnInterlock_Lab->setObjectName(QStringLiteral("Label1"));
    Start_SEL2->setToolTip(QStringLiteral("7th pushbutton is set as start pushbutton"));
    PSSR_check->setToolTip(QStringLiteral("release e-stop pushbutton and automatically enter power start procedure"));
    EMS_Check->setToolTip(
        QStringLiteral("check e-stop before system is started\r\n(After power ON, elevate e-stop and press START within 3 min)"));
    Mode1_Shutdown_Gpx->setTitle(QStringLiteral("Mode1 Shutdown Time：   "));
    ShutTimePnl->ShowUnitCaptions(QStringLiteral("Hours"), QStringLiteral("Minutes"), QStringLiteral("Seconds"), 0x99FFFF);
    // The parts of the 308 family the Vanto does not have.
    for (QWidget* w : std::initializer_list<QWidget*>{StartBtnWakup_Chk, Mode1_rechargeable_chk, Straight_cbx, DeadMan_Chk,
                                                      Pnl_M0_Safety, SelectorSW_SafePb_Chk, SW_Step[3], SW_StepLab[3],
                                                      IDH_Edt, IDM_Edt}) {
        w->setEnabled(false);
        w->hide();
    }
    // Removing the fourth item leaves selector indices 0..2, which SelectorSWClick maps to 0, 2
    // and 3 visible steps.
    SelectorSW->removeItem(3);
    Selector_Gpx->setToolTip(QStringLiteral(
        "I:       Relay I  \r\n\rII:      Relay II  \r\n\rI+II:  Relay I + Relay II  \r\r\nNone:   No Relay  "));
    // Each box gets its items in the order I, I+II, II, so box index 0, 1, 2 matches
    // StepValueOfIndex's 1, 3, 2.
    for (int i = 0; i < 3; ++i) {
        SW_Step[size_t(i)]->clear();
        SW_Step[size_t(i)]->addItems({QStringLiteral("I"), QStringLiteral("I+II"), QStringLiteral("II")});
    }
    // The number of steps beside its label, the steps' boxes under it.
    auto* stepsLabel =
        Named(new TElidingLabel(QStringLiteral("Selector total step：    "), Selector_Gpx), "SW_total_lab");
    // The cast relies on Selector_Gpx already having a QGridLayout; SelectorSW is taken out and
    // put back at column 1 so the count label can take column 0 of the same row.
    auto* selectorGrid = static_cast<QGridLayout*>(Selector_Gpx->layout());
    selectorGrid->removeWidget(SelectorSW);
    selectorGrid->addWidget(stepsLabel, 0, 0);
    selectorGrid->addWidget(SelectorSW, 0, 1);
    ID_FHSS_Panel->setObjectName(QStringLiteral("IDL_lab"));

    // Receiver group.
    auto* rx = new QGridLayout(Rx_Gpx01);
    KeySetLab = Named(new TElidingLabel(QStringLiteral("*pushbutton function setting:     "), Rx_Gpx01), "KeySetLab");
    DecodeFun_Label = Named(new TElidingLabel(QStringLiteral("Function Code: "), Rx_Gpx01), "DecodeFun_Label");
    auto* code = Named(new TMaskEdit(Rx_Gpx01), "DecodeFun_Edit1");
    // Six upper-case characters, the width of the "000000" that ShowSideAreas writes on the
    // transmitter side.
    code->setMaxLength(6);
    code->SetUpperCase(true);
    code->setToolTip(QStringLiteral("Function Code"));
    DecodeFun_Edit1 = code;
    DecodeFun_Btn = Named(new QPushButton(QStringLiteral("SET"), Rx_Gpx01), "DecodeFun_Btn");
    const struct {
        QCheckBox** box;
        const char* name;
        const char* caption;
    } boxes[] = {{&Rx_SN_cbx, "Rx_SN_cbx", "North and South relays exchange    "},
                 {&Rx_U2D2_cbx, "Rx_U2D2_cbx", "(Up, Down mode) 1st relay is not activated when it's on 2nd speed"},
                 {&Rx_StartLV_cbx, "Rx_StartLV_cbx", "Start LV"},
                 {&Rx_StopLV_cbx, "Rx_StopLV_cbx", "Stop LV"}};
    rx->addWidget(KeySetLab, 0, 0, 1, 3);
    rx->addWidget(DecodeFun_Label, 1, 0);
    rx->addWidget(DecodeFun_Edit1, 1, 1);
    rx->addWidget(DecodeFun_Btn, 1, 2);
    // Rows 0 and 1 hold the key-set label and the function-code line. The four check boxes take
    // rows 2..5, and row ends at 6 for the shut-down timer.
    int row = 2;
    for (const auto& b : boxes) {
        *b.box = Named(new TCheckBox(QString::fromUtf8(b.caption), Rx_Gpx01), b.name);
        rx->addWidget(*b.box, row++, 0, 1, 3);
    }
    ShutDown_Lab = Named(new TElidingLabel(QStringLiteral("M0 Shut Down Timer"), Rx_Gpx01), "ShutDown_Lab");
    Rx_M0_ShutDownTime_cbx = Named(new TNumberComboBox(Rx_Gpx01), "Rx_M0_ShutDownTime_cbx");
    Rx_M0_ShutDownTime_cbx->addItems(RxMap::Mode0Items());
    Rx_M0_ShutDownTime_cbx->setCurrentIndex(RxMap::Mode0DefaultIndex);
    rx->addWidget(ShutDown_Lab, row, 0);
    rx->addWidget(Rx_M0_ShutDownTime_cbx, row, 1);

    connect(Mode_RGp, &TRadioGroup::Click, this, [this] { Mode_RGpClick(); });
    connect(Start_SEL1, &TRadioButton::Click, this, [this] { Start_SEL1Click(); });
    connect(Start_SEL2, &TRadioButton::Click, this, [this] { Start_SEL2Click(); });
    // activated fires only on a user choice, so setCurrentIndex calls elsewhere do not re-run the
    // step preset.
    connect(SelectorSW, &QComboBox::activated, this, [this] { SelectorSWClick(); });
    connect(SelectorResetBtn, &QPushButton::clicked, this, [this] { SelectorResetBtnClick(); });
    connect(DecodeFun_Btn, &QPushButton::clicked, this, [this] { DecodeFun_BtnClick(); });

    // The open-editor pointer and the side flag are passed by address, so the shared routines work
    // on the same globals that the codec functions read.
    UseModelRoutines<TZorlaVantoFrm, TEeprom93lc46>(this, {.profile = &ZorlaVantoBoardProfile,
                                                           .openForm = &ZorlaVantoFrm,
                                                           .isTxFlag = &ZorlaVanto_IsTxFlag,
                                                           .txImage = &ZorlaVantoTxRom,
                                                           .rxImage = &ZorlaVantoRxRom,
                                                           .setTxDefault = &Set_ZorlaVantoTxRom_Default,
                                                           .setRxDefault = &Set_ZorlaVantoRxRom_Default,
                                                           .txToForm = &ZorlaVantoTxRom_To_Frm,
                                                           .rxToForm = &ZorlaVantoRxRom_To_Frm,
                                                           .formToTx = &ZorlaVantoFrm_To_TxRom,
                                                           .formToRx = &ZorlaVantoFrm_To_RxRom,
                                                           .selectionIncomplete = &ZorlaVanto_SelectionIncomplete,
                                                           .loadFile = &Load_ZorlaVantoRom_File,
                                                           .saveFile = &Save_ZorlaVantoRom_File,
                                                           .txWriteList = &Vanto_TX_to_ep24datas,
                                                           .rxWriteList = &Get_ep93datas_for_Vantoep_RX,
                                                           .txUnpackError = &ZorlaVantoTxRom_UnpackError});
    FormCreate();
}

void TZorlaVantoFrm::FormCreateModel()
{
    StyleAreas();
    Mode1_Shutdown_Gpx->SetIsDrawPaint(true);
    // Custom painting for the mode-1 shutdown group is switched on before its frame is drawn.
    DrawMyShutTimeFrame(false);
    MfgDate_MEdit1->SetTextNumberColor(0x663300);
    MfgDate_MEdit1->SetTextColor(clGreen);
    MfgDate_MEdit1->SetUseNumberColor(true);
}

// ---- Model hooks

void TZorlaVantoFrm::ShowSideAreas(bool tx)
{
    TxOptions->setVisible(tx);
    Mode_RGp->setVisible(tx);
    // The mode-1 panel appears only on the transmitter side and only in mode 1.
    Pnl_M1->setVisible(tx && Mode() == 1);
    Selector_Gpx->setVisible(tx);
    for (QWidget* w : std::initializer_list<QWidget*>{KeySetLab, DecodeFun_Label, DecodeFun_Edit1, DecodeFun_Btn})
        w->setVisible(!tx);
    if (tx) {
        // On the transmitter side the function code is reset and the receiver-only adjustments
        // below are skipped.
        DecodeFun_Edit1->setText(QStringLiteral("000000"));
        return;
    }
    // On the receiver side the code box is read-only, so DecodeFun_BtnClick is the only way to
    // change it. Start LV and Stop LV stay hidden, and only the Up/Down relay option is offered.
    DecodeFun_Edit1->setEnabled(false);
    Rx_U2D2_cbx->setEnabled(true);
    Rx_U2D2_cbx->show();
    Rx_StartLV_cbx->hide();
    Rx_StopLV_cbx->hide();
}

// ---- Type kind and mode

void TZorlaVantoFrm::TypeKind_Change(int idx)
{
    // On the receiver side only the fixed receiver EEID is set; kind and mode do not apply.
    if (!IsTxFlag()) {
        SetEEID_MEdit(RxMap::EEID);
        return;
    }
    // An index outside 0..2, including -1 for no selection, is treated as kind 0.
    const int kind = idx < 0 || idx > 2 ? 0 : idx;
    // The family goes in the high byte and the kind's model byte in the low byte.
    SetEEID_MEdit(quint16(ZorlaVanto_Family << 8 | TxMap::ModelByteOfKind(ZorlaVanto_ModelByte, kind)));
    ShowKindTxOptions(*this, kind, [this] { Mode_RGpClick(); });
    // The FHSS ID panel and IDL field are live only for kind 2; for the other kinds the field is
    // also emptied.
    ID_FHSS_Panel->setVisible(kind == 2);
    IDL_Edt->setEnabled(kind == 2);
    if (kind != 2)
        IDL_Edt->clear();
    const int mode = Mode();
    Set_Mode1_Shutdown_Gpx_Enabled(mode == 1);
    // In mode 1 the list is refilled while keeping the current choice where possible. In mode 0 it
    // is refilled and reset to its first entry.
    if (mode == 1) {
        Mode1_Shutdown_Cbx->SetItemsKeepIndex(Mode1Items(kind, false), 0);
        if (kind == 2)
            FHSS_dbm_cbb->setCurrentIndex(10);
    } else {
        FillMode1List(kind, false);
        Mode1_Shutdown_Cbx->setCurrentIndex(0);
    }
    // Once visible, the type list is locked, so the user cannot change the kind from it.
    if (TypeKind_Combo->isVisibleTo(this))
        TypeKind_Combo->setEnabled(false);
}

void TZorlaVantoFrm::Mode_RGpClick()
{
    const int kind = TypeKind();
    // Mode 0 takes EMS and the mode-1 group away, checks POS, selects the first start method and
    // offers PSSR. Mode 1 does the reverse and refills the mode-1 time list for the current kind.
    if (Mode() == 0) {
        Pnl_M1->hide();
        WithdrawMode1Group();
        Withdraw(EMS_Check);
        POS_Check->setChecked(true);
        POS_Check->setToolTip(FuncNoteText[1]);
        Start_SEL2->SetChecked(false);
        Start_SEL1->SetChecked(true);
        PSSR_check->setEnabled(true);
        PSSR_check->show();
    } else {
        Start_SEL2->setEnabled(true);
        POS_Check->setChecked(false);
        POS_Check->setToolTip(FuncNoteText[2]);
        HidePssr();
        Pnl_M1->show();
        Mode1_Shutdown_Gpx->show();
        Set_Mode1_Shutdown_Gpx_Enabled(true);
        EMS_Check->setEnabled(true);
        EMS_Check->show();
        FillMode1List(kind, false);
        SelectMode1Time(kind, false);
    }
    // Runs for both modes, after the mode-1 list has been refilled.
    Check_MyShutTime();
}

void TZorlaVantoFrm::Start_SEL1Click()
{
    // Only a click that leaves the enabled button checked reaches the shared handler; the current
    // mode goes with it.
    if (Start_SEL1->isEnabled() && Start_SEL1->isChecked())
        TTxOptionAreas::Start_SEL1Click(Mode());
}

void TZorlaVantoFrm::Start_SEL2Click()
{
    if (Start_SEL2->isEnabled() && Start_SEL2->isChecked())
        TTxOptionAreas::Start_SEL2Click();
}

// ---- Selector

quint8 TZorlaVantoFrm::StepValueOfIndex(int idx)
{
    // Box index 0 gives 1 (I), 1 gives 3 (I+II) and 2 gives 2 (II); -1 (empty box) or any other
    // index gives 0.
    static const quint8 values[] = {1, 3, 2};
    return idx >= 0 && idx <= 2 ? values[idx] : 0;
}

int TZorlaVantoFrm::StepIndexOfValue(quint8 value)
{
    // This is the inverse of StepValueOfIndex: 3 gives index 1, and any value other than 1, 2 or 3
    // (for example 0) gives -1, the no-selection index.
    return value == 1 ? 0 : value == 3 ? 1 : value == 2 ? 2 : -1;
}

void TZorlaVantoFrm::ShowSteps(int n)
{
    // Boxes from n onward are hidden and disabled, so n = 0 hides them all and any n of 3 or more
    // shows all three.
    for (int i = 0; i < 3; ++i) {
        SW_Step[size_t(i)]->setVisible(i < n);
        SW_Step[size_t(i)]->setEnabled(i < n);
        SW_StepLab[size_t(i)]->setVisible(i < n);
    }
    SelectorResetBtn->setVisible(n > 0);
}

void TZorlaVantoFrm::PresetSteps(int n)
{
    const int preset[] = {0, 2, 1}; // "I", "II", "I+II"
    // Boxes past n get -1 and end up empty; for example n = 2 gives I, II, empty.
    for (int i = 0; i < 3; ++i)
        SW_Step[size_t(i)]->setCurrentIndex(i < n ? preset[i] : -1);
}

void TZorlaVantoFrm::SelectorSWClick()
{
    // Clicks are ignored while the selector is disabled.
    if (!SelectorSW->isEnabled())
        return;
    const int sel = SelectorSW->currentIndex();
    // Index 1 means two steps and index 2 means three; index 0 or no selection shows none.
    // Choosing index 2 therefore shows three boxes preset to I, II, I+II.
    const int n = sel == 1 ? 2 : sel == 2 ? 3 : 0;
    ShowSteps(n);
    PresetSteps(n);
}

void TZorlaVantoFrm::SelectorResetBtnClick()
{
    const int sel = SelectorSW->currentIndex();
    // Restores the preset for the current count without changing which boxes are visible.
    PresetSteps(sel == 1 ? 2 : sel == 2 ? 3 : 0);
}

// ---- Function code

void TZorlaVantoFrm::DecodeFun_BtnClick()
{
    QString code = DecodeFun_Edit1->text();
    // The edit box takes the dialog's code only when the call returns true; otherwise its text is
    // left as it was.
    if (VantoKeySetEditFunctionCode(code, this))
        DecodeFun_Edit1->setText(code);
}

// ---- Board sequences: the Vanto's values

bool TZorlaVantoFrm::RxWritePrecheck()
{
    // A trimmed serial of eight zeros counts as null. Any other serial allows the write at once; a
    // null one writes only if the user answers OK to the warning.
    if (Trim(SN_MEdit1->text()) != QLatin1String("00000000"))
        return true;
    return ShowMsgDlg(QStringLiteral("RX  ") + Translate(QStringLiteral("SerialNumber is null !!")) + QStringLiteral("\r\n")
                          + Translate(QStringLiteral("Continue or cancel  ?")),
                      mtWarning, mbOKCancel)
        == mrOk;
}
