// The main window is one form: its creation, its handlers and the status it shows stay in one unit,
// which keeps the form's name; the status monitor and the pushbutton dialogs live in units of their own.

#include "shell/SelectEditorUnit1.h"

#include "device/link/ApiUSB.h"
#include "device/text/Colors.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/DesignFont.h"
#include "device/text/CommFunit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/files/ProgramFolder.h"
#include "device/windows/PromptService.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/lang/gnugettext_Packages.h"
#include "shell/EditorFactory.h"
#include "shell/StatusBarUnit.h"
#include "shell/UsbStatusTimerUnit.h"
#include "shell/controls/EasyFormReSize.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWindow>

TSelectEditorFrm* SelectEditorFrm = nullptr;

namespace {

constexpr int DesignWidth = 887;
constexpr int DesignHeight = 438;

bool IsTxEEIDOf(int row, std::uint16_t eeid) { return ModelCatalog[size_t(row)].OwnsTxEEID(eeid); }

int RowOfTxEEID(std::uint16_t eeid)
{
    const TModelFacts* model = ModelOfTxEEID(eeid);
    return model ? model->Row : RowNone;
}

bool IsNoBoardEEID(std::uint16_t eeid) { return eeid == 0x0000 || eeid == 0xFFFF; }

// The model of the row has a receiver on a 93LC46 (no row: false).
bool HasRx93Receiver(int row) { return row >= 0 && row < RowCount && ModelCatalog[size_t(row)].RxStatus == StatusRx93; }

// The model whose receiver is on a 24LC04.
int Rx24ReceiverRow()
{
    for (const TModelFacts& m : ModelCatalog)
        if (m.RxStatus == StatusRx24)
            return m.Row;
    return RowNone;
}

std::function<void()>& TerminateHook()
{
    static std::function<void()> hook;
    return hook;
}

void Terminate()
{
    if (TerminateHook())
        TerminateHook()();
    else
        QCoreApplication::exit(0); // every event loop of the thread ends, modal ones included
}

QFrame* MakePanel(QWidget* parent, const char* name, TColor color, QFrame::Shadow shadow = QFrame::Plain)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    p->setFrameShape(shadow == QFrame::Plain ? QFrame::NoFrame : QFrame::Panel);
    p->setFrameShadow(shadow);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    p->setPalette(pal);
    return p;
}

QFont PixelFont(int px, bool bold, bool italic = false) { return DesignFont(px, bold, italic); }

// Language items are green, purple and blue by turns.
TColor LangItemColor(int index)
{
    static const TColor colors[3] = {clGreen, clPurple, clBlue};
    return colors[index % 3];
}

// The language list: the selected item on pale yellow.
class TLangItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!index.isValid() || index.row() < 0)
            return;
        painter->save();
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, ToQColor(0x99FFFF));
        else
            painter->fillRect(option.rect, option.palette.base());
        painter->setFont(option.font);
        painter->setPen(ToQColor(LangItemColor(index.row())));
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop, index.data().toString());
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(30);
        return s;
    }
};

// Enables the three selection panels again and clears StatusPollBusy when "next step" ends.
class TPanelsLock {
public:
    explicit TPanelsLock(std::initializer_list<QWidget*> panels) : m_panels(panels)
    {
        for (QWidget* p : m_panels)
            p->setEnabled(false);
        StatusPollBusy = false;
    }
    ~TPanelsLock()
    {
        for (QWidget* p : m_panels)
            p->setEnabled(true);
        StatusPollBusy = false;
    }
    TPanelsLock(const TPanelsLock&) = delete;
    TPanelsLock& operator=(const TPanelsLock&) = delete;

private:
    std::vector<QWidget*> m_panels;
};

