/*
 * Builds and runs the Vanto pushbutton function dialog. The constructor lays out the handset
 * picture, a letter and function-line labels for each pushbutton (found again later by object
 * name), three SET buttons and a read-only code box. VantoKeySetEditFunctionCode loads a
 * six-character code, draws each digit's lines through BtnImgSet, runs the dialog modally and
 * returns the edited code on OK. A SET click opens the pair dialog through RunBtnSetFrm2.
 * Set_Button_Context presets that dialog from the code, and BtnImgSetting writes its choice back.
 * The text in KeyBtnMedt is the one state these callbacks share.
 */
#include "editors/vanto_kovra_1700/VantoKeySetUnit.h"

#include "device/text/AnsiCodec.h"
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "device/windows/PromptService.h"
#include "device/lang/gnugettext_Packages.h"
#include "shell/BtnSetUnit2.h"
#include "shell/KeySetUnit1.h"
#include "shell/controls/DialogKeyboard.h"
#include "shell/controls/ElidingCaption.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyGdipCanvasUnit.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QLabel>
#include <QPushButton>

TVantoKeySetFrm* VantoKeySetFrm = nullptr;

static void InitVantoResources() { Q_INIT_RESOURCE(vanto); }

namespace {

// at() throws std::out_of_range for an index past the end of KeyFuncText.
QString KF(int i) { return KeyFuncText.at(size_t(i)); }

// Creates a bold eliding label owned by parent. The white window colour only shows while
// autoFillBackground is on, and SetLine switches that per line.
QLabel* Text(QWidget* parent, const QString& name, QRect g, int px, TColor color)
{
    auto* l = new TElidingLabel(parent);
    l->setObjectName(name);
    l->setGeometry(g);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, ToQColor(color));
    pal.setColor(QPalette::Window, ToQColor(clWhite));
    l->setPalette(pal);
    return l;
}

// The x position where every function line starts; each letter label ends here.
const int LinesLeft = 275;
// These tables are indexed by pushbutton 1..6, and entry 0 is unused. InterlockTops is read only
// for odd pushbuttons, and SetTops is indexed by pair 1..3.
const int LetterTops[7] = {0, 55, 155, 241, 344, 409, 498};
const int LineTops[7][2] = {{0, 0}, {55, 77}, {150, 172}, {230, 252}, {331, 353}, {405, 427}, {494, 516}};
const int InterlockTops[7] = {0, 111, 0, 290, 0, 459, 0};
const int SetTops[4] = {0, 99, 278, 447};

} // namespace

