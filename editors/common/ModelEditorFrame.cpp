#include "editors/common/ModelEditorFrame.h"

#include "shell/controls/EasyFormReSize.h"

#include "device/AnsiCodec.h"
#include "device/ApiUSB.h"
#include "device/BinTabUnit1.h"
#include "device/CommFunit.h"
#include "device/CommFunitBoard.h"
#include "device/CommFunitMsg.h"
#include "device/CommOptionUnit.h"
#include "device/DesignFont.h"
#include "device/Errors.h"
#include "device/Format.h"
#include "device/ProgramFolder.h"
#include "device/PromptService.h"
#include "device/Pump.h"
#include "device/RF_dBm_Lib1.h"
#include "device/TZ3hFileLibsUnit.h"
#include "editors/common/BoardRead.h"
#include "editors/common/BoardWrite.h"
#include "editors/common/EditorWidgets.h"
#include "device/gnugettext_Packages.h"
#include "shell/UsbStatusTimerUnit.h"
#include "shell/controls/DialogKeyboard.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QSvgRenderer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

static void InitEditorResources() { Q_INIT_RESOURCE(editors); }

namespace {

int VirtualKey(const QKeyEvent* k)
{
    const bool keypad = k->modifiers() & Qt::KeypadModifier;
    switch (k->key()) {
    case Qt::Key_Up: return TModelEditorFrm::VK_UP;
    case Qt::Key_Down: return TModelEditorFrm::VK_DOWN;
    case Qt::Key_Plus: return keypad ? TModelEditorFrm::VK_ADD : 0;
    case Qt::Key_Minus: return keypad ? TModelEditorFrm::VK_SUBTRACT : 0;
    default: return 0;
    }
}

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

QPixmap SvgPixmap(const QString& path, QSize size)
{
    static const bool once = (InitEditorResources(), true);
    Q_UNUSED(once);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QSvgRenderer svg(path);
    QPainter p(&pm);
    svg.render(&p);
    return pm;
}

QLabel* Label(QWidget* parent, const QString& text, const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TModelEditorFrm::TModelEditorFrm(QWidget* parent) : QDialog(parent)
{
    // Own task-bar button: a top-level window of its own.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(640, 400);
    setFont(WithDesignFamilies(font()));
    // The layouts place the controls; the resizer scales their fonts with the window.
    FormResizer1 = new TFormResizer(this);
    FormResizer1->ResizeFonts = true;
    FormResizer1->MinFontSize = 4;
    FormResizer1->MaxFontSize = 18;
    BuildControls();
}

TModelEditorFrm::~TModelEditorFrm() = default;

void TModelEditorFrm::SetClientColor(TColor color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    setPalette(pal);
    setAutoFillBackground(true);
    for (QWidget* w : {static_cast<QWidget*>(MainBox->viewport()), static_cast<QWidget*>(TabSheet1),
                       static_cast<QWidget*>(TabSheet2)})
        w->setAutoFillBackground(true);
}

void TModelEditorFrm::HidePageTabs() { PageControl1->tabBar()->hide(); }

bool TModelEditorFrm::Focused(const QWidget* w) { return w && w->hasFocus(); }

void TModelEditorFrm::BuildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Top panel: files, side, type kind.
    Top_Pnl1 = Named(new QWidget(this), "Top_Pnl1");
    auto* top = new QHBoxLayout(Top_Pnl1);
    Open1 = Button(Top_Pnl1, "Open1", QStringLiteral("Open"));
    Save1 = Button(Top_Pnl1, "Save1", QStringLiteral("Save"));
    EEPROM_Btn = Button(Top_Pnl1, "EEPROM_Btn", QStringLiteral("EEPROM"));
    Transmitter_Img = Label(Top_Pnl1, QString(), "Transmitter_Img");
    Transmitter_Img->setPixmap(SvgPixmap(QStringLiteral(":/editors/transmitter.svg"), QSize(24, 32)));
    Receiver_Img = Label(Top_Pnl1, QString(), "Receiver_Img");
    Receiver_Img->setPixmap(SvgPixmap(QStringLiteral(":/editors/receiver.svg"), QSize(32, 32)));
    Transmitter_Img->installEventFilter(this);
    Receiver_Img->installEventFilter(this);
    TransmitterMenu1 = Named(new TRadioButton(QStringLiteral("Transmitter"), Top_Pnl1), "TransmitterMenu1");
    ReceiverMenu1 = Named(new TRadioButton(QStringLiteral("Receiver"), Top_Pnl1), "ReceiverMenu1");
    TypeKind_Combo = Named(new QComboBox(Top_Pnl1), "TypeKind_Combo");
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

    // Main panel: the pages in a scroll box.
    MainPanel1 = Named(new QWidget(this), "MainPanel1");
    auto* mainLay = new QVBoxLayout(MainPanel1);
    mainLay->setContentsMargins(0, 0, 0, 0);
    MainBox = Named(new QScrollArea(MainPanel1), "MainBox");
    MainBox->setWidgetResizable(true);
    MainBox->setFocusPolicy(Qt::NoFocus); // Tab goes to the controls; the box scrolls to them
    PageControl1 = Named(new QTabWidget, "PageControl1");
    MainBox->setWidget(PageControl1);
    mainLay->addWidget(MainBox);
    root->addWidget(MainPanel1, 1);

    TabSheet1 = Named(new QWidget, "TabSheet1");
    auto* t1 = new QVBoxLayout(TabSheet1);
    Pnl_Body = Named(new QWidget(TabSheet1), "Pnl_Body");
    t1->addWidget(Pnl_Body);
    PageControl1->addTab(TabSheet1, QStringLiteral("Function Setting"));
    auto* body = new QHBoxLayout(Pnl_Body);
    BodyLeft = new QVBoxLayout;
    BodyRight = new QVBoxLayout;
    body->addLayout(BodyLeft, 1);
    body->addLayout(BodyRight, 1);

    // Identity: serial, dates, EEPROM ID, memo, group ID and ID.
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

    ID_Normal_Panel = Named(new QWidget(Ident_Gpx), "ID_Normal_Panel");
    auto* idn = new QGridLayout(ID_Normal_Panel);
    idn->setContentsMargins(0, 0, 0, 0);
    GID_Lab = Label(ID_Normal_Panel, QStringLiteral("GID"), "GID_Lab");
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

    // Radio: band, channel limit, channel, power; or the frequency-hopping boxes.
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
    CH_Combo->SetStopChannelTest([this](const QString& t) {
        return TZorlaFreqRec::_Is_StopChannel(ModelCode(), Band_Combo->currentIndex(), t);
    });

    FHSS_pnl = Named(new QWidget(TX_RF_Gpx), "FHSS_pnl");
    auto* fh = new QGridLayout(FHSS_pnl);
    fh->setContentsMargins(0, 0, 0, 0);
    Frequency_Options_cbb = Named(new TNumberComboBox(FHSS_pnl), "Frequency_Options_cbb");
    Frequency_Options_cbb->addItems({QStringLiteral("FHSS Automatic Table"), QStringLiteral("FHSS FIX Table"),
                                     QStringLiteral("FIX Channel")});
    FHSS_Table_cbb = Named(new TNumberComboBox(FHSS_pnl), "FHSS_Table_cbb");
    FHSS_dbm_cbb = Named(new TNumberComboBox(FHSS_pnl), "FHSS_dbm_cbb");
    for (int i = 0; i <= 22; ++i)
        FHSS_dbm_cbb->addItem(TFreqPackRec::GetFreq_dBm_Str(TZorlaFreqFHSS_Rec::GetFHSS_dbmValue(i)) + QStringLiteral(" dbm"));
    fh->addWidget(Label(FHSS_pnl, QStringLiteral("[Frequency options]")), 0, 0);
    fh->addWidget(Frequency_Options_cbb, 0, 1);
    fh->addWidget(FHSS_Table_cbb, 1, 1);
    fh->addWidget(Label(FHSS_pnl, QStringLiteral("RF power")), 2, 0);
    fh->addWidget(FHSS_dbm_cbb, 2, 1);
    rf->addWidget(FHSS_pnl);
    FHSS_pnl->hide();
    BodyLeft->addWidget(TX_RF_Gpx);

    // Mode and the mode-1 shutdown time.
    Mode_RGp = Named(new TRadioGroup(Pnl_Body), "Mode_RGp");
    Mode_RGp->setTitle(QStringLiteral("Mode"));
    Mode_RGp->SetItems({QStringLiteral("mode 0"), QStringLiteral("mode 1")});
    Mode_RGp->SetColumns(2);
    Mode_RGp->setMinimumHeight(48);
    BodyRight->addWidget(Mode_RGp);

    Pnl_M1 = Named(new QWidget(Pnl_Body), "Pnl_M1");
    auto* m1 = new QVBoxLayout(Pnl_M1);
    m1->setContentsMargins(0, 0, 0, 0);
    Mode1_Shutdown_Gpx = Named(new TGroupBox(QStringLiteral("Mode1 Shutdown Time"), Pnl_M1), "Mode1_Shutdown_Gpx");
    auto* m1g = new QVBoxLayout(Mode1_Shutdown_Gpx);
    Mode1_Shutdown_Cbx = Named(new TNumberComboBox(Mode1_Shutdown_Gpx), "Mode1_Shutdown_Cbx");
    ShutTimePnl = Named(new THmsEdits(QStringLiteral("M1"), QStringLiteral("_Edt"), Mode1_Shutdown_Gpx), "ShutTimePnl");
    Hour_M1_Edt = ShutTimePnl->Hour;
    Minute_M1_Edt = ShutTimePnl->Minute;
    Second_M1_Edt = ShutTimePnl->Second;
    m1g->addWidget(Mode1_Shutdown_Cbx);
    m1g->addWidget(ShutTimePnl);
    m1->addWidget(Mode1_Shutdown_Gpx);
    BodyRight->addWidget(Pnl_M1);

    Rx_Gpx01 = Named(new TGroupBox(Pnl_Body), "Rx_Gpx01");
    Rx_Gpx01->hide();
    BodyLeft->addWidget(Rx_Gpx01);

    // Record area page.
    TabSheet2 = Named(new QWidget, "TabSheet2");
    auto* t2 = new QHBoxLayout(TabSheet2);
    advsg1 = Named(new QTableWidget(0, 2, TabSheet2), "advsg1");
    advsg1->horizontalHeader()->setVisible(false);
    advsg1->verticalHeader()->setVisible(false);
    advsg1->horizontalHeader()->setStretchLastSection(true);
    advsg1->setColumnWidth(0, 320);
    advsg1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t2->addWidget(advsg1, 3);
    test_panel = Named(new QWidget(TabSheet2), "test_panel");
    auto* tp = new QVBoxLayout(test_panel);
    RepairDate_gpx = Named(new TGroupBox(QStringLiteral("Repair date"), test_panel), "RepairDate_gpx");
    auto* rd = new QGridLayout(RepairDate_gpx);
    for (int i = 0; i < 8; ++i) {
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

    // Bottom panel.
    zButtomPanel1 = Named(new QWidget(this), "zButtomPanel1");
    auto* bot = new QHBoxLayout(zButtomPanel1);
    EXIT_Button = Button(zButtomPanel1, "EXIT_Button", QStringLiteral("EXIT"));
    addBtn = Button(zButtomPanel1, "addBtn", QStringLiteral("+"));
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

    StatusBar1 = Named(new TStatusBar(this), "StatusBar1");
    root->addWidget(StatusBar1);

    // Key filters and handlers.
    InstallKeyFilter(SN_MEdit1, NumKeyFilter);
    InstallKeyFilter(ID_Combo1, BinNumKeyFilter);
    for (TMaskEdit* e : {GID_Combo1, IDH_Edt, IDM_Edt, IDL_Edt, EE_MEdit1, EE_MEdit2})
        InstallKeyFilter(e, HexKeyFilter);
    for (TMaskEdit* e : SDate)
        InstallKeyFilter(e, HexKeyFilter);
    GID_Combo1->installEventFilter(this);
    ID_Combo1->installEventFilter(this);

    // What write and save need of the shared controls while they are shown.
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
    ShutTimePnl->OnChange([this] { Hour_M1_EdtChange(); }, [this] { Minute_M1_EdtChange(); },
                          [this] { Second_M1_EdtChange(); });
    connect(TypeKind_Combo, &QComboBox::activated, this, [this] { TypeKind_ComboChange(); });
    connect(TransmitterMenu1, &TRadioButton::Click, this, [this] { TransmitterMenu1Click(); });
    connect(ReceiverMenu1, &TRadioButton::Click, this, [this] { ReceiverMenu1Click(); });
}

// ---- Creation and window events

void TModelEditorFrm::FormCreate()
{
    if (const QScreen* s = screen()) {
        const QRect a = s->availableGeometry();
        resize(qMin(width(), a.width()), qMin(height(), a.height() - TitleBarAllowance));
        CentreInAvailableArea(this, s); // the title bar stays on the screen
    }
    TypeKind_Combo->clear();
    TypeKind_Combo->addItems(TypeKindNames(TypeKindListId()));
    TypeKind_Combo->setCurrentIndex(0);
    TypeKind_Combo->setEnabled(true);
    TypeKind_Combo->show();

    LanguagePack().DefaultToTranslateForm(this);
    PageControl1->setCurrentWidget(TabSheet1);

    ZorlaFreq._Get_dBm_Value_List(ModelCode(), 4);
    QStringList bands;
    TZorlaFreqRec::_Get_Band_Names(ModelCode(), bands);
    Band_Combo->clear();
    Band_Combo->addItems(bands);

    ApplyAccessLevel();
    Mode1_Shutdown_Gpx->SetIsDrawPaint(true);
    DrawMyShutTime_M1_Frame(false);
    FormCreateModel();
    FormResizer1->InitializeForm();
    ApplyKeyboardRules();
}

void TModelEditorFrm::ApplyKeyboardRules()
{
    // Enter confirms an edit and never presses a button ("Open" would replace the board's data).
    NoDefaultButtons(this);
    // Tab: the settings top to bottom, left column then right, the record page, then the action
    // buttons (top row, bottom row). The pages change with "last step" and "next step" (or
    // Ctrl+Tab); their tabs are no stop.
    PageControl1->setFocusPolicy(Qt::NoFocus);
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    QList<QWidget*> order = ReadingOrder(TabSheet1) + ReadingOrder(TabSheet2);
    const QList<QWidget*> actions = ReadingOrder(Top_Pnl1) + ReadingOrder(zButtomPanel1);
    for (QWidget* w : ReadingOrder(this))
        if (!order.contains(w) && !actions.contains(w))
            order << w;
    SetTabChain(order + actions);
}

void TModelEditorFrm::ApplyAccessLevel()
{
    test_panel->setEnabled(false);
    RepairDate_gpx->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{addBtn, EE_Lab, EE_Lab2, EE_MEdit1, EE_MEdit2, EEPROM_Btn, TRAddBtn,
                                                      MfrDateBitBtn1, OneKeyWriteBtn}) {
        w->hide();
        w->setEnabled(false);
    }
    for (QPushButton* b : DateBtn) {
        b->hide();
        b->setEnabled(false);
    }
    TypeKind_Combo->setEnabled(false);
    TypeKind_Combo->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{SN_MEdit1, MfgDate_MEdit1, Ch_Limit1, Band_Combo})
        w->setEnabled(false);
    for (TMaskEdit* e : SDate)
        e->setEnabled(false);
}

