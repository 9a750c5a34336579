/*
 * Builds and runs the pair dialog that edits two digits of a pushbutton function code, and holds
 * helpers shared by the function-code dialogs. RunBtnSetFrm2 makes the dialog in the global
 * BtnSetFrm2 for one modal run, lets its caller preset it (KeySetUnit1 does this through
 * BtnSetLoadFromCode) and, after OK only, lets it write back (BtnSetApplyToCode) before the dialog
 * is deleted. BtnSetDigitOf and BtnSetPositionOf convert between a list position plus interlock
 * state and the digit stored in the code. While the dialog is open, its click handlers keep the
 * two lists matched: ON goes with OFF, and Safe-ON with Safe-OFF. The interlock box switches both
 * lists between five and three items and restyles the TShape bars that frame it.
 */
#include "shell/BtnSetUnit2.h"

#include "device/text/DesignFont.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/lang/gnugettext_Packages.h"
#include "shell/controls/DialogKeyboard.h"
#include "shell/controls/ScreenFit.h"
#include "shell/controls/ElidingCaption.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyRadioGroup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

// The dialog of the running pair edit. TCodeDialogRun in RunBtnSetFrm2 sets it and clears it
// again, and BtnSetLoadFromCode and BtnSetApplyToCode return at once while it is nullptr.
TBtnSetFrm2* BtnSetFrm2 = nullptr;

namespace {
// Caption from the shared KeyFuncText table; the index must lie inside the table.
QString KF(int i) { return KeyFuncText.at(i); }

// Appended to Left_RGp1's OFF (item 3) or Safe-OFF (item 4) caption while that item is chosen;
// Left_RGp1Click puts the plain caption back when another item is chosen.
const QString kOffTrailer = QStringLiteral("  -----------------------------------");
const QString kSafeOffTrailer = QStringLiteral("  ------------------------------------");

} // namespace

// Example: interlock checked and position 1 give digit 5, and interlock clear and position 3 give
// 4. A position of -1 (no item chosen) or one past the list gives -1, which BtnSetApplyToCode
// skips.
int BtnSetDigitOf(bool interlock, int position)
{
    // Five positions without interlock and three with it, matching the five-item and three-item
    // lists that InterlockCbxClick builds.
    static const int clear[] = {0, 2, 3, 4, 7};
    static const int locked[] = {1, 5, 6};
    if (interlock)
        return position >= 0 && position < 3 ? locked[position] : -1;
    return position >= 0 && position < 5 ? clear[position] : -1;
}

// Inverse of BtnSetDigitOf: each digit it produces comes back as the same interlock and position,
// e.g. 6 gives interlock with position 2. Any other value, including -1 and hexadecimal 8 to F,
// falls to position 0 without interlock.
void BtnSetPositionOf(int digit, bool& interlock, int& position)
{
    switch (digit) {
    case 1: interlock = true; position = 0; break;
    case 5: interlock = true; position = 1; break;
    case 6: interlock = true; position = 2; break;
    case 0: interlock = false; position = 0; break;
    case 2: interlock = false; position = 1; break;
    case 3: interlock = false; position = 2; break;
    case 4: interlock = false; position = 3; break;
    case 7: interlock = false; position = 4; break;
    default: interlock = false; position = 0; break;
    }
}

// ---- TShape ----

TShape::TShape(Qt::Orientation o, QWidget* parent) : QWidget(parent), FOrientation(o) {}

// The geometry depends on the width, so Place runs before the repaint.
void TShape::SetPen(int width, bool solid, TColor color)
{
    FPenWidth = width;
    FPenSolid = solid;
    FPenColor = color;
    Place();
    update();
}

// Only the colour changes, so a repaint is enough and the geometry stays.
void TShape::SetBrushColor(TColor c)
{
    FBrushColor = c;
    update();
}

QColor TShape::ShownColor() const { return ToQColor(FPenSolid ? FPenColor : FBrushColor); }

// The bar keeps its centre line; its thickness follows the pen width.
void TShape::Place()
{
    // Example for Shape1, whose base is (252, 96, 127, 8) with centre row 99: width 1 gives a bar
    // at y 99 that is 1 high, and width 7 gives y 96, 7 high. qMax keeps a zero or negative width
    // at 1 pixel.
    const int t = qMax(1, FPenWidth);
    if (FOrientation == Qt::Horizontal)
        setGeometry(FBase.left(), FBase.center().y() - t / 2, FBase.width(), t);
    else
        setGeometry(FBase.center().x() - t / 2, FBase.top(), t, FBase.height());
}