TVantoKeySetFrm::TVantoKeySetFrm(QWidget* parent) : QDialog(parent)
{
    InitVantoResources();
    setObjectName(QStringLiteral("VantoKeySetFrm"));
    setWindowTitle(QStringLiteral("PushButton Function Setting"));
    setFixedSize(594, 698);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    VantoImg = new QLabel(this);
    VantoImg->setObjectName(QStringLiteral("VantoImg"));
    VantoImg->setGeometry(0, 0, 594, 620);
    VantoImg->setPixmap(ShellPicture(QStringLiteral(":/vanto/handset_vanto.svg"), VantoImg->size()));

    static const char* const letters[] = {"", "U", "D", "E", "W", "N", "S"};
    for (int n = 1; n <= 6; ++n) {
        // Pushbuttons 3 and 6 start one pixel further left, so their letters are 52 pixels wide
        // instead of 51.
        const int left = (n == 3 || n == 6) ? 223 : 224;
        // The letter takes the room up to its function lines.
        Btn_Lab[n] = Text(this, QStringLiteral("Btn_Lab%1").arg(n), QRect(left, LetterTops[n], LinesLeft - left, 26), 19,
                          clNavy);
        Btn_Lab[n]->setText(QString::fromLatin1(letters[n]));
        Text(this, QStringLiteral("Btn%1_BLab1").arg(n), QRect(LinesLeft, LineTops[n][0], 90, 16), 13, clNavy);
        Text(this, QStringLiteral("Btn%1_BLab3").arg(n), QRect(LinesLeft, LineTops[n][1], 90, 16), 13, clNavy);
        if (n % 2 == 1)
            Text(this, QStringLiteral("Btn%1_BLab2").arg(n), QRect(LinesLeft, InterlockTops[n], 140, 22), 16, clRed);
    }
    auto setButton = [this](const char* name, int pair) {
        auto* b = new TElidingButton(QStringLiteral("SET"), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(428, SetTops[pair], 88, 46);
        QFont f = b->font();
        f.setPixelSize(16);
        f.setBold(true);
        b->setFont(f);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, ToQColor(clMaroon));
        b->setPalette(p);
        return b;
    };
    SetBtn12 = setButton("SetBtn12", 1);
    SetBtn34 = setButton("SetBtn34", 2);
    SetBtn56 = setButton("SetBtn56", 3);
    // A scrolled dialog shows a "SET" with the letters and lines of its pair.
    for (QPushButton* set : {SetBtn12, SetBtn34, SetBtn56}) {
        // Maps each SET button to the odd pushbutton of its pair: SetBtn34 gives 3, so the pair is
        // 3 and 4.
        const int odd = set == SetBtn12 ? 1 : set == SetBtn34 ? 3 : 5;
        QList<QWidget*> pair;
        for (int n : {odd, odd + 1}) {
            pair << Btn_Lab[n];
            for (int line = 1; line <= 3; ++line)
                if (QLabel* l = Line(n, line))
                    pair << l;
        }
        ShowWithFocus(set, pair);
    }

    KeyBtnMedt = new TMaskEdit(this);
    KeyBtnMedt->setObjectName(QStringLiteral("KeyBtnMedt"));
    KeyBtnMedt->setGeometry(20, 640, 150, 34);
    // The box holds at most six upper-case characters and is read-only, so only the pair dialog's
    // callback changes the code. HexKeyFilter screens the keys it receives.
    KeyBtnMedt->setMaxLength(6);
    KeyBtnMedt->SetUpperCase(true);
    KeyBtnMedt->setReadOnly(true);
    KeyBtnMedt->setText(QStringLiteral("000000"));
    QFont f = KeyBtnMedt->font();
    f.setPixelSize(19);
    f.setBold(true);
    KeyBtnMedt->setFont(f);
    InstallKeyFilter(KeyBtnMedt, HexKeyFilter);
    MakeOkCancelButtons(this, OkBtn, QRect(300, 636, 120, 40), CancelBtn, QRect(440, 636, 120, 40));

    // Each pair passes its two pushbutton numbers and the names shown for them in the pair dialog.
    connect(SetBtn12, &QPushButton::clicked, this, [this] { SetBtn(1, 2, QStringLiteral(" U"), QStringLiteral(" D")); });
    connect(SetBtn34, &QPushButton::clicked, this, [this] { SetBtn(3, 4, QStringLiteral(" E"), QStringLiteral(" W")); });
    connect(SetBtn56, &QPushButton::clicked, this, [this] { SetBtn(5, 6, QStringLiteral(" N"), QStringLiteral(" S")); });
    connect(OkBtn, &QPushButton::clicked, this, &TVantoKeySetFrm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TVantoKeySetFrm::CancelBtnClick);
    NoDefaultButtons(this);
    _KeySet_Result = false;
}

QLabel* TVantoKeySetFrm::Line(int aNum, int line) const
{
    // The name must match the "Btn%1_BLab%2" names given in the constructor; a mismatch returns
    // nullptr and the line is silently skipped.
    return findChild<QLabel*>(Format(QStringLiteral("Btn%d_BLab%d"), {aNum, line}));
}

void TVantoKeySetFrm::SetLine(int aNum, int line, const QString& text, bool transparent)
{
    if (QLabel* l = Line(aNum, line)) {
        l->setText(text);
        // A transparent line draws no background; only the interlock line is filled white.
        l->setAutoFillBackground(!transparent);
    }
}