void TModelEditorFrm::showEvent(QShowEvent* e)
{
    ApplyKeyboardRules();
    QDialog::showEvent(e);
    FormShow();
}

void TModelEditorFrm::FormShow() { PageControl1Change(); }

void TModelEditorFrm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (FormResizer1->AlreadyInitialized())
        FormResizer1->ResizeAll();
    StatusBar1->FitPanels();
}

void TModelEditorFrm::UpdateStepButtons()
{
    const int i = PageControl1->currentIndex();
    const bool notFirst = i > 0;
    const bool notLast = i < PageControl1->count() - 1;
    Pre_Button1->setVisible(notFirst);
    Pre_Button1->setEnabled(notFirst);
    Next_Button1->setVisible(notLast);
    Next_Button1->setEnabled(notLast);
}

void TModelEditorFrm::Next_Button1Click()
{
    if (PageControl1->currentIndex() < PageControl1->count() - 1)
        PageControl1->setCurrentIndex(PageControl1->currentIndex() + 1);
    UpdateStepButtons();
}

void TModelEditorFrm::Pre_Button1Click()
{
    if (PageControl1->currentIndex() > 0)
        PageControl1->setCurrentIndex(PageControl1->currentIndex() - 1);
    UpdateStepButtons();
}

void TModelEditorFrm::PageControl1Change() { UpdateStepButtons(); }

