/*
 * Edits a pushbutton function code of a handset receiver: one digit per pushbutton, stored at the
 * position of the pushbutton's number, six characters long (four for the 304, padded to six while
 * editing). KeySetEditFunctionCode puts the code into the hidden KeyBtnMedt, labels each
 * pushbutton from its digit through BtnImgSet, shows the model's handset picture and runs the
 * dialog modally. Each "SET" button opens BtnSetUnit2's pair dialog for two pushbuttons, presets
 * it from the code, and writes its choice back to the code and the labels. The globals
 * CurrentKeyBtn and PairKeyBtn carry the pushbutton numbers between these calls.
 */
#include "shell/KeySetUnit1.h"

#include "device/board/ModelCatalog.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/lang/gnugettext_Packages.h"
#include "device/text/Format.h"
#include "shell/BtnSetUnit2.h"
#include "shell/controls/DialogKeyboard.h"
#include "shell/controls/ElidingCaption.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyGdipCanvasUnit.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

// Global slot for TCodeDialogRun; the dialog exists only while KeySetEditFunctionCode runs.
TKeySetFrm1* KeySetFrm1 = nullptr;
// The pushbutton (1 to 6) that BtnImgSet labels; during a SET run it is the odd pushbutton of the
// pair, and PairKeyBtn is its partner.
int CurrentKeyBtn = 0;
int PairKeyBtn = 0;
// Model of the running edit; Switch_CbxClick reads it to pick the pictures.
int KeySetModelNumber = 0;

namespace {
QString KF(int i) { return KeyFuncText.at(i); }

// The pushbutton pictures of each model whose receiver the dialog edits: crossed and straight
// (0: the model has no straight layout). Another model shows the 308's.
struct TKeyPictures {
    TModelRow row;
    int cross;
    int straight;
};
// The picture codes are the cases of ShowKeyPicture. The 304 has 0 for straight, so
// Switch_CbxClick does nothing for it.
constexpr TKeyPictures KeyPictures[] = {{RowZorla304, 3040, 0}, {RowZorla307, 3073, 3074}, {RowZorla308, 3081, 3082}};

// Matches by the catalogue's model code, not by row. Returns nullptr for a model not in the table;
// KeySetEditFunctionCode then falls back to the 308's entry.
const TKeyPictures* PicturesOf(int modelNumber)
{
    for (const TKeyPictures& p : KeyPictures)
        if (ModelCatalog[p.row].ModelCode == modelNumber)
            return &p;
    return nullptr;
}

// Hidden until ShowKeyPicture shows it; the pixmap is made at the label's size.
QLabel* Picture(QWidget* parent, const char* name, const char* res, QRect g)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(g);
    l->setPixmap(ShellPicture(res, g.size()));
    l->hide();
    return l;
}

// The pushbutton letters take the room up to the next column; a longer translation is cut short.
constexpr int LetterWidth = 86;

// Positions (left, top) of the labels per pushbutton: letter, line 1, line 3.
struct LabelPos {
    QPoint lab, l1, l3;
};
// Where a handset layout puts the letters and function lines of pushbuttons 1..6 ([0] unused), the
// pair labels (word-wrapped or not), the two "Aux" letters and the pairs' "SET" buttons.
struct KeyLayout {
    LabelPos buttons[7];
    QPoint ud, ew, ns;
    bool wrapPairs;
    QPoint aux7, aux8;
    QPoint set12, set34, set56;
};
// Crossed layout: the odd pushbuttons U, E and N sit in the right column at x 438 and the even
// ones at x 314, one pair in each of the rows 50, 172 and 292.
const KeyLayout kCross = {.buttons = {{},
                                      {{438, 50}, {400, 76}, {400, 98}},
                                      {{314, 50}, {278, 76}, {278, 98}},
                                      {{438, 172}, {400, 198}, {400, 220}},
                                      {{314, 172}, {278, 198}, {278, 220}},
                                      {{438, 292}, {400, 318}, {400, 340}},
                                      {{314, 292}, {278, 318}, {278, 340}}},
                          .ud = {340, 124}, .ew = {340, 246}, .ns = {340, 368},
                          .wrapPairs = false,
                          .aux7 = {416, 420}, .aux8 = {290, 420},
                          .set12 = {562, 98}, .set34 = {562, 222}, .set56 = {562, 342}};