// The main window hidden while an editor is shown, and shown again (and active) on every path.
class TMainHidden {
public:
    explicit TMainHidden(QWidget* w) : m_w(w) { m_w->hide(); }
    ~TMainHidden()
    {
        m_w->show();
        m_w->activateWindow();
    }
    TMainHidden(const TMainHidden&) = delete;
    TMainHidden& operator=(const TMainHidden&) = delete;

private:
    QWidget* m_w;
};

// The keyboard focus back on the pressed button when its handler ends, on every path (locking the
// panels or hiding the window took it away), once the button can take it.
class TFocusBack {
public:
    explicit TFocusBack(QWidget* pressed) : m_pressed(pressed) {}
    ~TFocusBack()
    {
        if (m_pressed && m_pressed->isVisible() && m_pressed->isEnabled())
            m_pressed->setFocus(Qt::OtherFocusReason);
    }
    TFocusBack(const TFocusBack&) = delete;
    TFocusBack& operator=(const TFocusBack&) = delete;

private:
    QPointer<QWidget> m_pressed;
};

} // namespace

void TSelectEditorFrm::TerminateApplication() { Terminate(); }

std::function<void()> TSelectEditorFrm::SetTerminateHookForTests(std::function<void()> hook)
{
    std::function<void()> old = std::move(TerminateHook());
    TerminateHook() = std::move(hook);
    return old;
}

TSelectEditorFrm::TSelectEditorFrm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SelectEditorFrm"));
    // No buttons in the title bar; the window has its own task-bar entry as a top-level window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(PixelFont(11, false));
    resize(DesignWidth, DesignHeight);
    setMinimumSize(640, 400);
    BuildControls();
    SelectEditorFrm = this;
    SetStatusMonitorWindow(this);
    FormCreate();
}

TSelectEditorFrm::~TSelectEditorFrm()
{
    if (SelectEditorFrm == this)
        SelectEditorFrm = nullptr;
    if (StatusMonitorWindow() == this)
        SetStatusMonitorWindow(nullptr);
}