// ---- Side switch

void TModelEditorFrm::TxRx_is_Change(bool IsTxFlag)
{
    if (!IsTxFlag && TransmitterOnly())
        return;
    if (IsTxFlag) {
        SetIsTxFlag(true);
        LoadSideDefaults(true);
        StatusBar1->SetPanelText(2, MsgText[99]);
        if (!TransmitterOnly())
            setWindowTitle(TxEditorCaption + ProgramVersionText);
        {
            const QSignalBlocker b(TransmitterMenu1);
            TransmitterMenu1->setChecked(true);
        }
        Rx_Gpx01->hide();
        TX_RF_Gpx->show();
        ID_Combo1->show();
        ID_Lab->show();
        TypeKind_Combo->setEnabled(true);
        TypeKind_Combo->show();
        TypeKind_Combo->setEnabled(false);
        ShowSideAreas(true);
        ReceiverMenu1->hide();
        Receiver_Img->hide();
        Transmitter_Img->show();
        Transmitter_Img->setEnabled(true);
        TransmitterMenu1->show();
        TransmitterMenu1->setEnabled(true);
    } else {
        SetIsTxFlag(false);
        TypeKind_Combo->setEnabled(false);
        TypeKind_Combo->hide();
        if (TypeKind_Combo->currentIndex() != 0) {
            TypeKind_Combo->setCurrentIndex(0);
            TypeKind_Change(0);
        }
        LoadSideDefaults(false);
        StatusBar1->SetPanelText(2, MsgText[110]);
        setWindowTitle(RxEditorCaption + ProgramVersionText);
        {
            const QSignalBlocker b(ReceiverMenu1);
            ReceiverMenu1->setChecked(true);
        }
        TX_RF_Gpx->hide();
        // A receiver has a group ID whatever kind the transmitter side showed last.
        ID_FHSS_Panel->hide();
        ID_Normal_Panel->show();
        ID_Combo1->hide();
        ID_Lab->hide();
        ID_Combo1->setText(QStringLiteral("00000000"));
        Rx_Gpx01->show();
        ShowSideAreas(false);
        Receiver_Img->show();
        Receiver_Img->setEnabled(true);
        ReceiverMenu1->show();
        ReceiverMenu1->setEnabled(true);
        TransmitterMenu1->hide();
        Transmitter_Img->hide();
    }
    Pump();
}