void TVantoKeySetFrm::BtnImgSet(int aNum, int aBtnfun)
{
    // Numbers outside 1..8 are ignored. Only 1..6 have labels, so 7 and 8 change nothing.
    if (aNum < 1 || aNum > 8)
        return;
    for (int line = 1; line <= 3; ++line)
        SetLine(aNum, line, QString(), true);
    const bool odd = aNum % 2 == 1;
    QString l1, l3;
    bool interlock = false;
    if (!KeyFunctionLines(aBtnfun, odd, l1, l3, interlock))
        l1 = QStringLiteral("error ");
    SetLine(aNum, 1, l1, true);
    SetLine(aNum, 3, l3, true);
    if (interlock)
        SetLine(aNum, 2, KF(1), false);
}

void TVantoKeySetFrm::Set_Button_Context(int aNum1, int aNum2)
{
    // Uses the trimmed code, so spaces around the text do not shift the digit positions.
    BtnSetLoadFromCode(Trim(KeyBtnMedt->text()), aNum1, aNum2);
}

void TVantoKeySetFrm::BtnImgSetting(int aNum, int aNum_other)
{
    // Without an open pair dialog, neither the code nor the labels change.
    if (!BtnSetFrm2)
        return;
    QString code = Trim(KeyBtnMedt->text());
    // BtnSetApplyToCode edits the code in place, and the result becomes the box's new text before
    // the labels are redrawn from it.
    BtnSetApplyToCode(code, aNum, aNum_other);
    KeyBtnMedt->setText(code);
    for (int n : {aNum, aNum_other}) {
        bool ok = false;
        // The digit of pushbutton n sits at position n - 1 and is read as hex. For code "012345",
        // pushbutton 3 gets digit 2; a character that is not hex draws function 0.
        const int digit = code.mid(n - 1, 1).toInt(&ok, 16);
        BtnImgSet(n, ok ? digit : 0);
    }
}

void TVantoKeySetFrm::SetBtn(int num1, int num2, const QString& num1str, const QString& num2str)
{
    // num1 and num2 are captured by value, so each callback addresses the pair that was clicked.
    RunBtnSetFrm2(this, OkBtn->text(), CancelBtn->text(), num1str, num2str, [=, this] { Set_Button_Context(num1, num2); },
                  [=, this] { BtnImgSetting(num1, num2); });
}

void TVantoKeySetFrm::OkBtnClick()
{
    // VantoKeySetEditFunctionCode reads this flag after exec returns.
    _KeySet_Result = true;
    accept();
}

void TVantoKeySetFrm::CancelBtnClick()
{
    _KeySet_Result = false;
    reject();
}

bool VantoKeySetEditFunctionCode(QString& code, QWidget* parent)
{
    const TCodeDialogRun<TVantoKeySetFrm> run(VantoKeySetFrm, parent);
    TVantoKeySetFrm* f = run.get();
    f->OkBtn->setText(MsgText[135]);
    f->CancelBtn->setText(MsgText[136]);
    const QString c = Trim(code);
    f->KeyBtnMedt->setText(c);
    // The length is counted in ANSI bytes. A code of the wrong length shows only its count, such
    // as "5", in a message box, and the dialog is not shown.
    const int length = int(AnsiCodec::byteCount(c));
    if (length != 6) {
        AppMessageBox(Format(QStringLiteral("%d"), {length}), QString());
        return false;
    }
    // A character that is no digit (an erased board's "F") shows "error " until its pair is set.
    for (int n = 1; n <= 6; ++n)
        f->BtnImgSet(n, KeyDigitOf(c.at(n - 1)));
    // Reset before exec, so that only an OK click in this run returns true.
    f->_KeySet_Result = false;
    CentreOnScreen(f, parent, {f->OkBtn, f->CancelBtn});
    f->exec();
    if (!f->_KeySet_Result)
        return false;
    // The result is cut to six characters even if the box held more.
    code = Trim(f->KeyBtnMedt->text()).left(6);
    return true;
}