// Straight layout: pushbuttons 1 to 4 go down the right column and 5 and 6 sit in the left column.
// The pair labels are word-wrapped, and the SET buttons move beside their pairs.
const KeyLayout kStraight = {.buttons = {{},
                                         {{438, 50}, {400, 76}, {400, 98}},
                                         {{438, 172}, {400, 198}, {400, 220}},
                                         {{438, 292}, {400, 318}, {400, 340}},
                                         {{438, 420}, {400, 446}, {400, 478}},
                                         {{314, 50}, {278, 76}, {278, 98}},
                                         {{314, 172}, {278, 198}, {278, 220}}},
                             .ud = {390, 150}, .ew = {390, 394}, .ns = {282, 150},
                             .wrapPairs = true,
                             .aux7 = {290, 292}, .aux8 = {290, 420},
                             .set12 = {496, 132}, .set34 = {496, 376}, .set56 = {198, 132}};
} // namespace

// Only ASCII '0' to '9' count: '7' gives 7, while 'A' or a space gives -1, which BtnImgSet shows
// as two empty lines.
int KeyDigitOf(QChar c) { return IsAsciiDigit(c) ? c.unicode() - u'0' : -1; }

TKeySetFrm1::TKeySetFrm1(QWidget* parent) : QDialog(parent)
{
    setObjectName("KeySetFrm1");
    setWindowTitle("PushButton Function Setting");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(672, 602);

    // Only the keypad picture is shown at first; the handset pictures wait for ShowKeyPicture.
    KeyBtnPic = Picture(this, "KeyBtnPic", ":/shell/keypad.svg", QRect(256, 30, 392, 480));
    KeyBtnPic->show();
    Zorla304Img = Picture(this, "Zorla304Img", ":/shell/handset304.svg", QRect(20, 20, 210, 270));
    Zorla307Img_3 = Picture(this, "Zorla307Img_3", ":/shell/handset307_cross.svg", QRect(20, 20, 210, 400));
    Zorla307Img_4 = Picture(this, "Zorla307Img_4", ":/shell/handset307_straight.svg", QRect(20, 20, 210, 400));
    Zorla308Img_1 = Picture(this, "Zorla308Img_1", ":/shell/handset308_cross.svg", QRect(20, 20, 210, 400));
    Zorla308Img_2 = Picture(this, "Zorla308Img_2", ":/shell/handset308_straight.svg", QRect(20, 20, 210, 400));
    ZorlaLab = new QLabel(this);
    ZorlaLab->setObjectName("ZorlaLab");
    ZorlaLab->setFont(CodeDialogFont(font(), 16));
    SetTextColor(ZorlaLab, clNavy);
    ZorlaLab->setGeometry(46, 428, 200, 24);

    // Index 0 is unused, so Btn_Lab[n] belongs to pushbutton n. Entries 7 and 8 are the two Aux
    // letters, which have no function lines.
    static const char* letters[] = {"", "U", "D", "E", "W", "N", "S", "Aux", "Aux"};
    for (int n = 1; n <= 8; ++n) {
        auto* l = new TElidingLabel(letters[n], this);
        l->setObjectName(QString("Btn_Lab%1").arg(n));
        l->setFont(CodeDialogFont(font(), 19));
        SetTextColor(l, clNavy);
        l->resize(LetterWidth, 24);
        Btn_Lab[n] = l;
    }
    for (int n = 1; n <= 6; ++n) {
        for (int line : {1, 3}) {
            auto* l = new TElidingLabel(this);
            l->setObjectName(QString("Btn%1_BLab%2").arg(n).arg(line));
            l->setFont(CodeDialogFont(font(), 13));
            SetTextColor(l, clNavy);
            l->resize(96, 18);
            (line == 1 ? Btn_BLab1 : Btn_BLab3)[n] = l;
        }
    }
    auto interlock = [this](const char* name, const char* hint) {
        auto* l = new TElidingLabel(this);
        l->setObjectName(name);
        l->setFont(CodeDialogFont(font(), 16));
        SetTextColor(l, clRed);
        l->setAlignment(Qt::AlignCenter);
        l->resize(102, 20);
        // The English hint is kept so that SetInterlockLabel can translate it when it shows it.
        // The white palette is visible only after that call turns background filling on.
        l->setProperty("hintText", QString(hint));
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, Qt::white);
        l->setPalette(pal);
        return l;
    };
    Btns_UD = interlock("Btns_UD", "U + D Interlock");
    Btns_EW = interlock("Btns_EW", "E + W Interlock");
    Btns_NS = interlock("Btns_NS", "N + S Interlock");

    auto setBtn = [this](const char* name, const char* hint) {
        auto* b = new TElidingButton("SET", this);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setFont(CodeDialogFont(font(), 16));
        b->resize(72, 34);
        return b;
    };
    SetBtn12 = setBtn("SetBtn12", "U + D ");
    SetBtn34 = setBtn("SetBtn34", "E + W ");
    SetBtn56 = setBtn("SetBtn56", "N + S ");
    // A scrolled dialog shows a "SET" with the letters, lines and interlock label of its pair.
    for (QPushButton* set : {SetBtn12, SetBtn34, SetBtn56}) {
        // Btns_UD, Btns_EW and Btns_NS must already exist here, because InterlockLabel(odd)
        // returns them.
        const int odd = set == SetBtn12 ? 1 : set == SetBtn34 ? 3 : 5;
        ShowWithFocus(set, {Btn_Lab[odd], Btn_BLab1[odd], Btn_BLab3[odd], InterlockLabel(odd), Btn_Lab[odd + 1],
                            Btn_BLab1[odd + 1], Btn_BLab3[odd + 1]});
    }

    Switch_Cbx = new TCheckBox("Straight type", this);
    Switch_Cbx->setObjectName("Switch_Cbx");
    Switch_Cbx->setFont(CodeDialogFont(font(), 16));
    Switch_Cbx->setGeometry(40, 540, 220, 24);
    Switch_Cbx->SetWordWrap(true); // a long translation goes on a second line
    MakeOkCancelButtons(this, OkBtn, QRect(418, 530, 106, 40), CancelBtn, QRect(542, 530, 106, 40));

    // The code lives in this hidden edit. Code() reads it, and only the SET runs and
    // KeySetEditFunctionCode change it.
    KeyBtnMedt = new TMaskEdit(this);
    KeyBtnMedt->setObjectName("KeyBtnMedt");
    KeyBtnMedt->setMaxLength(6);
    KeyBtnMedt->SetUpperCase(true);
    KeyBtnMedt->SetText("000000");
    KeyBtnMedt->setGeometry(40, 500, 100, 24);
    KeyBtnMedt->hide();

    // Every widget is placed for the crossed layout until Switch_CbxClick picks the straight one.
    KeyLabelsCrossLayout();
    // Each SET passes its pair's pushbutton numbers and the names appended to the pair dialog's
    // list captions.
    connect(SetBtn12, &QPushButton::clicked, this, [this] { SetBtn(1, 2, " U", " D"); });
    connect(SetBtn34, &QPushButton::clicked, this, [this] { SetBtn(3, 4, " E", " W"); });
    connect(SetBtn56, &QPushButton::clicked, this, [this] { SetBtn(5, 6, " N", " S"); });
    connect(Switch_Cbx, &TCheckBox::Click, this, &TKeySetFrm1::Switch_CbxClick);
    connect(OkBtn, &QPushButton::clicked, this, &TKeySetFrm1::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TKeySetFrm1::CancelBtnClick);
    NoDefaultButtons(this);
    _KeySet_Result = false;
}