void TModelEditorFrm::TransmitterMenu1Click()
{
    if (TransmitterMenu1->isEnabled())
        TxRx_is_Change(true);
}

void TModelEditorFrm::Transmitter_ImgClick()
{
    if (!TransmitterMenu1->isChecked())
        TransmitterMenu1->setChecked(true); // runs TransmitterMenu1Click
}

void TModelEditorFrm::ReceiverMenu1Click()
{
    if (ReceiverMenu1->isEnabled())
        TxRx_is_Change(false);
}

void TModelEditorFrm::Receiver_ImgClick()
{
    if (!ReceiverMenu1->isChecked())
        ReceiverMenu1->setChecked(true);
}

// ---- EEPROM-ID edits

void TModelEditorFrm::SetEEID_MEdit(quint16 aEEid)
{
    EE_MEdit1->setText(Format(QStringLiteral("%2.2x"), {aEEid >> 8}));
    EE_MEdit2->setText(Format(QStringLiteral("%2.2x"), {aEEid & 0xFF}));
}

quint16 TModelEditorFrm::GetEEID_MEdit() const
{
    const QString t = EE_MEdit1->text() + EE_MEdit2->text();
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    if (!ok || t.isEmpty() || v > 0xFFFF || !std::all_of(t.begin(), t.end(), IsAsciiHexDigit))
        throw ErrorMessage(Format(QStringLiteral("'$%s' is not a valid integer value"), {t}));
    return quint16(v);
}