void TSelectEditorFrm::BuildControls()
{
    const int statusH = 22;
    const int bottomH = 130;
    const int topH = 67;
    const int selAxxH = 87;

    TopPnl = MakePanel(this, "TopPnl", 0xCAD8BF);
    TopPnl->setGeometry(0, 0, DesignWidth, topH);
    TopPnlCaption = new QLabel(TopPnl);
    TopPnlCaption->setObjectName(QStringLiteral("TopPnlCaption"));
    TopPnlCaption->setFont(PixelFont(16, true));
    TopPnlCaption->setWordWrap(true); // a long translation wraps instead of running out
    TopPnlCaption->setGeometry(0, 0, DesignWidth - 60, topH);
    TopPnlCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    CancelBtn = new QPushButton(TopPnl);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setToolTip(QStringLiteral("Exit"));
    CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    CancelBtn->setIconSize(QSize(32, 32));
    CancelBtn->setGeometry(DesignWidth - 50 - 4, 6, 50, 55);

    SelAxx_Panel = MakePanel(this, "SelAxx_Panel", 0xBBD8BF);
    SelAxx_Panel->setGeometry(0, topH, DesignWidth, selAxxH);
    // The captions are the catalogue's (BoxCaption, or the pair text).
    struct BoxDef {
        TCheckBox* TSelectEditorFrm::*box;
        const char* name;
        int row;
        int x;
        int y;
    };
    static constexpr BoxDef boxes[] = {
        {&TSelectEditorFrm::SelZ304_chk, "SelZ304_chk", RowZorla304, 20, 6},
        {&TSelectEditorFrm::SelZ307_chk, "SelZ307_chk", RowZorla307, 240, 6},
        {&TSelectEditorFrm::SelZVanto_chk, "SelZVanto_chk", RowZorlaVanto, 460, 6},
        {&TSelectEditorFrm::SelZ1700_chk, "SelZ1700_chk", RowZorla1700, 680, 6},
        {&TSelectEditorFrm::SelZ308_chk, "SelZ308_chk", RowZorla308, 20, 46},
        {&TSelectEditorFrm::SelZ312_chk, "SelZ312_chk", RowZorla312, 240, 46},
        {&TSelectEditorFrm::SelKovra304_chk, "SelKovra304_chk", RowZKovra304, 460, 46},
    };
    static_assert(HoldsEveryRowOnce(boxes, [](const BoxDef& d) { return d.row; }), "one box for every model");
    for (const BoxDef& d : boxes) {
        const char* designed = ModelCatalog[size_t(d.row)].BoxCaption;
        auto* box = new TCheckBox(designed ? QString::fromUtf8(designed) : ModelPairText(d.row), SelAxx_Panel);
        box->setObjectName(QLatin1String(d.name));
        box->setProperty("Tag", ModelCatalog[size_t(d.row)].ModelCode);
        box->setFont(PixelFont(19, true));
        box->SetFontColor(clNavy);
        box->setGeometry(d.x, d.y, 200, 35);
        box->SetWordWrap(true);
        connect(box, &TCheckBox::Click, this, [this, box] { SelectZorlaFuncionButton(box); });
        connect(box, &QAbstractButton::clicked, this, [this, box] { ClickedWithoutFocus(box); });
        this->*d.box = box;
        m_modelBoxes[size_t(d.row)] = box;
    }

    const int selectorTop = topH + selAxxH;
    const int bottomTop = DesignHeight - 2 * statusH - bottomH;
    Selector_Panel = MakePanel(this, "Selector_Panel", clCream);
    Selector_Panel->setGeometry(0, selectorTop, DesignWidth, bottomTop - selectorTop);
    Tx_chkbox = new TCheckBox(QStringLiteral("Transmitter editing display"), Selector_Panel);
    Tx_chkbox->setObjectName(QStringLiteral("Tx_chkbox"));
    Tx_chkbox->setProperty("Tag", 100);
    Tx_chkbox->setGeometry(40, 14, 380, 36);
    Tx_chkbox->SetFontColor(clMaroon);
    Rx_chkbox = new TCheckBox(QStringLiteral("Receiver editing display"), Selector_Panel);
    Rx_chkbox->setObjectName(QStringLiteral("Rx_chkbox"));
    Rx_chkbox->setProperty("Tag", 200);
    Rx_chkbox->setGeometry(460, 14, 380, 36);
    Rx_chkbox->SetFontColor(clNavy);
    for (TCheckBox* side : {Tx_chkbox, Rx_chkbox}) {
        side->setFont(PixelFont(19, true));
        side->SetWordWrap(true); // a long translation goes on a second line
        connect(side, &TCheckBox::Click, this, [this, side] { Select_TxRx_RdoBtnClick(side); });
        connect(side, &QAbstractButton::clicked, this, [this, side] { ClickedWithoutFocus(side); });
    }

    ButtomPanel = MakePanel(this, "ButtomPanel", 0xBBD8BF, QFrame::Sunken);
    ButtomPanel->setGeometry(0, bottomTop, DesignWidth, bottomH);
    LangCbx1 = new QComboBox(ButtomPanel);
    LangCbx1->setObjectName(QStringLiteral("LangCbx1"));
    LangCbx1->setGeometry(20, 47, 233, 36);
    LangCbx1->setFont(PixelFont(19, true, true));
    LangCbx1->setItemDelegate(new TLangItemDelegate(LangCbx1));
    // The edit part shows the chosen item in its own colour on white; disabled, the style's
    // disabled colours show it greyed.
    const auto setLangColors = [this](const QColor& text) {
        QPalette pal = LangCbx1->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Base, Qt::white);
            pal.setColor(group, QPalette::Button, Qt::white);
            pal.setColor(group, QPalette::Text, text);
            pal.setColor(group, QPalette::ButtonText, text);
        }
        LangCbx1->setPalette(pal);
    };
    setLangColors(ToQColor(clNavy));
    connect(LangCbx1, &QComboBox::currentIndexChanged, this, [setLangColors](int index) {
        setLangColors(ToQColor(index >= 0 ? LangItemColor(index) : clNavy));
    });
    LangCbx1->installEventFilter(this);
    connect(LangCbx1, &QComboBox::activated, this, [this](int) { LangCbx1Change(); });

    OpenFileBtn = new TElidingButton(QStringLiteral("Open File"), ButtomPanel);
    OpenFileBtn->setObjectName(QStringLiteral("OpenFileBtn"));
    OpenFileBtn->setFont(PixelFont(16, true));
    OpenFileBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    OpenFileBtn->setGeometry(420, 40, 190, 50);
    OKBtn = new TElidingButton(QStringLiteral("next step"), ButtomPanel);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setFont(PixelFont(16, true));
    OKBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    OKBtn->setLayoutDirection(Qt::RightToLeft); // glyph on the right
    OKBtn->setGeometry(650, 40, 200, 50);
    connect(OpenFileBtn, &QPushButton::clicked, this, &TSelectEditorFrm::OpenFileBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TSelectEditorFrm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSelectEditorFrm::CancelBtnClick);

    MsgStatusPanel = new TPanelStatusBar({350}, this);
    MsgStatusPanel->setObjectName(QStringLiteral("MsgStatusPanel"));
    MsgStatusPanel->setGeometry(0, DesignHeight - 2 * statusH, DesignWidth, statusH);
    StatusCodeBar = new TPanelStatusBar({250, 50, 50, 50, 50, 80}, this);
    StatusCodeBar->setObjectName(QStringLiteral("StatusCodeBar"));
    StatusCodeBar->setGeometry(0, DesignHeight - statusH, DesignWidth, statusH);
    {
        QPalette pal = StatusCodeBar->palette();
        pal.setColor(QPalette::Window, ToQColor(clMoneyGreen));
        StatusCodeBar->setPalette(pal);
    }
    zDevInfoStatusBar = new TPanelStatusBar({300}, this);
    zDevInfoStatusBar->setObjectName(QStringLiteral("zDevInfoStatusBar"));
    zDevInfoStatusBar->setGeometry(0, DesignHeight - statusH, DesignWidth, statusH);
    zDevInfoStatusBar->hide();

    // Any bare spot drags the window.
    for (QWidget* w : {static_cast<QWidget*>(TopPnl), static_cast<QWidget*>(SelAxx_Panel),
                       static_cast<QWidget*>(Selector_Panel), static_cast<QWidget*>(ButtomPanel)})
        w->installEventFilter(this);

    FormResizer1 = new TFormResizer(this);
    FormResizer1->setObjectName(QStringLiteral("FormResizer1"));
    FormResizer1->ResizeFonts = true;
    FormResizer1->MinFontSize = 6;
    FormResizer1->MaxFontSize = 16;
}