QString TKeySetFrm1::Code() const { return KeyBtnMedt->Text(); }

// Only an odd pushbutton owns a pair label; an even one gives nullptr.
QLabel* TKeySetFrm1::InterlockLabel(int button) const
{
    switch (button) {
    case 1: return Btns_UD;
    case 3: return Btns_EW;
    case 5: return Btns_NS;
    default: return nullptr;
    }
}

// Does nothing for an even pushbutton. transparent turns background filling off; showHint either
// sets the translated tooltip or clears it.
void TKeySetFrm1::SetInterlockLabel(int button, const QString& text, bool transparent, bool showHint)
{
    QLabel* l = InterlockLabel(button);
    if (!l)
        return;
    l->setText(text);
    l->setAutoFillBackground(!transparent);
    // The hint is kept in a property the form translator does not visit: translated here.
    l->setToolTip(showHint ? Translate(l->property("hintText").toString()) : QString());
}

// Maps one digit to a pushbutton's two function lines and reports whether the digit sets interlock
// (only 1, 5 and 6 do). Digits 4 and 7 read differently for the odd and the even pushbutton of a
// pair. Example: 6 gives line1 KF(2), line3 KF(3) and interlock. line3 is written only for 3 and
// 6, so callers pass it in empty. Any digit outside 0 to 7 returns false with interlock clear.
bool KeyFunctionLines(int digit, bool odd, QString& line1, QString& line3, bool& interlock)
{
    interlock = digit == 1 || digit == 5 || digit == 6;
    switch (digit) {
    case 0:
    case 1: line1 = KF(0); break;
    case 2:
    case 5: line1 = KF(2); break;
    case 3:
    case 6: line1 = KF(2); line3 = KF(3); break;
    case 4: line1 = KF(odd ? 4 : 5); break;
    case 7: line1 = KF(odd ? 6 : 7); break;
    default: interlock = false; return false;
    }
    return true;
}