// ---- Locking

void TModelEditorFrm::LockEditor()
{
    for (QWidget* w : std::initializer_list<QWidget*>{MainPanel1, RepairDate_gpx, zButtomPanel1, Top_Pnl1})
        w->setEnabled(false);
    if (!m_locked)
        m_savedPollBusy = StatusPollBusy;
    m_locked = true;
    StatusPollBusy = true;
    TypeKind_Combo->setEnabled(false);
}

void TModelEditorFrm::UnlockEditor()
{
    for (QWidget* w : std::initializer_list<QWidget*>{MainPanel1, RepairDate_gpx, zButtomPanel1, Top_Pnl1})
        w->setEnabled(true);
    TransferCancel = 1;
    StatusPollBusy = m_locked ? m_savedPollBusy : false;
    m_locked = false;
    TypeKind_Combo->setEnabled(false);
}

TModelEditorFrm::DeviceOperation::DeviceOperation(TModelEditorFrm* form, QWidget* button)
    : m_form(form), m_button(button)
{
    if (StatusPollBusy || form->m_inOperation)
        return; // a status tick or another operation holds the programmer
    m_started = true;
    form->m_inOperation = true;
    if (m_button)
        m_button->setEnabled(false);
    EnableStatusMonitor(0);
    form->LockEditor();
}

TModelEditorFrm::DeviceOperation::~DeviceOperation()
{
    if (!m_started)
        return;
    m_form->UnlockEditor();
    EnableStatusMonitor(1);
    if (m_button)
        m_button->setEnabled(true);
    m_form->m_inOperation = false;
}

// ---- Group ID and ID

int TModelEditorFrm::TypeKind() const
{
    const int k = TypeKind_Combo->currentIndex();
    return k < 0 || k > 2 ? 0 : k;
}

int TModelEditorFrm::Mode() const
{
    const int m = Mode_RGp->ItemIndex();
    return m == 1 ? 1 : 0;
}

void TModelEditorFrm::GID_Combo1Change()
{
    if (TypeKind() != 2 && GID_Combo1->text() == QLatin1String("FE"))
        GID_Combo1->setText(QStringLiteral("00"));
}

void TModelEditorFrm::GID_Combo1KeyUp()
{
    if (TypeKind() != 2 && GID_Combo1->text() == QLatin1String("FE")) {
        GID_Combo1->clear();
        GID_Combo1->setFocus();
    }
}

void TModelEditorFrm::GID_Combo1KeyDown(int key)
{
    GID_Combo1Change();
    int v = HexTextToInt(GID_Combo1->text());
    if (key == VK_UP || key == VK_SUBTRACT) {
        if (v != 0)
            --v;
    } else if (key == VK_DOWN || key == VK_ADD) {
        if (v != 0xFF)
            ++v;
    } else {
        return;
    }
    GID_Combo1->setText(Format(QStringLiteral("%2.2x"), {v & 0xFF}));
}

void TModelEditorFrm::ID_Combo1KeyDown(int key)
{
    const QStringList& list = IsOddHexText(GID_Combo1->text()) ? OddParityList() : EvenParityList();
    if (list.isEmpty())
        return;
    const int i = int(list.indexOf(Trim(ID_Combo1->text())));
    if (key == VK_UP || key == VK_SUBTRACT)
        ID_Combo1->setText(list[i <= 0 ? 0 : i - 1]);
    else if (key == VK_DOWN || key == VK_ADD)
        ID_Combo1->setText(list[i < 0 || i + 1 >= list.size() ? 0 : i + 1]);
}

void TModelEditorFrm::CheckParity()
{
    // The ID's number of "1" digits is odd exactly when the group ID's set bits are.
    const bool oddGid = IsOddHexText(GID_Combo1->text());
    if (IsOddBinText(ID_Combo1->text()) == oddGid)
        return;
    AppMessageBox(oddGid ? MsgText[20] : MsgText[21], windowTitle());
    ID_Combo1->setFocus();
}

void TModelEditorFrm::GID_Combo1Exit()
{
    if (!IsTxFlag())
        return;
    if (TypeKind() != 2 && GID_Combo1->text() == QLatin1String("FE")) {
        GID_Combo1->setText(QStringLiteral("00"));
        GID_Combo1->setFocus();
        return;
    }
    if (TypeKind() != 2)
        CheckParity();
}

void TModelEditorFrm::ID_Combo1Exit()
{
    if (!ID_Combo1->isEnabled() || !IsTxFlag() || TypeKind() == 2)
        return;
    CheckParity();
}