void TSelectEditorFrm::FormCreate()
{
    // 1. Boxed check boxes; the side boxes with a round orange mark on a teal frame.
    for (TCheckBox* box : m_modelBoxes)
        box->SetCustomerStyle(1);
    for (TCheckBox* side : {Tx_chkbox, Rx_chkbox}) {
        side->SetCustomerStyle(1);
        side->SetIsCircular(true);
        side->SetBox_ON_Color(0x0066FF);
        side->SetBoxLine_ON_Color(clTeal);
    }
    // 2.
    Setlect_Zorla_chkbox(ModelCatalog[RowZorla308].ModelCode);
    Setlect_RxTx_chkbox(true);
    // 3. Fitting to the screen comes after the resizer has recorded the design layout (step 10).
    // 4.
    StatusPollBusy = false;
    // 5.
    for (const TModelFacts& m : ModelCatalog) {
        if (m.BoxCaption)
            continue;
        m_modelBoxes[m.Row]->SetCaption(ModelPairText(m.Row));
        m_modelBoxes[m.Row]->setToolTip(ModelPairText(m.Row));
    }
    for (TCheckBox* box : m_modelBoxes) {
        box->setVisible(true);
        box->setEnabled(true);
    }
    // 6. No board known yet. A board the monitor identified before this window existed (ticks run
    // during the start-up warning) is identified again on the next tick.
    ConnectedEEID = 0xFFFF;
    BoardAttachCount = 0;
    // 7. Language box.
    LangCbx1->setEnabled(false);
    TLanguagePack& lang = LanguagePack();
    QStringList names;
    lang.Get_LanguageNames(names);
    LangCbx1->clear();
    LangCbx1->addItems(names);
    if (lang.HasLangLocaleDir()) {
        try {
            LangCbx1->setCurrentIndex(lang.Get_LangIdx_By_LangIni());
            lang.Change_Language_By_LangIni();
            lang.TranslateForm(this);
            LangCbx1->setCurrentIndex(lang.GetLangIndex());
        } catch (...) {
            LangCbx1->setEnabled(true);
            throw;
        }
        LangCbx1->setEnabled(true);
    } else {
        lang.EnglishToTranslateForm(this);
        LangCbx1->setCurrentIndex(0);
    }
    // 8.
    FillDefaultMessages();
    // 9.
    UpdateCaption();
    // 10.
    FormResizer1->InitializeForm();
    FitToScreen();
}

