// The controls every editor has and where they sit: top panel, pages with the settings columns
// and the record area, bottom buttons, status bar; their key filters and handlers.
#include "editors/common/ModelEditorFrame.h"

#include "device/text/CommFunit.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "editors/common/EditorWidgets.h"
#include "shell/controls/DialogKeyboard.h"
#include "shell/controls/ElidingCaption.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Registers the resource bundle named editors so that paths under ":/editors/" can be read;
// SvgPixmap triggers it before its first render.
static void InitEditorResources() { Q_INIT_RESOURCE(editors); }

namespace {


// Makes a named TMaskEdit limited to maxLength characters; the callers use 8 for serial and ID, 10
// for dates and 2 for the hex byte boxes.
TMaskEdit* MaskEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = Named(new TMaskEdit(parent), name);
    e->setMaxLength(maxLength);
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    return Named(new QPushButton(caption, parent), name);
}

// Draws the SVG at path onto a pixmap of exactly size pixels, so the picture is scaled to that
// box. The pixmap is filled transparent first so that parts the drawing leaves uncovered stay
// see-through.
QPixmap SvgPixmap(const QString& path, QSize size)
{
    // The function-local static is initialised once, on the first call, so the resources are
    // registered before any renderer opens a ":/editors/" path and never again afterwards.
    static const bool once = (InitEditorResources(), true);
    Q_UNUSED(once);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QSvgRenderer svg(path);
    QPainter p(&pm);
    svg.render(&p);
    return pm;
}

