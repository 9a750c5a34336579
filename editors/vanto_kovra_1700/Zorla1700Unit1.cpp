/*
 * Builds the Zorla1700 transmitter editor on the shared frame and supplies its own write. The
 * constructor adds the type row and the pushbutton options, and takes three controls out of the
 * stored settings. It then registers the codec functions; the unpack's answer lands in ImageValid,
 * which ImageAccepted returns. WriteTxRomByBytes packs the form, then runs two passes of
 * RunCellLoop over the image, sharing the profile's failure limit and the write skip rule. The
 * first pass writes each allowed cell with verification, and the second reads each one back and
 * compares it with the image. GaugeCloser closes the progress window on every way out.
 */
#include "editors/vanto_kovra_1700/Zorla1700Unit1.h"

#include "editors/ModelBoardProfiles.h"

#include "device/link/ApiUSB.h"
#include "device/text/BinTabUnit1.h"
#include "device/text/CommFunit.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "device/windows/GaugeUnit1.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/BoardTransfer.h"
#include "editors/common/EditorWidgets.h"
#include "editors/vanto_kovra_1700/Z1700CommFunit.h"
#include "editors/vanto_kovra_1700/Z1700MemoryMap.h"
#include "shell/controls/ElidingCaption.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The read's and the write's: the sixth failed attempt in a row stops a transfer.
int FailuresInARow() { return Zorla1700BoardProfile().readFailureLimit; }
// The write's error title, taken from the board profile so it matches the title the shared code
// uses.
QString WriteTitle() { return Zorla1700BoardProfile().titles.write.tx; }
// Progress colour of the readback pass, telling it apart from the teal write pass.
constexpr TColor ReadbackColor = 0x0099FF;
const QString CrLf = QStringLiteral("\r\n");

// Closes the progress window on every way out of a transfer.
struct GaugeCloser {
    // Runs when the write method's scope ends, whether by return or by exception, so no progress
    // window stays open.
    ~GaugeCloser() { CloseGauge(); }
};

} // namespace

TZorla1700Frm::TZorla1700Frm(QWidget* parent) : TModelEditorFrm(parent)
{
    setWindowTitle(Zorla1700Text);
    resize(835, 570);
    SetClientColor(clMoneyGreen);
    HidePageTabs();
    // Six digits, matching the profile's six-digit serial.
    SN_MEdit1->setMaxLength(6);
    // A fixed EEPROM ID from the memory map; this editor has no type kind to derive it from.
    SetEEID_MEdit(Z1700Map::EEID);

    // Type, at the head of the radio group.
    auto* typeRow = Named(new QWidget(TX_RF_Gpx), "Type_Pnl");
    auto* typeLay = new QHBoxLayout(typeRow);
    typeLay->setContentsMargins(0, 0, 0, 0);
    Type_Lab = Named(new TElidingLabel(QStringLiteral("Type"), typeRow), "Type_Lab");
    Type_Combo = Named(new TNumberComboBox(typeRow), "Type_Combo");
    Type_Combo->addItems({QStringLiteral("Z1700(S, T, A)"), QStringLiteral("Z1700E"), QStringLiteral("Z2200(S, T, A)")});
    typeLay->addWidget(Type_Lab);
    typeLay->addWidget(Type_Combo, 1);
    // TX_RF_Gpx must carry a QVBoxLayout; index 0 puts the type row above the radio controls.
    static_cast<QVBoxLayout*>(TX_RF_Gpx->layout())->insertWidget(0, typeRow);
    dBm_cbx->setToolTip(QStringLiteral("Transmitter power  "));
    static_cast<QGridLayout*>(tx_Left_pnl->layout())->setColumnStretch(1, 1); // room for the power names

    // Pushbutton options.
    auto* options = Named(new QWidget(Pnl_Body), "Options_Pnl");
    auto* opt = new QGridLayout(options);
    opt->setContentsMargins(0, 0, 0, 0);
    BtnInterlock_Lab = Named(new TElidingLabel(QStringLiteral("PushButton Interlock"), options), "BtnInterlock_Lab");
    BtnInterlock_Cbx = Named(new TNumberComboBox(options), "BtnInterlock_Cbx");
    BtnInterlock_Cbx->addItems(
        {QStringLiteral("Not in use"), QStringLiteral("Only 6 pushbuttons(U,D,E,W,N,S)"), QStringLiteral("All pushButton")});
    // The option grid stacks its parts in column 0: interlock label, interlock list, double-speed
    // group, LED box.
    opt->addWidget(BtnInterlock_Lab, 0, 0);
    opt->addWidget(BtnInterlock_Cbx, 1, 0);
    Speed_2nd_Gpx = Named(new TGroupBox(QStringLiteral("double speed function"), options), "Speed_2nd_Gpx");
    auto* speed = new QVBoxLayout(Speed_2nd_Gpx);
    Speed_Note_Lab = Named(new TElidingLabel(QStringLiteral("use button 7 to be double speed function"), Speed_2nd_Gpx),
                           "Speed_Note_Lab");
    // The note is drawn in red through the label's palette.
    QPalette red = Speed_Note_Lab->palette();
    red.setColor(QPalette::WindowText, ToQColor(clRed));
    Speed_Note_Lab->setPalette(red);
    btn12_2sp_chk = Named(new TCheckBox(QStringLiteral("Button 1,2"), Speed_2nd_Gpx), "btn12_2sp_chk");
    btn34_2sp_chk = Named(new TCheckBox(QStringLiteral("Button 3,4"), Speed_2nd_Gpx), "btn34_2sp_chk");
    btn56_2sp_chk = Named(new TCheckBox(QStringLiteral("Button 5,6"), Speed_2nd_Gpx), "btn56_2sp_chk");
    speed->addWidget(Speed_Note_Lab);
    for (TCheckBox* c : {btn12_2sp_chk, btn34_2sp_chk, btn56_2sp_chk})
        speed->addWidget(c);
    opt->addWidget(Speed_2nd_Gpx, 2, 0);
    BtnDsLedChk = Named(new TCheckBox(QStringLiteral("cancel 2second green led flash in normal operation"), options), "BtnDsLedChk");
    opt->addWidget(BtnDsLedChk, 3, 0);
    BodyRight->addWidget(options);
    BodyRight->addStretch(1);
    BodyLeft->addStretch(1);

    // activated is emitted only for a user's choice, so setting the type from code does not run
    // Type_ComboChange.
    connect(Type_Combo, &QComboBox::activated, this, [this] { Type_ComboChange(); });
    // The 1700's own selection check names its lists; the shared one keeps the ID.
    for (QWidget* w : std::initializer_list<QWidget*>{Ch_Limit1, CH_Combo, dBm_cbx})
        ForgetSetting(w);

    // The lambdas adapt the shared signatures. txToForm keeps the unpack's answer in ImageValid,
    // and formToTx packs with false as the second argument. No write list is registered.
    UseModelRoutines<TZorla1700Frm, TEeprom93lc46>(
        this, {.profile = &Zorla1700BoardProfile,
               .openForm = &Zorla1700Frm,
               .isTxFlag = &Zorla1700_IsTxFlag,
               .txImage = &Zorla1700TxRom,
               .rxImage = nullptr,
               .setTxDefault = [](TZorla1700Frm* f) { Set_Zorla1700TxRom_Default(f); },
               .setRxDefault = nullptr,
               .txToForm = [](TZorla1700Frm* f) { f->ImageValid = Zorla1700TxRom_To_Frm(f); },
               .rxToForm = nullptr,
               .formToTx = [](TZorla1700Frm* f) { Zorla1700Frm_To_TxRom(f, false); },
               .formToRx = nullptr,
               .selectionIncomplete = &Zorla1700_SelectionIncomplete,
               .loadFile = &Load_Zorla1700Rom_File,
               .saveFile = &Save_Zorla1700Rom_File});
    FormCreate();
}

