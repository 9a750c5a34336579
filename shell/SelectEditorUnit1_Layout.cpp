// The main window's controls and the table of its model boxes.
#include "shell/SelectEditorUnit1.h"

#include "device/text/Colors.h"
#include "device/text/DesignFont.h"
#include "shell/StatusBarUnit.h"
#include "shell/controls/DialogKeyboard.h"
#include "shell/controls/EasyFormReSize.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Builds one coloured background panel: the default Plain shadow gives no frame, any other shadow
// gives a Panel frame drawn with that shadow. Auto-fill is needed for the palette's Window colour
// to be painted at all.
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
    // The index wraps by three, so row 4 gives 4 % 3 = 1, purple. The list delegate and the edit
    // part's palette both call this, so a chosen item keeps the colour it had in the list.
    return colors[index % 3];
}

// The language list: the selected item on pale yellow.
class TLangItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints each item itself instead of using the style's look: it fills the background and draws
    // the text top-left in the row's colour. An invalid index draws nothing.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!index.isValid() || index.row() < 0)
            return;
        // Saving and restoring keeps the pen and font set here from carrying over to the next item
        // the view paints.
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
        // Every item gets a fixed height of 30 whatever the font asks for, so the rows stay even.
        s.setHeight(30);
        return s;
    }
};

} // namespace

void TSelectEditorFrm::BuildControls()
{
    // Design-time heights from top to bottom. With DesignHeight 438 the bottom panel starts at 438
    // - 2*22 - 130 = 264. The selector panel starts at 67 + 87 = 154 and so is 110 high.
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
    // The caption stops 60 px short of the right edge, leaving room for CancelBtn at x = 887 - 54
    // = 833, 50 wide.
    TopPnlCaption->setGeometry(0, 0, DesignWidth - 60, topH);
    // Presses pass through the label to TopPnl, whose event filter is installed below with the
    // other panels.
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
        // A pointer to member, so one table entry both names the form field and lets the loop
        // store the new box in it.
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
    // Compile-time check over the table's rows; the build stops with the given message unless the
    // rows pass ModelRowCheck.
    static_assert(ModelRowCheck<FirstRowNotHeldOnce(boxes, [](const BoxDef& d) { return d.row; })>::Passes,
                  "one box for every model");
    for (const BoxDef& d : boxes) {
        const char* designed = ModelCatalog[size_t(d.row)].BoxCaption;
        auto* box = new TCheckBox(designed ? QString::fromUtf8(designed) : ModelPairText(d.row), SelAxx_Panel);
        box->setObjectName(QLatin1String(d.name));
        // The Tag holds the catalogue's ModelCode. Setlect_Zorla_chkbox marks the box whose Tag
        // equals the code it is given, and a click passes this Tag to it.
        box->setProperty("Tag", ModelCatalog[size_t(d.row)].ModelCode);
        box->setFont(PixelFont(19, true));
        box->SetFontColor(clNavy);
        box->setGeometry(d.x, d.y, 200, 35);
        box->SetWordWrap(true);
        // Click acts only when the box has the focus. The clicked connection covers a click that
        // left the box without focus, and it returns at once when the focus is there, so one click
        // selects once.
        box->SetKeepHeight(true); // the rows are close: a long caption is cut short, not grown into the next
        connect(box, &TCheckBox::Click, this, [this, box] { SelectZorlaFuncionButton(box); });
        connect(box, &QAbstractButton::clicked, this, [this, box] { ClickedWithoutFocus(box); });
        this->*d.box = box;
        // Indexed by catalogue row. GetSelectZorlaItem and Setlect_Zorla_chkbox use every entry
        // without a null test, so each row must get its box here.
        m_modelBoxes[size_t(d.row)] = box;
    }

    const int selectorTop = topH + selAxxH;
    const int bottomTop = DesignHeight - 2 * statusH - bottomH;
    Selector_Panel = MakePanel(this, "Selector_Panel", clCream);
    Selector_Panel->setGeometry(0, selectorTop, DesignWidth, bottomTop - selectorTop);
    Tx_chkbox = new TCheckBox(QStringLiteral("Transmitter editing display"), Selector_Panel);
    Tx_chkbox->setObjectName(QStringLiteral("Tx_chkbox"));
    // Select_TxRx_RdoBtnClick checks for the tags 100 and 200 to tell the transmitter side from
    // the receiver side.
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
    // One choice at the keyboard: one Tab stop, on the checked side; an arrow checks the other.
    ChoiceCheckBoxes({Tx_chkbox, Rx_chkbox});

    ButtomPanel = MakePanel(this, "ButtomPanel", 0xBBD8BF, QFrame::Sunken);
    ButtomPanel->setGeometry(0, bottomTop, DesignWidth, bottomH);
    LangCbx1 = new QComboBox(ButtomPanel);
    LangCbx1->setObjectName(QStringLiteral("LangCbx1"));
    LangCbx1->setGeometry(20, 47, 233, 36);
    LangCbx1->setFont(PixelFont(19, true, true));
    // The combo box is the delegate's parent, so the delegate is deleted with it.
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
        // An index of -1, an empty or cleared box, falls back to navy.
        setLangColors(ToQColor(index >= 0 ? LangItemColor(index) : clNavy));
    });
    LangCbx1->installEventFilter(this);
    // activated is sent only for a user's choice, not when code changes the current index, so
    // setting the index from code does not run LangCbx1Change.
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
    // With right-to-left layout the button draws its icon after the text.
    OKBtn->setLayoutDirection(Qt::RightToLeft); // glyph on the right
    OKBtn->setGeometry(650, 40, 200, 50);
    connect(OpenFileBtn, &QPushButton::clicked, this, &TSelectEditorFrm::OpenFileBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TSelectEditorFrm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSelectEditorFrm::CancelBtnClick);

    MsgStatusPanel = new TPanelStatusBar({350}, this);
    MsgStatusPanel->setObjectName(QStringLiteral("MsgStatusPanel"));
    // MsgStatusPanel takes the upper status strip, at y = 438 - 44 = 394. StatusCodeBar and
    // zDevInfoStatusBar share the lowest strip at y = 416.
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
    // It overlaps StatusCodeBar exactly, so it starts hidden.
    zDevInfoStatusBar->hide();

    // Any bare spot drags the window.
    for (QWidget* w : {static_cast<QWidget*>(TopPnl), static_cast<QWidget*>(SelAxx_Panel),
                       static_cast<QWidget*>(Selector_Panel), static_cast<QWidget*>(ButtomPanel)})
        w->installEventFilter(this);

    // Fonts are rescaled along with the form, kept between sizes 6 and 16.
    FormResizer1 = new TFormResizer(this);
    FormResizer1->setObjectName(QStringLiteral("FormResizer1"));
    FormResizer1->ResizeFonts = true;
    FormResizer1->MinFontSize = 6;
    FormResizer1->MaxFontSize = 16;
}