bool TModelEditorFrm::eventFilter(QObject* o, QEvent* e)
{
    if (o == Transmitter_Img && e->type() == QEvent::MouseButtonRelease) {
        Transmitter_ImgClick();
        return true;
    }
    if (o == Receiver_Img && e->type() == QEvent::MouseButtonRelease) {
        Receiver_ImgClick();
        return true;
    }
    if (o == GID_Combo1 || o == ID_Combo1) {
        if (e->type() == QEvent::FocusOut) {
            // Leaving the edit for another control of this window is an exit; the window losing
            // the focus (a message box, a drop-down list, another program) is not, or the box of a
            // failed check would run the check again.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return QDialog::eventFilter(o, e);
            // The exit handlers move the focus; run them after the focus change has settled.
            if (o == GID_Combo1)
                QMetaObject::invokeMethod(this, [this] { GID_Combo1Exit(); }, Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(this, [this] { ID_Combo1Exit(); }, Qt::QueuedConnection);
        } else if (e->type() == QEvent::KeyPress) {
            // The group ID's key-down handler sees every key (Enter included); the steppers take
            // their keys.
            const int vk = VirtualKey(static_cast<QKeyEvent*>(e));
            if (o == GID_Combo1)
                GID_Combo1KeyDown(vk);
            else if (vk)
                ID_Combo1KeyDown(vk);
            if (vk)
                return true;
        } else if (e->type() == QEvent::KeyRelease && o == GID_Combo1) {
            GID_Combo1KeyUp();
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- Memo

void TModelEditorFrm::Customer_MemoChange()
{
    const QString t = Customer_Memo->text();
    int bytes = 0;
    int keep = 0;
    for (const QChar c : t) {
        const int n = int(AnsiCodec::byteCount(QString(c)));
        if (bytes + n > 16)
            break;
        bytes += n;
        ++keep;
    }
    if (keep == t.size())
        return;
    const int caret = qMin(Customer_Memo->cursorPosition(), 16);
    const QSignalBlocker b(Customer_Memo);
    Customer_Memo->setText(t.left(keep));
    Customer_Memo->setCursorPosition(qMin(caret, keep));
}

void TModelEditorFrm::ResetMemoBtnClick()
{
    Customer_Memo->clear();
    if (MemoResetFillsSerial() && Trim(GID_Combo1->text()) == QLatin1String("42"))
        Customer_Memo->setText(Trim(SN_MEdit1->text()) + (IsTxFlag() ? QStringLiteral("T01") : QStringLiteral("R01")));
}

// ---- Channel and frequency hopping

void TModelEditorFrm::CH_ComboChange()
{
    if (!CH_Combo->isEnabled() || !Focused(CH_Combo) || CH_Combo->currentIndex() < 0)
        return;
    if (TZorlaFreqRec::_Is_StopChannel(ModelCode(), Band_Combo->currentIndex(), CH_Combo->currentText()))
        throw ErrorMessage(QStringLiteral("Error Message: Channel Setting Error \r\nMegaWin bug(Cpu, Pll)..."));
}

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
    const QString old = FHSS_Table_cbb->count() > 0 ? FHSS_Table_cbb->itemText(0).toUpper() : QString();
    const bool same = option <= 1 ? old.contains(QLatin1String("TABLE")) : old.contains(QLatin1String("CH"));
    const int index = same ? qMax(0, FHSS_Table_cbb->currentIndex()) : 0;
    SetFHSS_Table_cbb_Items(quint8(option), quint8(index));
}

// ---- Custom mode-1 time

QStringList TModelEditorFrm::Mode1Items(int kind, bool wakeup) const
{
    QStringList items;
    TxMode1ShutdownTimes.GetItems(kind, wakeup, items);
    return items;
}

void TModelEditorFrm::Set_Mode1_Shutdown_Gpx_Enabled(bool A)
{
    Mode1_Shutdown_Gpx->setEnabled(A);
    Mode1_Shutdown_Cbx->setEnabled(A);
}

void TModelEditorFrm::Set_MyShutTime_M1_Default()
{
    MyShutTime_M1.SetTimes(0, 0, 2);
    ShutTimePnl->SetTime(0, 0, 2);
}

void TModelEditorFrm::DrawMyShutTime_M1_Frame(bool IsAdvancedShutTime)
{
    ShutTimePnl->setVisible(IsAdvancedShutTime);
    Mode1_Shutdown_Gpx->SetUseCaptiontFrame(IsAdvancedShutTime);
    Mode1_Shutdown_Gpx->SetNoFrameLine(!IsAdvancedShutTime);
}

void TModelEditorFrm::Check_MyShutTime_M1()
{
    if (Mode() == 1) {
        if (Mode1_Shutdown_Cbx->currentIndex() == TTXMode1_ShutdownTimes::GetCustomIndex(Mode1ListKind())) {
            DrawMyShutTime_M1_Frame(true);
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

namespace {
// After a spin edit changed: the time as SetTimes stores it, shown when clamping changed it.
void ApplyHms(THmsEdits* edits, TShutdownTimes& time)
{
    const int h = edits->Hours(), m = edits->Minutes(), s = edits->Seconds();
    if (!time.SetTimes(quint8(qMax(0, h)), quint8(qMax(0, m)), quint8(qMax(0, s))))
        edits->SetTime(int(time.GetHours()), int(time.GetMinutes()), int(time.GetSeconds()));
}
} // namespace

void TModelEditorFrm::Hour_M1_EdtChange()
{
    if (!ShutTimePnl->ClampEdited(THmsEdits::HourPart))
        return;
    Check_MyShutTime_M1();
    ApplyHms(ShutTimePnl, MyShutTime_M1);
}

void TModelEditorFrm::Minute_M1_EdtChange()
{
    if (!ShutTimePnl->ClampEdited(THmsEdits::MinutePart))
        return;
    Check_MyShutTime_M1();
    ApplyHms(ShutTimePnl, MyShutTime_M1);
}

void TModelEditorFrm::Second_M1_EdtChange()
{
    if (!ShutTimePnl->ClampEdited(THmsEdits::SecondPart))
        return;
    Check_MyShutTime_M1();
    ApplyHms(ShutTimePnl, MyShutTime_M1);
}

void TModelEditorFrm::Mode1_Shutdown_CbxChange() { Check_MyShutTime_M1(); }

void TModelEditorFrm::TypeKind_ComboChange()
{
    if (IsTxFlag() && TypeKind_Combo->isEnabled())
        TypeKind_Change(TypeKind_Combo->currentIndex());
    Check_MyShutTime_M1();
}

// ---- Status bar

bool TModelEditorFrm::SetStatusTexts(const QStringList& texts)
{
    if (texts.isEmpty() || !isVisible())
        return false;
    for (int i = 0; i < StatusBar1->PanelCount() && i < texts.size(); ++i)
        StatusBar1->SetPanelText(i, texts[i]);
    return true;
}

// ---- Parameter files

namespace {
FileDialogRequest IniRequest()
{
    FileDialogRequest r;
    r.folder = ProgramFolder();
    r.filter = QStringLiteral("Ini Files|*.ini");
    r.defaultExt = QStringLiteral("ini");
    return r;
}
} // namespace

void TModelEditorFrm::Open1Click()
{
    const QString file = PromptOpenFile(IniRequest());
    if (file.isEmpty())
        return;
    if (LoadRomFile(file))
        UnpackSide(IsTxFlag());
    else
        AppMessageBox(OpenFailedText(), windowTitle());
}

QString TModelEditorFrm::OpenFailedText() const
{
    return MsgText[52] + QStringLiteral(" ") + ModelText() + QStringLiteral(" ") + MsgText[53];
}

QString TModelEditorFrm::SpecialEditionOpenFailedText() const
{
    return MsgText[52] + QStringLiteral(" ") + ModelText() + QStringLiteral(" (") + SpecialEditionText + QStringLiteral(")")
        + MsgText[53];
}

void TModelEditorFrm::Save1Click()
{
    const bool tx = IsTxFlag();
    if (tx && SelectionIncomplete()) {
        AppMessageBox(ModelText() + MsgText[48], windowTitle());
        return;
    }
    if (!SettingsShown())
        return;
    const QString file = PromptSaveFile(IniRequest());
    if (file.isEmpty())
        return;
    PackSide(tx);
    QString error;
    if (!SaveRomFile(file, &error))
        ShowErrMsg(ModelText(), error, 999);
}

// ---- Settings that write and save need

void TModelEditorFrm::OwnSetting(QWidget* control, const QString& name, std::function<bool()> applies)
{
    m_settings.push_back({control, name, std::move(applies)});
}

void TModelEditorFrm::ForgetSetting(QWidget* control)
{
    std::erase_if(m_settings, [control](const TOwnedSetting& s) { return s.control == control; });
}

QString TModelEditorFrm::UnshownSettingText() const
{
    const QString kind = UnshownKind();
    if (!kind.isEmpty())
        return Format(Translate(QStringLiteral("This editor cannot show a \"%s\" board.\r\nIt is not written or saved.")),
                      {Translate(kind)});
    for (const TOwnedSetting& s : m_settings) {
        // The settings page counts as shown whichever page is in front.
        const QWidget* page = Pnl_Body->isAncestorOf(s.control) ? Pnl_Body : this;
        if (!s.control->isVisibleTo(page) || (s.applies && !s.applies()))
            continue;
        if (const auto* box = qobject_cast<const QComboBox*>(s.control); box && box->currentIndex() < 0)
            return NotInListText(s.name);
        if (const auto* edit = qobject_cast<const QLineEdit*>(s.control); edit && Trim(edit->text()).isEmpty())
            return EmptyFieldText(s.name);
    }
    return {};
}

QString TModelEditorFrm::NotInListText(const QString& name)
{
    return Format(Translate(QStringLiteral("\"%s\": the board holds a value that is not in the list.\r\n"
                                           "Choose a value before writing or saving.")),
                  {Translate(name)});
}

QString TModelEditorFrm::EmptyFieldText(const QString& name)
{
    return Format(Translate(QStringLiteral("\"%s\" is empty.\r\nEnter it before writing or saving.")), {Translate(name)});
}

bool TModelEditorFrm::SettingsShown()
{
    const QString text = UnshownSettingText();
    if (text.isEmpty())
        return true;
    AppMessageBox(text, windowTitle());
    return false;
}

// ---- Closing

void TModelEditorFrm::EXIT_ButtonClick() { close(); }

void TModelEditorFrm::CloseWithoutQuestion()
{
    m_noQuestion = true;
    close();
    m_noQuestion = false;
}

void TModelEditorFrm::closeEvent(QCloseEvent* e)
{
    if (!m_noQuestion && ShowMsgDlg(CloseQuestionText(), mtInformation, mbOKCancel) != mrOk) {
        e->ignore();
        return;
    }
    TransferCancel = 1; // a running transfer stops at its next cell
    m_closeConfirmed = true;
    QDialog::closeEvent(e);
    m_closeConfirmed = false;
}

QString TModelEditorFrm::CloseQuestionText() const { return MsgText[56] + ModelText() + MsgText[57]; }

void TModelEditorFrm::reject()
{
    // Escape and the window's own close go through the close question.
    if (m_closeConfirmed)
        QDialog::reject();
    else
        close();
}

// ---- The model's codec

void TModelEditorFrm::LoadSideDefaults(bool tx)
{
    m_codec.setDefaults(!tx);
    m_codec.setDefaults(tx);
    m_codec.unpack(tx);
}

bool TModelEditorFrm::SelectionIncomplete() { return m_codec.selectionIncomplete(); }
void TModelEditorFrm::PackSide(bool tx) { m_codec.pack(tx); }
void TModelEditorFrm::UnpackSide(bool tx) { m_codec.unpack(tx); }
bool TModelEditorFrm::LoadRomFile(const QString& fileName) { return m_codec.loadFile(fileName); }
bool TModelEditorFrm::SaveRomFile(const QString& fileName, QString* error) { return m_codec.saveFile(fileName, error); }

void TModelEditorFrm::LoadFileImage(bool tx, const TZ3hIniFile& file)
{
    if (tx) {
        // A file image the form cannot show leaves the editor's image as it was.
        if (m_codec.txUnpackError) {
            const QString problem = m_codec.txUnpackError(file.Buf24);
            if (!problem.isEmpty())
                throw ErrorMessage(problem);
        }
        *m_codec.txImage = file.Buf24;
    } else if (m_codec.rx93Image)
        *m_codec.rx93Image = file.Buf93;
    else
        *m_codec.rx24Image = file.Buf24;
    m_codec.unpack(tx);
}

// ---- Board sequences

TBoardModel TModelEditorFrm::BoardModel()
{
    TBoardModel m;
    m.modelCode = ModelCode();
    m.modelText = ModelText();
    m.txImage = m_codec.txImage;
    m.rx93Image = m_codec.rx93Image;
    m.rx24Image = m_codec.rx24Image;
    m.setDefaults = m_codec.setDefaults;
    m.unpack = [this](bool tx) { UnpackSide(tx); };
    m.pack = [this](bool tx) { PackSide(tx); };
    m.beginOperation = [this](TBoardOperation op) -> std::shared_ptr<void> {
        auto frame = std::make_shared<DeviceOperation>(this, op == TBoardOperation::Read ? ReadDataBtn : SendDataBtn);
        if (!frame->Started())
            return nullptr;
        return frame;
    };
    m.isTx = [this] { return IsTxFlag(); };
    m.isShowing = [this] { return isVisible(); };
    m.typeKind = [this] { return TypeKind(); };
    m.mode = [this] { return Mode(); };
    m.formEEID = [this] { return GetEEID_MEdit(); };
    m.bandIndex = [this] { return Band_Combo->currentIndex(); };
    m.serialText = [this] { return SN_MEdit1->text(); };
    return m;
}

TFirmwareGate TModelEditorFrm::CustomMode1TimeGate()
{
    return {QStringLiteral("[Advanced Mode1 Shutdown Time] Function"), 0x0424, [this](int kind, int mode) {
                return mode == 1 && Mode1_Shutdown_Cbx->currentIndex() == TTXMode1_ShutdownTimes::GetCustomIndex(kind);
            }};
}

bool TModelEditorFrm::ReadDataBtnClick() { return BoardReadDataBtnClick(BoardModel()); }
bool TModelEditorFrm::SendDataBtnClick() { return SettingsShown() && BoardSendDataBtnClick(BoardModel()); }
bool TModelEditorFrm::ReadTxRom() { return BoardReadTxRom(BoardModel()); }
bool TModelEditorFrm::ReadRxRom() { return BoardReadRxRom(BoardModel()); }
bool TModelEditorFrm::WriteTxRom() { return BoardWriteTxRom(BoardModel()); }
bool TModelEditorFrm::WriteRxRom() { return BoardWriteRxRom(BoardModel()); }