void TSelectEditorFrm::FitToScreen()
{
    // Not wider than the screen, not taller than the screen less 30 pixels; centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        if (width() > avail.width())
            resize(avail.width(), height());
        if (height() > avail.height() - 30)
            resize(width(), avail.height() - 30);
        move(avail.center() - rect().center());
    }
}

void TSelectEditorFrm::UpdateCaption()
{
    const QString caption = SeriesText + QStringLiteral(" ") + MsgText[149] + ProgramVersionText;
    setWindowTitle(caption);
    TopPnlCaption->setText(QStringLiteral("  ") + caption);
}

TCheckBox* TSelectEditorFrm::ModelBox(int row) const
{
    return row >= 0 && row < RowCount ? m_modelBoxes[row] : nullptr;
}

void TSelectEditorFrm::Setlect_Zorla_chkbox(std::uint16_t aMyTag)
{
    for (TCheckBox* box : m_modelBoxes) {
        const bool mine = box->property("Tag").toInt() == aMyTag;
        box->SetChecked(mine);
        box->SetFontColor(mine ? clRed : clNavy);
    }
    const TModelFacts* model = ModelOfCode(aMyTag);
    if (model && !model->HasReceiver()) {
        Setlect_RxTx_chkbox(true);
        Rx_chkbox->hide();
    } else {
        Rx_chkbox->show();
    }
}

void TSelectEditorFrm::Setlect_RxTx_chkbox(bool aIsTx)
{
    Tx_chkbox->SetChecked(aIsTx);
    Rx_chkbox->SetChecked(!aIsTx);
    Tx_chkbox->SetFontColor(aIsTx ? clMaroon : clNavy);
    Rx_chkbox->SetFontColor(aIsTx ? clNavy : clMaroon);
}

int TSelectEditorFrm::GetSelectZorlaItem() const
{
    // Tested in the order of the form: 304, 307, 308, 312, Vanto, Kovra 304, 1700.
    static constexpr int order[] = {RowZorla304,   RowZorla307,  RowZorla308, RowZorla312,
                                    RowZorlaVanto, RowZKovra304, RowZorla1700};
    static_assert(HoldsEveryRowOnce(order, [](int row) { return row; }));
    for (int row : order)
        if (m_modelBoxes[row]->Checked())
            return row;
    return RowNone;
}

void TSelectEditorFrm::SetSelectZorlaItem(std::uint8_t aSlectNum)
{
    if (m_autoSelectBusy)
        return;
    int row = RowNone;
    bool isTx = true;
    if (!SelectionToRow(aSlectNum, row, isTx))
        return;
    Setlect_Zorla_chkbox(ModelCatalog[size_t(row)].ModelCode);
    Setlect_RxTx_chkbox(isTx);
}