// si is the digit, not the pushbutton; the pushbutton is CurrentKeyBtn, which callers set first.
// Both lines are cleared first, and for an odd pushbutton its pair label too, so an unreadable
// digit leaves them empty. Only the odd pushbutton's digit shows the interlock: CurrentKeyBtn 3
// with digit 5 writes KF(2) and shows Btns_EW with KF(1) and its hint, while digit 5 on pushbutton
// 4 shows no label.
void TKeySetFrm1::BtnImgSet(int si)
{
    const int n = CurrentKeyBtn;
    // Outside 1 to 6 nothing is touched; the Aux letters 7 and 8 have no lines.
    if (n < 1 || n > 6)
        return;
    const bool odd = n % 2 == 1;
    Btn_BLab1[n]->clear();
    if (odd)
        SetInterlockLabel(n, QString(), true, false);
    Btn_BLab3[n]->clear();
    QString l1, l3;
    bool interlock = false;
    if (!KeyFunctionLines(si, odd, l1, l3, interlock))
        return; // any other character: both lines empty
    Btn_BLab1[n]->setText(l1);
    Btn_BLab3[n]->setText(l3);
    if (interlock && odd)
        SetInterlockLabel(n, KF(1), false, true);
}

void TKeySetFrm1::ShowKeyPicture(int code)
{
    // All handset pictures are hidden first. An unknown code returns with none of them shown and
    // ZorlaLab unchanged.
    for (QLabel* l : {Zorla304Img, Zorla307Img_3, Zorla307Img_4, Zorla308Img_1, Zorla308Img_2})
        l->hide();
    QLabel* pic = nullptr;
    QString model;
    switch (code) {
    case 3040: pic = Zorla304Img; model = "Zorla 304/204"; break;
    case 3073: pic = Zorla307Img_3; model = "Zorla 307/207"; break;
    case 3074: pic = Zorla307Img_4; model = "Zorla 307/207"; break;
    case 3081: pic = Zorla308Img_1; model = "Zorla 308/208"; break;
    case 3082: pic = Zorla308Img_2; model = "Zorla 308/208"; break;
    default: return;
    }
    pic->show();
    ZorlaLab->setText("  " + model);
    // The 304 picture is 270 high, while the others are 400, so its caption moves up to sit under
    // it.
    ZorlaLab->move(46, code == 3040 ? 298 : 428);
}

namespace {
// Only moves the widgets. Sizes stay as the constructor set them, except the pair labels, whose
// word wrap follows the layout.
void PlaceLabels(TKeySetFrm1* f, const KeyLayout& layout)
{
    for (int n = 1; n <= 6; ++n) {
        f->Btn_Lab[n]->move(layout.buttons[n].lab);
        f->Btn_BLab1[n]->move(layout.buttons[n].l1);
        f->Btn_BLab3[n]->move(layout.buttons[n].l3);
    }
    f->Btns_UD->move(layout.ud);
    f->Btns_EW->move(layout.ew);
    f->Btns_NS->move(layout.ns);
    for (QLabel* l : {f->Btns_UD, f->Btns_EW, f->Btns_NS}) {
        l->setWordWrap(layout.wrapPairs);
        l->resize(102, 20);
    }
    f->Btn_Lab[7]->move(layout.aux7);
    f->Btn_Lab[8]->move(layout.aux8);
    f->SetBtn12->move(layout.set12);
    f->SetBtn34->move(layout.set34);
    f->SetBtn56->move(layout.set56);
}
} // namespace

void TKeySetFrm1::KeyLabelsCrossLayout() { PlaceLabels(this, kCross); }

void TKeySetFrm1::KeyLabelsStraightLayout() { PlaceLabels(this, kStraight); }

void TKeySetFrm1::Switch_CbxClick()
{
    const TKeyPictures* pictures = PicturesOf(KeySetModelNumber);
    // Nothing to switch for the 304, which has no straight layout, or for an unknown model, which
    // keeps showing the 308's crossed picture.
    if (!pictures || pictures->straight == 0)
        return;
    if (Switch_Cbx->Checked()) {
        ShowKeyPicture(pictures->straight);
        KeyLabelsStraightLayout();
    } else {
        ShowKeyPicture(pictures->cross);
        KeyLabelsCrossLayout();
    }
}