// Captions are TElidingLabel. The object name is set only when one is given, so the many unnamed
// captions keep an empty one.
QLabel* Label(QWidget* parent, const QString& text, const char* name = nullptr)
{
    auto* l = new TElidingLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// The order matters. BuildPages creates Pnl_Body, the two columns and PageControl1, which the area
// builders then fill. The record page becomes the second tab because it is added after the
// settings page. The bottom panel and status bar land below the pages because they are added to
// root after them. Key filters, setting ownership and signal connections run last, since they use
// controls from every builder.
void TModelEditorFrm::BuildControls()
{
    // Zero margins and spacing let the panels touch the frame edges and each other.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    BuildTopPanel(root);
    BuildPages(root);
    BuildIdentityArea();
    BuildRadioArea();
    BuildModeArea();
    BuildRecordPage();
    BuildBottomPanel(root);
    StatusBar1 = Named(new TStatusBar(this), "StatusBar1");
    root->addWidget(StatusBar1);
    InstallKeyFilters();
    InstallPageKeys();
    OwnSharedSettings();
    ConnectHandlers();
}

// Precondition: BuildControls has run. The option areas are built into the right column, then
// their setting lists are registered with OwnSetting under the names the areas report.
void TModelEditorFrm::BuildTxOptionAreas(TTxOptionAreas& areas, const QString& pb)
{
    areas.Build(Pnl_Body, BodyRight, pb);
    // Taking Pnl_M1 out and adding it again moves it below the widgets the areas just appended, so
    // the shutdown group stays last in the right column.
    BodyRight->removeWidget(Pnl_M1);
    BodyRight->addWidget(Pnl_M1);
    // The stretches at the end of both columns keep the groups packed at the top when the page is
    // taller than they need.
    BodyRight->addStretch(1);
    BodyLeft->addStretch(1);
    for (const auto& [list, name] : areas.SettingLists())
        OwnSetting(list, name);
}

// Kind 2 swaps the band and channel panel for the frequency-hopping panel. Kind 0 leaves the mode
// free and shows the three start options. Any other kind forces mode 1, locks the choice, then
// unchecks and hides the start options so that no checked value stays behind hidden. Example: kind
// 1 shows tx_Left_pnl, hides FHSS_pnl, and leaves Mode_RGp on item 1 and disabled.
void TModelEditorFrm::ShowKindTxOptions(TTxOptionAreas& areas, int kind, const std::function<void()>& modeMatrix)
{
    tx_Left_pnl->setVisible(kind != 2);
    FHSS_pnl->setVisible(kind == 2);
    const std::initializer_list<TCheckBox*> startOptions{areas.POS_Check, areas.PSSR_check, areas.EMS_Check};
    if (kind == 0) {
        Mode_RGp->setEnabled(true);
        for (TCheckBox* c : startOptions)
            c->show();
        modeMatrix();
    } else {
        // The mode is set before modeMatrix runs so that it sees mode 1.
        Mode_RGp->SetItemIndex(1);
        Mode_RGp->setEnabled(false);
        modeMatrix();
        for (TCheckBox* c : startOptions) {
            c->setChecked(false);
            c->hide();
        }
    }
}

// Files, side, type kind.
void TModelEditorFrm::BuildTopPanel(QVBoxLayout* root)
{
    // The top strip holds the file buttons, then the side pictures with their radio buttons, then
    // the type-kind box. These are separated by 20-pixel gaps and pushed left by the final
    // stretch.
    Top_Pnl1 = Named(new QWidget(this), "Top_Pnl1");
    auto* top = new QHBoxLayout(Top_Pnl1);
    Open1 = Button(Top_Pnl1, "Open1", QStringLiteral("Open"));
    Save1 = Button(Top_Pnl1, "Save1", QStringLiteral("Save"));
    EEPROM_Btn = Button(Top_Pnl1, "EEPROM_Btn", QStringLiteral("EEPROM"));
    Transmitter_Img = Label(Top_Pnl1, QString(), "Transmitter_Img");
    // The transmitter picture is 24 by 32 pixels and the receiver picture 32 by 32.
    Transmitter_Img->setPixmap(SvgPixmap(QStringLiteral(":/editors/transmitter.svg"), QSize(24, 32)));
    Receiver_Img = Label(Top_Pnl1, QString(), "Receiver_Img");
    Receiver_Img->setPixmap(SvgPixmap(QStringLiteral(":/editors/receiver.svg"), QSize(32, 32)));
    // A QLabel has no click signal, so the pictures send their events through this form's
    // eventFilter.
    Transmitter_Img->installEventFilter(this);
    Receiver_Img->installEventFilter(this);
    TransmitterMenu1 = Named(new TRadioButton(QStringLiteral("Transmitter"), Top_Pnl1), "TransmitterMenu1");
    ReceiverMenu1 = Named(new TRadioButton(QStringLiteral("Receiver"), Top_Pnl1), "ReceiverMenu1");
    // A side shows only its own button, checked: nothing to choose, no Tab stop.
    TransmitterMenu1->setFocusPolicy(Qt::NoFocus);
    ReceiverMenu1->setFocusPolicy(Qt::NoFocus);
    TypeKind_Combo = Named(new QComboBox(Top_Pnl1), "TypeKind_Combo");
    // The casts give the braced list one element type, QWidget*, so the loop variable can be
    // deduced.
    for (QWidget* w : {static_cast<QWidget*>(Open1), static_cast<QWidget*>(Save1), static_cast<QWidget*>(EEPROM_Btn)})
        top->addWidget(w);
    top->addSpacing(20);
    top->addWidget(Transmitter_Img);
    top->addWidget(TransmitterMenu1);
    top->addWidget(Receiver_Img);
    top->addWidget(ReceiverMenu1);
    top->addSpacing(20);
    top->addWidget(TypeKind_Combo);
    top->addStretch(1);
    root->addWidget(Top_Pnl1);
}

// The pages in a scroll box; the settings page with its two columns.
void TModelEditorFrm::BuildPages(QVBoxLayout* root)
{
    // MainPanel1 wraps the scroll box and the tab widget sits inside it, so the pages scroll when
    // the window is smaller than they need.
    MainPanel1 = Named(new QWidget(this), "MainPanel1");
    auto* mainLay = new QVBoxLayout(MainPanel1);
    mainLay->setContentsMargins(0, 0, 0, 0);
    MainBox = Named(new QScrollArea(MainPanel1), "MainBox");
    // With a resizable widget the tabs follow the viewport size, and the scroll bars show only
    // once the viewport is below their minimum size.
    MainBox->setWidgetResizable(true);
    ScrollToFocus(MainBox); // Tab goes to the controls; the box scrolls to them
    // Created without a parent; setWidget on the scroll box takes it.
    PageControl1 = Named(new QTabWidget, "PageControl1");
    MainBox->setWidget(PageControl1);
    mainLay->addWidget(MainBox);
    // Stretch 1 gives the page area all spare height, while the top and bottom panels keep their
    // natural height.
    root->addWidget(MainPanel1, 1);

    TabSheet1 = Named(new QWidget, "TabSheet1");
    auto* t1 = new QVBoxLayout(TabSheet1);
    Pnl_Body = Named(new QWidget(TabSheet1), "Pnl_Body");
    t1->addWidget(Pnl_Body);
    PageControl1->addTab(TabSheet1, QStringLiteral("Function Setting"));
    auto* body = new QHBoxLayout(Pnl_Body);
    // The two columns are created parentless and owned by body once added. Each gets stretch 1, so
    // they share the width equally.
    BodyLeft = new QVBoxLayout;
    BodyRight = new QVBoxLayout;
    body->addLayout(BodyLeft, 1);
    body->addLayout(BodyRight, 1);
}

// Serial, dates, EEPROM ID, memo, group ID and ID.
void TModelEditorFrm::BuildIdentityArea()
{
    // The grid rows are: 0 serial, 1 manufacturing date, 2 the two EEPROM ID bytes, 3 the group ID
    // and ID, 4 the frequency-hopping ID bytes, 5 the memo. Rows 2 to 4 span all three columns.
    Ident_Gpx = Named(new TGroupBox(Pnl_Body), "Ident_Gpx");
    auto* id = new QGridLayout(Ident_Gpx);
    SN_MEdit1 = MaskEdit(Ident_Gpx, "SN_MEdit1", 8);
    MfgDate_MEdit1 = MaskEdit(Ident_Gpx, "MfgDate_MEdit1", 10);
    EE_Lab = Label(Ident_Gpx, QStringLiteral("EEPROM ID"), "EE_Lab");
    EE_Lab2 = Label(Ident_Gpx, QStringLiteral("-"), "EE_Lab2");
    EE_MEdit1 = MaskEdit(Ident_Gpx, "EE_MEdit1", 2);
    EE_MEdit2 = MaskEdit(Ident_Gpx, "EE_MEdit2", 2);
    TRAddBtn = Button(Ident_Gpx, "TRAddBtn", QStringLiteral("+"));
    MfrDateBitBtn1 = Button(Ident_Gpx, "MfrDateBitBtn1", QStringLiteral("..."));
    Customer_Memo = Named(new TEdit(Ident_Gpx), "Customer_Memo");
    Customer_Memo->setToolTip(QStringLiteral("max word sizes = 16 Bytes ASCII word."));
    ResetMemoBtn = Button(Ident_Gpx, "ResetMemoBtn", QStringLiteral("Reset"));
    id->addWidget(Label(Ident_Gpx, QStringLiteral("Serial number")), 0, 0);
    id->addWidget(SN_MEdit1, 0, 1);
    id->addWidget(TRAddBtn, 0, 2);
    id->addWidget(Label(Ident_Gpx, QStringLiteral("Manufacturing date")), 1, 0);
    id->addWidget(MfgDate_MEdit1, 1, 1);
    id->addWidget(MfrDateBitBtn1, 1, 2);
    auto* ee = new QHBoxLayout;
    ee->addWidget(EE_Lab);
    ee->addWidget(EE_MEdit1);
    ee->addWidget(EE_Lab2);
    ee->addWidget(EE_MEdit2);
    id->addLayout(ee, 2, 0, 1, 3);

    // ID_Normal_Panel and ID_FHSS_Panel are alternatives in rows 3 and 4. The normal one shows at
    // start; the frequency-hopping one is hidden at the end of its block.
    ID_Normal_Panel = Named(new QWidget(Ident_Gpx), "ID_Normal_Panel");
    auto* idn = new QGridLayout(ID_Normal_Panel);
    idn->setContentsMargins(0, 0, 0, 0);
    GID_Lab = Label(ID_Normal_Panel, QStringLiteral("GID"), "GID_Lab");
    // GID_Combo1 is a two-character mask edit; InstallKeyFilters gives it the hex filter.
    GID_Combo1 = MaskEdit(ID_Normal_Panel, "GID_Combo1", 2);
    ID_Lab = Label(ID_Normal_Panel, QStringLiteral("ID"), "ID_Lab");
    ID_Combo1 = MaskEdit(ID_Normal_Panel, "ID_Combo1", 8);
    idn->addWidget(GID_Lab, 0, 0);
    idn->addWidget(GID_Combo1, 0, 1);
    idn->addWidget(ID_Lab, 1, 0);
    idn->addWidget(ID_Combo1, 1, 1);
    id->addWidget(ID_Normal_Panel, 3, 0, 1, 3);

    ID_FHSS_Panel = Named(new QWidget(Ident_Gpx), "ID_FHSS_Panel");
    auto* idf = new QHBoxLayout(ID_FHSS_Panel);
    idf->setContentsMargins(0, 0, 0, 0);
    idf->addWidget(Label(ID_FHSS_Panel, QStringLiteral("ID")));
    IDH_Edt = MaskEdit(ID_FHSS_Panel, "IDH_Edt", 2);
    IDM_Edt = MaskEdit(ID_FHSS_Panel, "IDM_Edt", 2);
    IDL_Edt = MaskEdit(ID_FHSS_Panel, "IDL_Edt", 2);
    idf->addWidget(IDH_Edt);
    idf->addWidget(IDM_Edt);
    idf->addWidget(IDL_Edt);
    id->addWidget(ID_FHSS_Panel, 4, 0, 1, 3);
    ID_FHSS_Panel->hide();

    id->addWidget(Label(Ident_Gpx, QStringLiteral("Memo")), 5, 0);
    id->addWidget(Customer_Memo, 5, 1);
    id->addWidget(ResetMemoBtn, 5, 2);
    BodyLeft->addWidget(Ident_Gpx);
}

// Band, channel limit, channel, power; or the frequency-hopping boxes.
void TModelEditorFrm::BuildRadioArea()
{
    // tx_Left_pnl and FHSS_pnl share the group, and ShowKindTxOptions shows exactly one of them
    // for a kind.
    TX_RF_Gpx = Named(new TGroupBox(Pnl_Body), "TX_RF_Gpx");
    auto* rf = new QVBoxLayout(TX_RF_Gpx);
    tx_Left_pnl = Named(new QWidget(TX_RF_Gpx), "tx_Left_pnl");
    auto* txl = new QGridLayout(tx_Left_pnl);
    txl->setContentsMargins(0, 0, 0, 0);
    Band_Combo = Named(new TNumberComboBox(tx_Left_pnl), "Band_Combo");
    Band_CH_Lab = Label(tx_Left_pnl, QString(), "Band_CH_Lab");
    Ch_Limit1 = Named(new TNumberComboBox(tx_Left_pnl), "Ch_Limit1");
    CH_Combo = Named(new TNumberComboBox(tx_Left_pnl), "CH_Combo");
    dBm_cbx = Named(new TNumberComboBox(tx_Left_pnl), "dBm_cbx");
    txl->addWidget(Label(tx_Left_pnl, QStringLiteral("Band")), 0, 0);
    txl->addWidget(Band_Combo, 0, 1);
    txl->addWidget(Band_CH_Lab, 0, 2);
    txl->addWidget(Label(tx_Left_pnl, QStringLiteral("Channel limit")), 1, 0);
    txl->addWidget(Ch_Limit1, 1, 1);
    txl->addWidget(Label(tx_Left_pnl, QStringLiteral("Channel")), 2, 0);
    txl->addWidget(CH_Combo, 2, 1);
    txl->addWidget(Label(tx_Left_pnl, QStringLiteral("RF power")), 3, 0);
    txl->addWidget(dBm_cbx, 3, 1);
    rf->addWidget(tx_Left_pnl);
    // The lambda reads ModelCode and the band index each time it is called, so a later band change
    // is seen without setting the test again.
    CH_Combo->SetStopChannelTest([this](const QString& t) {
        return TZorlaFreqRec::_Is_StopChannel(ModelCode(), Band_Combo->currentIndex(), t);
    });

    FHSS_pnl = Named(new QWidget(TX_RF_Gpx), "FHSS_pnl");
    auto* fh = new QGridLayout(FHSS_pnl);
    fh->setContentsMargins(0, 0, 0, 0);
    Frequency_Options_cbb = Named(new TNumberComboBox(FHSS_pnl), "Frequency_Options_cbb");
    // The item order is relied on: in SetFHSS_Table_cbb_Items, indexes 0 and 1 give table lists
    // and index 2 gives channel lists.
    Frequency_Options_cbb->addItems({QStringLiteral("FHSS Automatic Table"), QStringLiteral("FHSS FIX Table"),
                                     QStringLiteral("FIX Channel")});
    FHSS_Table_cbb = Named(new TNumberComboBox(FHSS_pnl), "FHSS_Table_cbb");
    FHSS_dbm_cbb = Named(new TNumberComboBox(FHSS_pnl), "FHSS_dbm_cbb");
    // This adds 23 power names, for indexes 0 through 22 inclusive.
    for (int i = 0; i <= 22; ++i)
        FHSS_dbm_cbb->addItem(TZorlaFreqFHSS_Rec::GetFHSS_dbmName(i));
    fh->addWidget(Label(FHSS_pnl, QStringLiteral("[Frequency options]")), 0, 0);
    fh->addWidget(Frequency_Options_cbb, 0, 1);
    fh->addWidget(FHSS_Table_cbb, 1, 1);
    fh->addWidget(Label(FHSS_pnl, QStringLiteral("RF power")), 2, 0);
    fh->addWidget(FHSS_dbm_cbb, 2, 1);
    rf->addWidget(FHSS_pnl);
    // Hidden at start, so the band and channel panel shows until a kind says otherwise.
    FHSS_pnl->hide();
    BodyLeft->addWidget(TX_RF_Gpx);
}

// Mode, the mode-1 shutdown time and the receiver group the model fills.
void TModelEditorFrm::BuildModeArea()
{
    // Two items in two columns sit side by side; item index 0 is mode 0 and index 1 is mode 1.
    Mode_RGp = Named(new TRadioGroup(Pnl_Body), "Mode_RGp");
    Mode_RGp->setTitle(QStringLiteral("Mode"));
    Mode_RGp->SetItems({QStringLiteral("mode 0"), QStringLiteral("mode 1")});
    Mode_RGp->SetColumns(2);
    Mode_RGp->setMinimumHeight(48);
    BodyRight->addWidget(Mode_RGp);

    // Pnl_M1 is placed here, but BuildTxOptionAreas later moves it to the bottom of the right
    // column.
    Pnl_M1 = Named(new QWidget(Pnl_Body), "Pnl_M1");
    auto* m1 = new QVBoxLayout(Pnl_M1);
    m1->setContentsMargins(0, 0, 0, 0);
    Mode1_Shutdown_Gpx = Named(new TGroupBox(QStringLiteral("Mode1 Shutdown Time"), Pnl_M1), "Mode1_Shutdown_Gpx");
    auto* m1g = new QVBoxLayout(Mode1_Shutdown_Gpx);
    Mode1_Shutdown_Cbx = Named(new TNumberComboBox(Mode1_Shutdown_Gpx), "Mode1_Shutdown_Cbx");
    ShutTimePnl = Named(new THmsEdits(QStringLiteral("M1"), QStringLiteral("_Edt"), Mode1_Shutdown_Gpx), "ShutTimePnl");
    // The three time edits belong to ShutTimePnl; the frame keeps its own pointers to them.
    Hour_M1_Edt = ShutTimePnl->Hour;
    Minute_M1_Edt = ShutTimePnl->Minute;
    Second_M1_Edt = ShutTimePnl->Second;
    m1g->addWidget(Mode1_Shutdown_Cbx);
    m1g->addWidget(ShutTimePnl);
    m1->addWidget(Mode1_Shutdown_Gpx);
    BodyRight->addWidget(Pnl_M1);

    // The receiver group starts hidden; TxRx_is_Change shows it on the receiver side.
    Rx_Gpx01 = Named(new TGroupBox(Pnl_Body), "Rx_Gpx01");
    Rx_Gpx01->hide();
    BodyLeft->addWidget(Rx_Gpx01);
}

// The record-area grid and the hidden repair dates.
void TModelEditorFrm::BuildRecordPage()
{
    TabSheet2 = Named(new QWidget, "TabSheet2");
    auto* t2 = new QHBoxLayout(TabSheet2);
    // Both headers are hidden, column 0 is fixed at 320 pixels, and the last column stretches to
    // the grid edge.
    advsg1 = Named(new TReportGrid(0, 2, TabSheet2), "advsg1");
    advsg1->horizontalHeader()->setVisible(false);
    advsg1->verticalHeader()->setVisible(false);
    advsg1->horizontalHeader()->setStretchLastSection(true);
    advsg1->setColumnWidth(0, 320);
    advsg1->setWordWrap(false); // a cell shows one line, cut short with an ellipsis when it is longer
    // The grid is read-only for the user.
    advsg1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    advsg1->setTabKeyNavigation(false); // Tab leaves the grid; the arrow keys move in it
    // Stretch 3 against 1 for test_panel gives the grid three quarters of the page width.
    t2->addWidget(advsg1, 3);
    test_panel = Named(new QWidget(TabSheet2), "test_panel");
    auto* tp = new QVBoxLayout(test_panel);
    RepairDate_gpx = Named(new TGroupBox(QStringLiteral("Repair date"), test_panel), "RepairDate_gpx");
    auto* rd = new QGridLayout(RepairDate_gpx);
    // Eight date rows, each a ten-character edit with a picker button beside it in grid row i.
    for (int i = 0; i < 8; ++i) {
        // For i = 0 this gives "SDate01" and "DateBtn1": the edits get two-digit numbers and the
        // buttons do not. The byte arrays hold the Latin-1 names while they are passed on as C
        // strings.
        const QByteArray n = QStringLiteral("SDate%1").arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1();
        SDate[size_t(i)] = MaskEdit(RepairDate_gpx, n.constData(), 10);
        const QByteArray b = QStringLiteral("DateBtn%1").arg(i + 1).toLatin1();
        DateBtn[size_t(i)] = Button(RepairDate_gpx, b.constData(), QStringLiteral("..."));
        rd->addWidget(SDate[size_t(i)], i, 0);
        rd->addWidget(DateBtn[size_t(i)], i, 1);
    }
    tp->addWidget(RepairDate_gpx);
    tp->addStretch(1);
    t2->addWidget(test_panel, 1);
    PageControl1->addTab(TabSheet2, QStringLiteral("Record  Area "));
}

// The bottom strip runs left to right: exit, add and clear-and-write, a stretch, then the step
// buttons, and after a 20-pixel gap, write and read.
void TModelEditorFrm::BuildBottomPanel(QVBoxLayout* root)
{
    zButtomPanel1 = Named(new QWidget(this), "zButtomPanel1");
    auto* bot = new QHBoxLayout(zButtomPanel1);
    EXIT_Button = Button(zButtomPanel1, "EXIT_Button", QStringLiteral("EXIT"));
    addBtn = Button(zButtomPanel1, "addBtn", QStringLiteral("+"));
    // A doubled ampersand shows one literal & instead of marking a shortcut letter.
    OneKeyWriteBtn = Button(zButtomPanel1, "OneKeyWriteBtn", QStringLiteral("Clear && Write"));
    Pre_Button1 = Button(zButtomPanel1, "Pre_Button1", QStringLiteral("last step"));
    Next_Button1 = Button(zButtomPanel1, "Next_Button1", QStringLiteral("next step"));
    SendDataBtn = Button(zButtomPanel1, "SendDataBtn", QStringLiteral("Writing-in"));
    ReadDataBtn = Button(zButtomPanel1, "ReadDataBtn", QStringLiteral("Reading"));
    bot->addWidget(EXIT_Button);
    bot->addWidget(addBtn);
    bot->addWidget(OneKeyWriteBtn);
    bot->addStretch(1);
    bot->addWidget(Pre_Button1);
    bot->addWidget(Next_Button1);
    bot->addSpacing(20);
    bot->addWidget(SendDataBtn);
    bot->addWidget(ReadDataBtn);
    root->addWidget(zButtomPanel1);
}

void TModelEditorFrm::InstallKeyFilters()
{
    // Serial gets the numeric filter and ID the BinNum filter. The group ID, the three
    // frequency-hopping ID bytes, both EEPROM ID bytes and all eight repair dates get the hex
    // filter.
    InstallKeyFilter(SN_MEdit1, NumKeyFilter);
    InstallKeyFilter(ID_Combo1, BinNumKeyFilter);
    for (TMaskEdit* e : {GID_Combo1, IDH_Edt, IDM_Edt, IDL_Edt, EE_MEdit1, EE_MEdit2})
        InstallKeyFilter(e, HexKeyFilter);
    for (TMaskEdit* e : SDate)
        InstallKeyFilter(e, HexKeyFilter);
    // These two edits also pass their events to this form's eventFilter.
    GID_Combo1->installEventFilter(this);
    ID_Combo1->installEventFilter(this);
}

// What write and save need of the shared controls while they are shown.
void TModelEditorFrm::OwnSharedSettings()
{
    // The three frequency-hopping ID bytes share the name "ID" with ID_Combo1, and both
    // frequency-option boxes and both power boxes also share names. The shutdown box's condition
    // uses isEnabledTo(Pnl_Body), which ignores MainPanel1 and the other ancestors above Pnl_Body.
    // So LockEditor disabling MainPanel1 leaves the answer unchanged, while disabling
    // Mode1_Shutdown_Gpx turns it false.
    OwnSetting(GID_Combo1, QStringLiteral("GID"));
    OwnSetting(ID_Combo1, QStringLiteral("ID"));
    for (TMaskEdit* e : {IDH_Edt, IDM_Edt, IDL_Edt})
        OwnSetting(e, QStringLiteral("ID"));
    OwnSetting(Ch_Limit1, QStringLiteral("Channel limit"));
    OwnSetting(CH_Combo, QStringLiteral("Channel"));
    OwnSetting(dBm_cbx, QStringLiteral("RF power"));
    OwnSetting(Frequency_Options_cbb, QStringLiteral("[Frequency options]"));
    OwnSetting(FHSS_Table_cbb, QStringLiteral("[Frequency options]"));
    OwnSetting(FHSS_dbm_cbb, QStringLiteral("RF power"));
    // In mode 1 while it is the time packed (rechargeable disables it).
    OwnSetting(Mode1_Shutdown_Cbx, QStringLiteral("Mode1 Shutdown Time"),
               [this] { return Mode() == 1 && Mode1_Shutdown_Cbx->isEnabledTo(Pnl_Body); });
}

// Each handler is a lambda with this as context object, so the connections end when the form is
// destroyed. The combo boxes use activated, which fires only on a user choice, not when code calls
// setCurrentIndex. The two line edits use textChanged, which also fires for setText from code.
void TModelEditorFrm::ConnectHandlers()
{
    connect(Next_Button1, &QPushButton::clicked, this, [this] { Next_Button1Click(); });
    connect(Pre_Button1, &QPushButton::clicked, this, [this] { Pre_Button1Click(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(EXIT_Button, &QPushButton::clicked, this, [this] { EXIT_ButtonClick(); });
    connect(Open1, &QPushButton::clicked, this, [this] { Open1Click(); });
    connect(Save1, &QPushButton::clicked, this, [this] { Save1Click(); });
    connect(ReadDataBtn, &QPushButton::clicked, this, [this] { ReadDataBtnClick(); });
    connect(SendDataBtn, &QPushButton::clicked, this, [this] { SendDataBtnClick(); });
    connect(GID_Combo1, &QLineEdit::textChanged, this, [this] { GID_Combo1Change(); });
    connect(Customer_Memo, &QLineEdit::textChanged, this, [this] { Customer_MemoChange(); });
    connect(ResetMemoBtn, &QPushButton::clicked, this, [this] { ResetMemoBtnClick(); });
    connect(CH_Combo, &QComboBox::activated, this, [this] { CH_ComboChange(); });
    connect(Frequency_Options_cbb, &QComboBox::activated, this, [this] { Frequency_Options_cbbChange(); });
    connect(Mode1_Shutdown_Cbx, &QComboBox::activated, this, [this] { Mode1_Shutdown_CbxChange(); });
    // The three callbacks belong to the hour, minute and second edits, in that order.
    ShutTimePnl->OnChange([this] { Hour_M1_EdtChange(); }, [this] { Minute_M1_EdtChange(); },
                          [this] { Second_M1_EdtChange(); });
    connect(TypeKind_Combo, &QComboBox::activated, this, [this] { TypeKind_ComboChange(); });
    connect(TransmitterMenu1, &TRadioButton::Click, this, [this] { TransmitterMenu1Click(); });
    connect(ReceiverMenu1, &TRadioButton::Click, this, [this] { ReceiverMenu1Click(); });
}