void TSelectEditorFrm::AutoSelectZorlaItem(std::uint16_t aEEID, std::uint8_t aStatus)
{
    struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(m_autoSelectBusy);
    if (AutoSelectDone || !isVisible())
        return;

    const auto selectRow = [this](int row) { Setlect_Zorla_chkbox(ModelCatalog[size_t(row)].ModelCode); };
    const int txRow = RowOfTxEEID(aEEID);
    if (txRow != RowNone) {
        if (aStatus == StatusTx24) {
            AutoSelectDone = true;
            selectRow(txRow);
            Setlect_RxTx_chkbox(true);
        }
        return;
    }
    if (aEEID == ReceiverEEID) {
        if (aStatus == StatusRx24) {
            AutoSelectDone = true;
            selectRow(Rx24ReceiverRow());
            Setlect_RxTx_chkbox(false);
        } else if (aStatus == StatusRx93) {
            AutoSelectDone = true;
            // A model with a 93LC46 receiver stays; the Kovra 304 gives way to the 304.
            const int row = GetSelectZorlaItem();
            if (row == RowZKovra304)
                selectRow(RowZorla304);
            else if (!HasRx93Receiver(row))
                selectRow(RowZorla308);
            Setlect_RxTx_chkbox(false);
        }
        return;
    }
    // Unknown, blank or unreadable board: follow the side only.
    const int side = aStatus & StatusSideMask;
    if (side == StatusTx24) {
        AutoSelectDone = true;
        Setlect_RxTx_chkbox(true);
    } else if (side == StatusRx24) {
        AutoSelectDone = true;
        if (!Rx_chkbox->isHidden())
            Setlect_RxTx_chkbox(false);
        const int chip = aStatus & StatusChipMask;
        const int row = GetSelectZorlaItem();
        if (chip == StatusRx24)
            selectRow(Rx24ReceiverRow());
        else if (chip == StatusRx93 && row != RowNone && !HasRx93Receiver(row))
            selectRow(RowZorla308);
    }
}

void TSelectEditorFrm::SelectZorlaFuncionButton(TCheckBox* sender, bool clicked)
{
    if (m_autoSelectBusy || !sender || !(clicked || sender->hasFocus()) || !sender->isEnabled())
        return;
    Setlect_Zorla_chkbox(sender->property("Tag").toInt());
}

void TSelectEditorFrm::ClickedWithoutFocus(TCheckBox* sender)
{
    // A click on a window that is not yet active toggles the box without giving it the focus, so
    // the click handler took it for a change by code: the user's choice is made here instead.
    if (sender->hasFocus())
        return;
    if (sender == Tx_chkbox || sender == Rx_chkbox)
        Select_TxRx_RdoBtnClick(sender, true);
    else
        SelectZorlaFuncionButton(sender, true);
}

void TSelectEditorFrm::Select_TxRx_RdoBtnClick(TCheckBox* sender, bool clicked)
{
    if (m_autoSelectBusy || !sender || !(clicked || sender->hasFocus()) || sender->isHidden())
        return;
    const int tag = sender->property("Tag").toInt();
    if (tag == 100)
        Setlect_RxTx_chkbox(true);
    else if (tag == 200)
        Setlect_RxTx_chkbox(false);
}

void TSelectEditorFrm::SetEditorCaptions(int row)
{
    // The editors of the models with a receiver show these; the others keep their own.
    if (row < 0 || row >= RowCount || !ModelCatalog[size_t(row)].HasReceiver())
        return;
    TxEditorCaption = ModelPairText(row) + QStringLiteral("  ") + Tx_chkbox->Caption();
    RxEditorCaption = ModelPairText(row) + QStringLiteral("  ") + Rx_chkbox->Caption();
}