void TZorla1700Frm::FormCreateModel()
{
    // Transmitter only, without side switch, type kind, group ID, mode or frequency hopping.
    for (QWidget* w : std::initializer_list<QWidget*>{TypeKind_Combo, Transmitter_Img, TransmitterMenu1, Receiver_Img,
                                                      ReceiverMenu1, GID_Lab, GID_Combo1, ID_FHSS_Panel, FHSS_pnl,
                                                      Mode_RGp, Pnl_M1, Rx_Gpx01}) {
        // Each of these controls is both disabled and hidden, so none is reachable by keyboard.
        w->setEnabled(false);
        w->hide();
    }
    Speed_2nd_Gpx->SetIsDrawPaint(true);
    Speed_2nd_Gpx->SetCaptionColor(clNavy);
}

// ---- Model hooks

void TZorla1700Frm::TxRx_is_Change(bool)
{
    // The argument is ignored: the side is always the transmitter, the default image is unpacked
    // into the form and status panel 2 gets MsgText[99].
    SetIsTxFlag(true);
    Load_Zorla1700TxRom_Default(this);
    StatusBar1->SetPanelText(2, MsgText[99]);
}

// ---- Editing rules

void TZorla1700Frm::Type_ComboChange()
{
    // Only the exact trimmed text "Z1700E" hides the double-speed group and clears its boxes, so
    // none stays ticked while hidden; other types show the group with the boxes as left.
    const bool z1700e = Trim(Type_Combo->currentText()) == QLatin1String("Z1700E");
    Speed_2nd_Gpx->setVisible(!z1700e);
    if (z1700e) {
        for (TCheckBox* c : {btn12_2sp_chk, btn34_2sp_chk, btn56_2sp_chk})
            c->setChecked(false);
    }
}