void TKeySetFrm1::ShowSixButtons(bool show)
{
    // The widgets of the third pair, the Aux letters and the layout switch; they are hidden for
    // the 304, which has four pushbuttons.
    for (QWidget* w : std::initializer_list<QWidget*>{Switch_Cbx, Btn_Lab[5], Btn_BLab1[5], Btn_BLab3[5], Btn_Lab[6],
                                                      Btn_BLab1[6], Btn_BLab3[6], Btns_NS, Btn_Lab[7], Btn_Lab[8],
                                                      SetBtn56})
        w->setVisible(show);
}

void TKeySetFrm1::SetBtn(int num1, int num2, const QString& num1str, const QString& num2str)
{
    // Set before the run, because the load and apply callbacks read them.
    CurrentKeyBtn = num1;
    PairKeyBtn = num2;
    // The pair dialog takes this dialog's OK and Cancel captions, which were already set from
    // MsgText.
    RunBtnSetFrm2(this, OkBtn->text(), CancelBtn->text(), num1str, num2str, [this] { LoadBtnSetFromCode(); },
                  [this] { ApplyBtnSetResult(); });
}

void TKeySetFrm1::LoadBtnSetFromCode() { BtnSetLoadFromCode(Trim(Code()), CurrentKeyBtn, PairKeyBtn); }

void TKeySetFrm1::ApplyBtnSetResult()
{
    // The pair dialog still exists here, because RunBtnSetFrm2 calls apply before its run deletes
    // the dialog.
    if (!BtnSetFrm2)
        return;
    QString code = Code();
    const int num1 = CurrentKeyBtn, num2 = PairKeyBtn;
    BtnSetApplyToCode(code, num1, num2);
    // Redraws both pushbuttons of the pair from the updated characters by pointing CurrentKeyBtn
    // at each in turn, then restores it to the odd one. A position past the end of the code draws
    // as -1, giving two empty lines.
    for (int n : {num1, num2}) {
        CurrentKeyBtn = n;
        BtnImgSet(n >= 1 && n <= code.size() ? KeyDigitOf(code.at(n - 1)) : -1);
    }
    CurrentKeyBtn = num1;
    // The edit is updated last, from the local copy that BtnSetApplyToCode changed.
    KeyBtnMedt->SetText(code);
}

void TKeySetFrm1::OkBtnClick()
{
    // KeySetEditFunctionCode reads this flag after exec instead of exec's return value.
    _KeySet_Result = true;
    accept();
}

void TKeySetFrm1::CancelBtnClick() { reject(); }

bool KeySetEditFunctionCode(int modelNumber, QString& code, QWidget* parent)
{
    // The dialog lives only for this call; every return, including the early one, deletes it and
    // clears KeySetFrm1.
    const TCodeDialogRun<TKeySetFrm1> run(KeySetFrm1, parent);
    TKeySetFrm1* f = run.get();
    f->Switch_Cbx->SetCaption(MsgText[134]);
    f->OkBtn->setText(MsgText[135]);
    f->CancelBtn->setText(MsgText[136]);
    const bool is304 = modelNumber == ModelCatalog[RowZorla304].ModelCode;
    // The 304's four-digit code is padded to six, so the rest of the dialog always sees six
    // characters. Example: " 1203" becomes "120300". A code of any other length after trimming is
    // refused before the dialog is shown.
    const QString c = Trim(code) + (is304 ? "00" : "");
    f->KeyBtnMedt->SetText(c);
    if (c.size() != 6)
        return false;
    f->ShowSixButtons(!is304);
    // Only the pushbuttons the model has are labelled, so the 304's padding digits are never
    // drawn.
    for (int n = 1; n <= (is304 ? 4 : 6); ++n) {
        CurrentKeyBtn = n;
        f->BtnImgSet(KeyDigitOf(c.at(n - 1)));
    }
    // Set before exec, so Switch_CbxClick can find the pictures.
    KeySetModelNumber = modelNumber;
    const TKeyPictures* pictures = PicturesOf(modelNumber);
    // A model outside KeyPictures shows the 308's crossed picture.
    f->ShowKeyPicture((pictures ? *pictures : KeyPictures[2]).cross);
    // Cleared again before the run, so only an OK in this run counts.
    f->_KeySet_Result = false;
    // Centred on the screen, not on the editor that opens it.
    CentreOnScreen(f, parent, {f->OkBtn, f->CancelBtn});
    f->exec();
    if (!f->_KeySet_Result)
        return false;
    // The 304's padding is cut off again, so its code returns with four characters; on Cancel the
    // caller's code is left untouched.
    code = f->Code().left(is304 ? 4 : 6);
    return true;
}