void TSelectEditorFrm::OKBtnClick()
{
    const TFocusBack focusBack(OKBtn);
    TPanelsLock lock({ButtomPanel, Selector_Panel, SelAxx_Panel});
    const int row = GetSelectZorlaItem();
    if (row == RowNone)
        return;
    SetEditorCaptions(row);
    const TModelFacts& model = ModelCatalog[size_t(row)];
    int number = 0;
    if (!model.HasReceiver())
        number = model.TxSelectNum;
    else if (Rx_chkbox->Checked())
        number = model.RxSelectNum;
    else if (Tx_chkbox->Checked())
        number = model.TxSelectNum;
    if (number == 0)
        return;
    OpenEditor(row, number);
}

void TSelectEditorFrm::ShowEditorModal(IModelEditor& editor)
{
    editor.ShowFirstPage();
    QDialog* form = editor.Form();
    form->raise();
    TMainHidden hidden(this);
    form->exec();
}

bool TSelectEditorFrm::OfferRead(IModelEditor& editor, const QString& question)
{
    if (ShowMsgDlg(question, mtInformation, mbOKCancel) != mrOk)
        return false;
    // Only a read that completed shows the editor; a progress value left from an earlier transfer
    // counts for nothing.
    return editor.ReadDataBtnClick();
}

void TSelectEditorFrm::OpenEditor(int row, int aSlectNum)
{
    if (row < 0 || row >= RowCount)
        return;
    const TModelFacts& model = ModelCatalog[size_t(row)];
    const bool isTx = aSlectNum == model.TxSelectNum;
    if (!isTx && (!model.HasReceiver() || aSlectNum != model.RxSelectNum))
        return; // a receiver number of a transmitter-only model opens nothing

    std::unique_ptr<IModelEditor> editor = CreateModelEditor(row);
    if (!editor)
        return; // every model row has an editor once the program has registered them
    TOpenEditorScope open(editor.get());
    editor->TxRx_is_Change(isTx);

    const QString pair = ModelPairText(row);
    const std::uint16_t eeid = ConnectedEEID;
    if (isTx) {
        if (IsTxEEIDOf(row, eeid)) {
            if (OfferRead(*editor, MsgText[104] + pair + MsgText[105]))
                ShowEditorModal(*editor);
        } else if (IsNoBoardEEID(eeid)) {
            ShowEditorModal(*editor);
        } else {
            ShowErrMsg(QString(), Translate(QStringLiteral("EEPROM ID check unmatch~")), ErrorTicks);
        }
    } else {
        if (eeid == ReceiverEEID) {
            if (LastBoardStatus == model.RxStatus && OfferRead(*editor, MsgText[115] + pair + MsgText[116]))
                ShowEditorModal(*editor);
        } else if (IsNoBoardEEID(eeid)) {
            ShowEditorModal(*editor);
        } else {
            ShowErrMsg(QString(), Translate(QStringLiteral("EEPROM ID check unmatch~")), ErrorTicks);
        }
    }
}

void TSelectEditorFrm::OpenFileBtnClick()
{
    const TFocusBack focusBack(OpenFileBtn);
    FileDialogRequest request;
    request.folder = ProgramFolder();
    request.filter = QStringLiteral("Ini Files|*.ini");
    request.defaultExt = QStringLiteral("ini");
    const QString fileName = PromptOpenFile(request);
    if (fileName.isEmpty())
        return;

    TZ3hIniFile& reader = Z3hIniFile;
    if (!reader.Load4file(fileName)) {
        // A cell value that does not fit its cell refuses the whole file and is reported; any
        // other file the reader does not take is ignored.
        if (reader.CellTooLarge)
            Prompts().ErrorBox(QStringLiteral("FileName:") + fileName + QStringLiteral("\r\n") + reader.ErrMsg);
        return;
    }

    const int number = reader.GetSlectNum();
    ConnectedEEID = reader.EEID;
    const bool known = number >= 3 && number <= 14;
    const bool accepted = known && reader.Check_EEID();
    // The file's EEID stood for the board only for the checks: from here on the status texts
    // describe the board on the programmer again, identified afresh.
    ForgetAttachedBoard();
    if (!known)
        return;
    SetSelectZorlaItem(std::uint8_t(number));
    SetEditorCaptions(reader.GetSelectorsSelAxx());
    if (accepted)
        Set_To_ZorlaForm(number);
    else
        ShowErrMsg(QStringLiteral("Open Files... "),
                   QStringLiteral("FileName:") + fileName + QStringLiteral("\r\n") +
                       Format(QStringLiteral("EEID %4.4x Error! "), {reader.EEID}),
                   999);
}