// The widget's whole rectangle is the bar, so it is filled rather than stroked.
void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ShownColor());
}

// ---- TBtnSetFrm2 ----

TBtnSetFrm2::TBtnSetFrm2(QWidget* parent) : QDialog(parent)
{
    setObjectName("BtnSetFrm2");
    setWindowTitle("PushButton Function Setting");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(631, 302);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    // Each list gets a maroon caption above it. x is the left edge (6 for Left_RGp1, 379 for
    // Right_RGp1), which leaves the gap between the lists for the interlock box and its frame.
    auto makeList = [this](const char* name, const char* label, int x, TRadioGroup*& list, QLabel*& lab) {
        lab = new TElidingLabel(this);
        lab->setObjectName(QString(name) + "_Lab");
        lab->setText(label);
        lab->setFont(CodeDialogFont(font(), 19));
        SetTextColor(lab, clMaroon);
        lab->setGeometry(x + 4, 10, 240, 26);
        list = new TRadioGroup(this);
        list->setObjectName(name);
        list->setFont(CodeDialogFont(font(), 16));
        list->SetColor(clWhite);
        list->setGeometry(x, 40, 246, 205);
        list->SetWordWrap(true);
    };
    makeList("Left_RGp1", "PushButton  D", 6, Left_RGp1, Left_RGp1_Lab);
    makeList("Right_RGp1", "PushButton  U", 379, Right_RGp1, Right_RGp1_Lab);
    // English items until InterlockCbxClick replaces them from KeyFuncText. Items 3 and 4 are
    // ON/Safe-ON on the right and OFF/Safe-OFF on the left.
    Right_RGp1->SetItems({"Normal", "Toggle", "Toggle controlled by E-stop", "ON", "Safe-ON"});
    Left_RGp1->SetItems({"Normal", "Toggle", "Toggle controlled by E-stop", "OFF", "Safe-OFF"});

    InterlockCbx = new TCheckBox("InterLock", this);
    InterlockCbx->setObjectName("InterlockCbx");
    InterlockCbx->setFont(CodeDialogFont(font(), 19));
    InterlockCbx->SetFontColor(clGreen);
    InterlockCbx->setToolTip("select Interlock function");
    InterlockCbx->setGeometry(254, 124, 125, 28);
    InterlockCbx->SetWordWrap(true); // a long translation wraps inside the frame

    // Three bars frame the interlock box: one across the top at y 96 and one down each side at x
    // 252 and 371. FBase must be set before SetPen, because SetPen places each bar from it.
    Shape1 = new TShape(Qt::Horizontal, this);
    Shape1->FBase = QRect(252, 96, 127, 8);
    Shape2 = new TShape(Qt::Vertical, this);
    Shape2->FBase = QRect(252, 96, 8, 80);
    Shape3 = new TShape(Qt::Vertical, this);
    Shape3->FBase = QRect(371, 96, 8, 80);
    for (TShape* s : {Shape1, Shape2, Shape3})
        s->SetPen(1, true, clGray);
    Shape1->setObjectName("Shape1");
    Shape2->setObjectName("Shape2");
    Shape3->setObjectName("Shape3");
    InterlockCbx->raise();  // its caption is wider than the frame: drawn over the side lines

    MakeOkCancelButtons(this, OkBtn, QRect(392, 254, 106, 38), CancelBtn, QRect(511, 254, 106, 38));

    connect(InterlockCbx, &TCheckBox::Click, this, &TBtnSetFrm2::InterlockCbxClick);
    connect(Right_RGp1, &TRadioGroup::Click, this, &TBtnSetFrm2::Right_RGp1Click);
    connect(Left_RGp1, &TRadioGroup::Click, this, &TBtnSetFrm2::Left_RGp1Click);
    connect(OkBtn, &QPushButton::clicked, this, &TBtnSetFrm2::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TBtnSetFrm2::CancelBtnClick);
    NoDefaultButtons(this);
    // Starts false, so RunBtnSetFrm2 runs apply only after OkBtnClick has set it.
    BtnSet_result = false;
}

// Brush and pen get the same colour, so each bar shows it whether or not the pen is solid.
void TBtnSetFrm2::SetShapes(int width, bool solid, TColor color)
{
    for (TShape* s : {Shape1, Shape2, Shape3}) {
        s->SetBrushColor(color);
        s->SetPen(width, solid, color);
    }
}