void TZorla1700Frm::ID_Combo1KeyDown(int key)
{
    // The ID is binary text. Up or keypad minus adds 1, Down or keypad plus subtracts 1, and the
    // low byte is kept, e.g. 11111111 plus 1 gives 00000000 and 0 minus 1 gives 11111111. Any
    // other key changes nothing.
    int v = BinTextToInt(ID_Combo1->text());
    if (key == VK_UP || key == VK_SUBTRACT)
        ++v;
    else if (key == VK_DOWN || key == VK_ADD)
        --v;
    else
        return;
    ID_Combo1->setText(ByteToBinText(quint8(v & 0xFF)));
}

// ---- Board sequences

bool TZorla1700Frm::IsSkippedReadAddress(int address) { return !Z1700Map::IsReadAddress(address); }
bool TZorla1700Frm::IsSkippedTxAddress(int address) { return !Z1700Map::IsWrittenAddress(address); }

bool TZorla1700Frm::WriteTxRomByBytes()
{
    Zorla1700Frm_To_TxRom(this, false); // a pack error ends the write before any cell is written
    const TEeprom24lc04& img = Zorla1700TxRom;
    // From here on, any exit closes the progress window.
    GaugeCloser closer;
    ShowGauge(MsgText[49], clTeal);
    GaugePercent = 0;
    // Both counters start at zero so an earlier cancel does not end this write.
    TransferCancel = 0;
    TCellLoop write;
    write.count = Z1700Map::Size;
    // Both passes stop after the profile's count of failed attempts in a row.
    write.failureLimit = FailuresInARow();
    write.skip = &IsSkippedTxAddress;
    // If the user closed the progress window, it is opened again before the next cell.
    write.beforeAddress = [] {
        if (!GaugeFrm || !GaugeFrm->isVisible())
            ShowGauge(MsgText[49], clTeal); // closed by the user: shown again
    };
    // A cell whose verified write fails counts as one failed attempt toward the limit.
    write.step = [&](int a) { return WriteVerify24(quint16(a), img[size_t(a)]) ? TCellStep::Done : TCellStep::Failed; };
    // Given to RunCellLoop, then named in the error text as the cell where the loop ended.
    int address = 0;
    if (RunCellLoop(write, address) != TCellLoopEnd::Complete) {
        TransferCancel = 1;
        // MsgText[139], the address in four hex digits, then the last USB error when it is not
        // blank.
        QString text = MsgText[139] + CrLf + Format(QStringLiteral("Wirte to ox%4.4x error..."), {address});
        if (!Trim(LastUsbError).isEmpty())
            text += CrLf + LastUsbError;
        ShowErrMsg(WriteTitle(), text, ErrorTicks);
        return false;
    }

    // The write's window is closed and the counters reset before the readback window opens.
    CloseGauge();
    GaugePercent = 0;
    TransferCancel = 0;
    ShowGauge(Translate(QStringLiteral("Check readback...")), ReadbackColor);
    TCellLoop readback;
    readback.count = Z1700Map::Size;
    readback.failureLimit = FailuresInARow();
    readback.skip = &IsSkippedTxAddress;
    // A failed read counts toward the limit. A readable but different byte shows its address with
    // both values and stops the pass at once, without a retry.
    readback.step = [&](int a) {
        quint8 v = 0;
        if (!Read24(quint16(a), v))
            return TCellStep::Failed;
        if (v == img[size_t(a)])
            return TCellStep::Done;
        ShowErrMsg(QStringLiteral("z1700 write fail~! "),
                   Format(QStringLiteral("z1700 write address check error ~~\r\nRead[%2.2x]=%2.2x<>write[%2.2x]=%2.2x"
                                         "Please check usb tool's wire ..."),
                          {a, v, a, img[size_t(a)]}),
                   ErrorTicks);
        TransferCancel = 1;
        return TCellStep::Stop;
    };
    const TCellLoopEnd end = RunCellLoop(readback, address);
    // A stopped pass adds a box naming the address; a pass that ran out of attempts returns false
    // with no box here.
    if (end == TCellLoopEnd::Stopped)
        ShowErrMsg(WriteTitle(), MsgText[139] + CrLf + Format(QStringLiteral("Read for ox%4.4x error..."), {address}), ErrorTicks);
    if (end != TCellLoopEnd::Complete)
        return false;
    ShowSuccessMsg(WriteTitle(), MsgText[16], 10);
    return true;
}

// The answer of the last unpack: false when it rejected the image's device type, type or band.
bool TZorla1700Frm::ImageAccepted(bool) { return ImageValid; }

void TZorla1700Frm::ReportReadSuccess(bool tx)
{
    // Visibility is taken before the success box, and only a window showing then is raised and
    // activated.
    const bool showing = isVisible();
    ShowReadSuccess(*this, tx);
    if (showing) {
        raise();
        activateWindow();
    }
}

bool TZorla1700Frm::TxWritePrecheck()
{
    // A complete selection lets the write go on; an incomplete one shows the model name with
    // MsgText[48] and refuses it.
    if (!Zorla1700_SelectionIncomplete(this))
        return true;
    ShowErrMsg(Zorla1700Text, Zorla1700Text + MsgText[48], ErrorTicks);
    return false;
}

bool TZorla1700Frm::TxWriteTransfer() { return WriteTxRomByBytes(); }