void TSelectEditorFrm::Set_To_ZorlaForm(int aSlectNum)
{
    if (aSlectNum < 3 || aSlectNum > 14)
        return;
    const TZ3hIniFile& reader = Z3hIniFile;
    const int row = reader.GetSelectorsSelAxx();
    int numberRow = RowNone;
    bool isTx = true;
    if (row < 0 || row >= RowCount || !SelectionToRow(aSlectNum, numberRow, isTx) || numberRow != row)
        return;
    std::unique_ptr<IModelEditor> editor = CreateModelEditor(row);
    if (!editor)
        return; // every model row has an editor once the program has registered them
    TOpenEditorScope open(editor.get());
    editor->TxRx_is_Change(isTx);
    editor->LoadFileImage(isTx, reader);
    ShowEditorModal(*editor);
}

void TSelectEditorFrm::CancelBtnClick()
{
    if (ConfirmOkCancel(MsgText[56] + QStringLiteral(" ") + SeriesText + QStringLiteral(" ") + MsgText[149] +
                        QStringLiteral(" ?"))) {
        EnableStatusMonitor(0);
        m_closing = true;
        Terminate();
    }
}

void TSelectEditorFrm::LangCbx1Change()
{
    if (!LangCbx1->isEnabled())
        return;
    struct Reenable {
        QWidget* w;
        ~Reenable() { w->setEnabled(true); }
    } reenable {LangCbx1};
    LangCbx1->setEnabled(false);
    const int index = LangCbx1->currentIndex();
    if (index < 0)
        return;
    TLanguagePack& lang = LanguagePack();
    lang.Set_LangIdx_By_LangIni(index);
    lang.Change_Language_By_LangIni();
    lang.ReTranslateForm(this);
    LangCbx1->setCurrentIndex(lang.GetLangIndex());
    FillDefaultMessages();
    UpdateCaption();
}

void TSelectEditorFrm::ActivateFromOtherCopy()
{
    QWidget* target = QApplication::activeModalWidget();
    if (!target && OpenModelEditor())
        target = OpenModelEditor()->Form();
    if (!target)
        target = this;
    if (target->isMinimized())
        target->showNormal();
    else
        target->raise();
    target->activateWindow();
}

void TSelectEditorFrm::CloseFromOtherCopy()
{
    TransferCancel = 1; // a running transfer stops at its next cell
    if (IModelEditor* editor = OpenModelEditor())
        editor->CloseWithoutQuestion();
    close();
}

void TSelectEditorFrm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    AutoSelectDone = false;
}

void TSelectEditorFrm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (FormResizer1)
        FormResizer1->ResizeAll();
}

void TSelectEditorFrm::closeEvent(QCloseEvent* e)
{
    // Any close of the main window ends the application without asking.
    e->accept();
    if (!m_closing) {
        m_closing = true;
        Terminate();
    }
}

bool TSelectEditorFrm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == LangCbx1 && e->type() == QEvent::KeyPress) {
        // Typed characters never pick a language.
        if (!static_cast<QKeyEvent*>(e)->text().isEmpty())
            return true;
    }
    if (e->type() == QEvent::MouseButtonPress && watched != LangCbx1 &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (QWindow* handle = windowHandle()) {
            handle->startSystemMove();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}