// Runs after the box has toggled, so Checked() is the new state. Both lists are rebuilt and reset
// to position 0, because their old positions may not exist in the new list. Interlock clear gives
// five items including the ON/OFF pair; interlock checked gives only the three items that
// BtnSetDigitOf maps.
void TBtnSetFrm2::InterlockCbxClick()
{
    if (!InterlockCbx->Checked()) {
        Right_RGp1->SetItems({KF(19), KF(21), KF(22), KF(26), KF(24)});
        Left_RGp1->SetItems({KF(19), KF(21), KF(22), KF(27), KF(25)});
        Right_RGp1->SetItemIndex(0);
        Left_RGp1->SetItemIndex(0);
        Right_RGp1->setToolTip(KF(19));
        Left_RGp1->setToolTip(KF(19));
        // Thin white bars on the white window while interlock is clear; thick lime bars, with the
        // list colour changed as well, while it is on.
        SetShapes(1, true, clWhite);
        Right_RGp1->SetColor(clWhite);
        Left_RGp1->SetColor(clWhite);
    } else {
        Right_RGp1->SetItems({KF(19), KF(21), KF(22)});
        Left_RGp1->SetItems({KF(19), KF(21), KF(22)});
        Right_RGp1->SetItemIndex(0);
        Left_RGp1->SetItemIndex(0);
        Right_RGp1->setToolTip(KF(20));
        Left_RGp1->setToolTip(KF(20));
        SetShapes(7, false, clLime);
        Right_RGp1->SetColor(14745577);
        Left_RGp1->SetColor(14745577);
    }
}

namespace {
// Hint of positions 0 to 2, without and with interlock.
QString PlainHint(bool interlock, int p)
{
    // p must be 0 to 2; both callers check this first.
    static const int clear[] = {19, 21, 22};
    static const int locked[] = {20, 28, 23};
    return KF(interlock ? locked[p] : clear[p]);
}
} // namespace

// Items 3 and 4 are paired across the lists. Choosing ON (3) here moves Left_RGp1 to OFF (3), and
// Safe-ON (4) moves it to Safe-OFF (4). Going back to 0–2 moves a left list that stood at 3 or 4
// to 0. In this way ON and OFF are only ever chosen together.
void TBtnSetFrm2::Right_RGp1Click()
{
    const int p = Right_RGp1->ItemIndex();
    if (p >= 0 && p <= 2) {
        Right_RGp1->setToolTip(PlainHint(InterlockCbx->Checked(), p));
        if (Left_RGp1->ItemIndex() == 3 || Left_RGp1->ItemIndex() == 4)
            Left_RGp1->SetItemIndex(0);
    } else if (p == 3) {
        Left_RGp1->SetItemIndex(3);
        Right_RGp1->setToolTip(KF(26));
    } else if (p == 4) {
        Left_RGp1->SetItemIndex(4);
        Right_RGp1->setToolTip(KF(24));
    }
}

void TBtnSetFrm2::Left_RGp1Click()
{
    const int p = Left_RGp1->ItemIndex();
    if (p >= 0 && p <= 2) {
        Left_RGp1->setToolTip(PlainHint(InterlockCbx->Checked(), p));
        if (Right_RGp1->ItemIndex() == 3 || Right_RGp1->ItemIndex() == 4)
            Right_RGp1->SetItemIndex(0);
        // Only the five-item list has items 3 and 4. With interlock the list has three items, and
        // SetItem(3) would address an item that does not exist.
        if (Left_RGp1->Items().size() == 5) {
            Left_RGp1->SetItem(3, KF(27));
            Left_RGp1->SetItem(4, KF(25));
        }
    } else if (p == 3) {
        Right_RGp1->SetItemIndex(3);
        // The chosen caption gets its trailer and the other caption is reset, so at most one of
        // the two shows a trailer.
        Left_RGp1->SetItem(3, KF(27) + kOffTrailer);
        Left_RGp1->SetItem(4, KF(25));
        Left_RGp1->setToolTip(KF(27));
    } else if (p == 4) {
        Right_RGp1->SetItemIndex(4);
        Left_RGp1->SetItem(3, KF(27));
        Left_RGp1->SetItem(4, KF(25) + kSafeOffTrailer);
        Left_RGp1->setToolTip(KF(25));
    }
}

void TBtnSetFrm2::OkBtnClick()
{
    // RunBtnSetFrm2 reads this flag, not exec's return value, to decide whether to run apply.
    BtnSet_result = true;
    accept();
}

void TBtnSetFrm2::CancelBtnClick() { reject(); }

void RunBtnSetFrm2(QWidget* owner, const QString& okText, const QString& cancelText, const QString& num1str,
                   const QString& num2str, const std::function<void()>& load, const std::function<void()>& apply)
{
    // run owns the dialog for this call. It is deleted and BtnSetFrm2 cleared when run goes out of
    // scope, which is after apply, so apply can still read the choice.
    const TCodeDialogRun<TBtnSetFrm2> run(BtnSetFrm2, owner);
    BtnSetFrm2->OkBtn->setText(okText);
    BtnSetFrm2->CancelBtn->setText(cancelText);
    // Caption KF(12) followed by the pushbutton name, e.g. " U" as passed from KeySetUnit1.
    BtnSetFrm2->Right_RGp1_Lab->setText(KF(12) + num1str);
    BtnSetFrm2->Left_RGp1_Lab->setText(KF(12) + num2str);
    // load presets the lists and the interlock box before the dialog is fitted and shown.
    load();
    // Fits on the owner's screen, or on the primary screen when there is no owner; a null screen
    // skips the fitting.
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        FitDialogToScreen(BtnSetFrm2, {BtnSetFrm2->OkBtn, BtnSetFrm2->CancelBtn}, screen->availableGeometry());
    BtnSetFrm2->exec();
    // apply runs only after OK. Cancel or closing the dialog leaves BtnSet_result false.
    if (BtnSetFrm2->BtnSet_result)
        apply();
}

void BtnSetLoadFromCode(const QString& code, int num1, int num2)
{
    if (!BtnSetFrm2)
        return;
    // pos is 1-based. A pos of 0 or less, a pos past the end of the code, or a character that is
    // not a hexadecimal digit each end as -1. BtnSetPositionOf turns -1 into position 0 without
    // interlock. Example: code "150000" with num1 1 and num2 2 gives Right_RGp1 position 0 and
    // Left_RGp1 position 1, with interlock checked.
    auto preset = [&code](int pos, TRadioGroup* list) {
        bool ok = false;
        const int digit = pos >= 1 ? code.mid(pos - 1, 1).toInt(&ok, 16) : -1;
        bool interlock = false;
        int position = 0;
        BtnSetPositionOf(ok ? digit : -1, interlock, position);
        // One box serves both lists, so the second call, for Left_RGp1, decides the box's final
        // state.
        BtnSetFrm2->InterlockCbx->SetChecked(interlock);
        list->SetItemIndex(position);
    };
    preset(num1, BtnSetFrm2->Right_RGp1);
    preset(num2, BtnSetFrm2->Left_RGp1);
}

void BtnSetApplyToCode(QString& code, int num1, int num2)
{
    if (!BtnSetFrm2)
        return;
    const bool interlock = BtnSetFrm2->InterlockCbx->Checked();
    // Writes only a valid digit at a position inside the code, so the code never grows. Example:
    // with interlock clear, Right_RGp1 at position 3 and num1 1 turn "000000" into "400000".
    auto put = [&code](int pos, int digit) {
        if (digit >= 0 && pos >= 1 && pos <= code.size())
            code[pos - 1] = QChar(u'0' + digit);
    };
    put(num1, BtnSetDigitOf(interlock, BtnSetFrm2->Right_RGp1->ItemIndex()));
    put(num2, BtnSetDigitOf(interlock, BtnSetFrm2->Left_RGp1->ItemIndex()));
}

QFont CodeDialogFont(const QFont& base, int px, bool bold)
{
    // Uses the design font families at the given pixel size; the text is bold unless the caller
    // passes false.
    QFont f = WithDesignFamilies(base);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

void SetTextColor(QWidget* w, TColor c)
{
    // Only the window-text role changes; the widget's other colours stay as they were.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, ToQColor(c));
    w->setPalette(pal);
}

void MakeOkCancelButtons(QDialog* dialog, QPushButton*& ok, const QRect& okPlace, QPushButton*& cancel,
                         const QRect& cancelPlace)
{
    // Eliding buttons with the fixed object names OkBtn and CancelBtn; callers set the translated
    // captions afterwards.
    ok = new TElidingButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setGeometry(okPlace);
    cancel = new TElidingButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setGeometry(cancelPlace);
}

void TranslateCodeDialog(QDialog* dialog) { LanguagePack().DefaultToTranslateForm(dialog); }

void CentreOnScreen(QDialog* dialog, const QWidget* near, const QList<QWidget*>& buttons)
{
    // near may be null or have no screen; in either case the primary screen is used.
    const QScreen* screen = near ? near->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    FitAndCentreOnScreen(dialog, buttons, screen);
}
