// Pushbutton function dialogs: code in, choices made, code out.
#include "common/NextModal.h"
#include "common/TestCatalogue.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/gnugettext_Packages.h"
#include "shell/BtnSetUnit2.h"
#include "shell/KeySetUnit1.h"
#include "shell/controls/ScreenFit.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Saves a picture of the widget as `<name>.png` in the folder named by ZORLA_GRAB_DIR. When that
// variable is unset or empty nothing is written, so the tests behave the same either way.
void SaveIfAsked(QWidget* w, const char* name)
{
    const QByteArray dir = qgetenv("ZORLA_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Each test starts with the default messages filled in. Each ends by deleting the global pair
// dialog and nulling it, so a dialog left behind by a test that stopped early cannot leak into the
// next test.
class KeySet : public ::testing::Test {
protected:
    void SetUp() override { FillDefaultMessages(); }
    void TearDown() override
    {
        delete BtnSetFrm2;
        BtnSetFrm2 = nullptr;
    }
};
} // namespace

// For each case the button is chosen through the global CurrentKeyBtn and BtnImgSet writes the
// digit's texts. The button's first and third label lines are then compared, and so is the
// interlock label wherever InterlockLabel returns one. For example, button 5 with digit 6 shows
// "Toggle  ", "E-stop    " and "Interlock    ".
TEST_F(KeySet, BtnImgSetWritesTheDigitTable)
{
    struct Case {
        int button, digit;
        const char* line1;
        const char* line3;
        const char* interlock;  // label of the pair (odd buttons only)
    } cases[] = {
        {1, 0, "Normal  ", "", ""},
        {1, 1, "Normal  ", "", "Interlock    "},
        {2, 1, "Normal  ", "", ""},
        {3, 2, "Toggle  ", "", ""},
        {3, 3, "Toggle  ", "E-stop    ", ""},
        {5, 4, "ON", "", ""},
        {6, 4, "OFF", "", ""},
        {1, 5, "Toggle  ", "", "Interlock    "},
        {5, 6, "Toggle  ", "E-stop    ", "Interlock    "},
        {1, 7, "Safe-ON", "", ""},
        {4, 7, "Safe-OFF", "", ""},
        {1, 8, "", "", ""},
        {1, 9, "", "", ""},
        {3, -1, "", "", ""},  // not a digit ("F" of an erased board)
    };
    TKeySetFrm1 f;
    for (const Case& c : cases) {
        CurrentKeyBtn = c.button;
        // Filling the labels from digit 6 first means a case that expects empty text proves the
        // texts were cleared, not merely never set.
        f.BtnImgSet(6);  // something to overwrite
        f.BtnImgSet(c.digit);
        EXPECT_EQ(f.Btn_BLab1[c.button]->text(), c.line1) << c.button << "/" << c.digit;
        EXPECT_EQ(f.Btn_BLab3[c.button]->text(), c.line3) << c.button << "/" << c.digit;
        if (QLabel* l = f.InterlockLabel(c.button)) {
            EXPECT_EQ(l->text(), c.interlock) << c.button << "/" << c.digit;
            // The tooltip is present exactly when the interlock text is.
            EXPECT_EQ(l->toolTip().isEmpty(), QString(c.interlock).isEmpty());
            // The label paints its background only while it shows text.
            EXPECT_EQ(l->autoFillBackground(), !QString(c.interlock).isEmpty());  // opaque when shown
        }
    }
    // 'F', as an erased board gives it, maps to -1, the same value the last case passes to
    // BtnImgSet.
    EXPECT_EQ(KeyDigitOf(u'7'), 7);
    EXPECT_EQ(KeyDigitOf(u'F'), -1);
}

// The pairs' interlock hints are set by code, out of the form translator's reach.
TEST_F(KeySet, InterlockHintsAreTranslated)
{
    // Writes a de_DE catalogue to a temporary folder, makes it the program folder and reloads the
    // language pack in German. BtnImgSet then has to fetch the pairs' tooltips through the
    // translator.
    QTemporaryDir dir;
    InstallCatalogue(dir.path(), "de_DE", {{"U + D Interlock", "U + D Verriegelung"}, {"N + S Interlock", "N + S Verriegelung"}});
    SetProgramFolder(dir.path());
    ResetLanguagePack();
    LanguagePack().Change_UseLanguage("de_DE");
    TKeySetFrm1 f;
    // Digit 1 on buttons 1 and 5 shows an interlock, as the digit-table cases show for button 1,
    // so both pair tooltips get set.
    for (int button : {1, 5}) {
        CurrentKeyBtn = button;
        f.BtnImgSet(1);
    }
    EXPECT_EQ(f.Btns_UD->toolTip(), "U + D Verriegelung");
    EXPECT_EQ(f.Btns_NS->toolTip(), "N + S Verriegelung");
    // Only non-fatal checks come before this, so the program folder and language pack are always
    // put back for later tests.
    SetProgramFolder(QString());
    ResetLanguagePack();
}

// Each case loads a six-digit code into a fresh editor and a fresh pair dialog, then checks how
// LoadBtnSetFromCode presets the dialog from the digits of num1 and num2. For example, "560000" on
// 1/2 gives the interlock box checked, right index 1 and left index 2. "300000" gives right index
// 2 with no interlock.
TEST_F(KeySet, PairDialogPresetFromCode)
{
    struct Case {
        const char* code;
        int num1, num2;
        bool interlock;
        int right, left;
    } cases[] = {
        {"000000", 1, 2, false, 0, 0},
        {"110000", 1, 2, true, 0, 0},
        {"560000", 1, 2, true, 1, 2},
        {"150000", 1, 2, true, 0, 1},
        {"100000", 1, 2, false, 0, 0},  // the interlock change resets the first list
        {"010000", 1, 2, true, 0, 0},
        {"300000", 1, 2, false, 2, 0},
        {"440000", 1, 2, false, 3, 3},
        {"770000", 1, 2, false, 4, 4},
        {"470000", 1, 2, false, 4, 4},  // Safe-OFF pulls the odd list along
        {"400000", 1, 2, false, 0, 0},  // Normal on D puts ON back to Normal
        {"FFFFFF", 1, 2, false, 0, 0},
        {"00008A", 5, 6, false, 0, 0},
        {"000056", 5, 6, true, 1, 2},
        {"002300", 3, 4, false, 1, 2},
    };
    for (const Case& c : cases) {
        TKeySetFrm1 f;
        f.KeyBtnMedt->SetText(c.code);
        // The editor finds the pair dialog only through the global BtnSetFrm2. The test owns it
        // and frees it at the end of each case.
        BtnSetFrm2 = new TBtnSetFrm2;
        CurrentKeyBtn = c.num1;
        PairKeyBtn = c.num2;
        f.LoadBtnSetFromCode();
        EXPECT_EQ(BtnSetFrm2->InterlockCbx->Checked(), c.interlock) << c.code;
        EXPECT_EQ(BtnSetFrm2->Right_RGp1->ItemIndex(), c.right) << c.code;
        EXPECT_EQ(BtnSetFrm2->Left_RGp1->ItemIndex(), c.left) << c.code;
        // With the interlock checked, the right list narrows to three items; without it, it has
        // five.
        EXPECT_EQ(BtnSetFrm2->Right_RGp1->ButtonCount(), c.interlock ? 3 : 5);
        delete BtnSetFrm2;
        BtnSetFrm2 = nullptr;
    }
}

// Loads the code, sets the interlock box, clicks list items by index, then ApplyBtnSetResult
// writes the pair's two digits back into the code. For example, "FFFFFF" on 5/6 with right item 2
// clicked becomes "FFFF30": only the pair's digits change, and the untouched left list gives 0.
TEST_F(KeySet, PairDialogCouplingsAndResult)
{
    struct Case {
        const char* code;
        int num1, num2;
        bool interlock;
        int clickRight, clickLeft;  // -1: not clicked
        const char* result;
    } cases[] = {
        {"000000", 1, 2, false, 3, -1, "440000"},   // ON for U selects OFF for D
        {"000000", 3, 4, false, -1, 4, "007700"},   // Safe-OFF for W selects Safe-ON for E
        {"440000", 1, 2, false, -1, 1, "020000"},   // Toggle for D puts U back to Normal
        {"000000", 1, 2, true, 1, 2, "560000"},
        {"FFFFFF", 5, 6, false, 2, -1, "FFFF30"},   // an erased board's code gets valid digits
        {"000080", 5, 6, false, -1, -1, "000000"},
    };
    for (const Case& c : cases) {
        TKeySetFrm1 f;
        f.KeyBtnMedt->SetText(c.code);
        BtnSetFrm2 = new TBtnSetFrm2;
        CurrentKeyBtn = c.num1;
        PairKeyBtn = c.num2;
        f.LoadBtnSetFromCode();
        // The box is set before any click, because changing the interlock resets the first list
        // and would undo an earlier choice.
        BtnSetFrm2->InterlockCbx->SetChecked(c.interlock);
        if (c.clickRight >= 0)
            BtnSetFrm2->Right_RGp1->Buttons(c.clickRight)->click();
        if (c.clickLeft >= 0)
            BtnSetFrm2->Left_RGp1->Buttons(c.clickLeft)->click();
        f.ApplyBtnSetResult();
        EXPECT_EQ(f.Code(), c.result) << c.code;
        delete BtnSetFrm2;
        BtnSetFrm2 = nullptr;
    }
}

// With the right list on Normal, choosing OFF on the left moves the right list to ON (index 3).
// The chosen OFF item gains a dashed trailer, which is dropped when another item is chosen.
// Safe-OFF behaves the same way.
TEST_F(KeySet, OffItemCarriesTheDashedTrailerAndInterlockLooks)
{
    TBtnSetFrm2 d;
    d.Right_RGp1->SetItemIndex(0);
    d.Left_RGp1->Buttons(3)->click();
    EXPECT_EQ(d.Right_RGp1->ItemIndex(), 3);
    EXPECT_EQ(d.Left_RGp1->Items()[3], "OFF  -----------------------------------");
    d.Left_RGp1->Buttons(4)->click();
    EXPECT_EQ(d.Left_RGp1->Items()[3], "OFF");
    EXPECT_EQ(d.Left_RGp1->Items()[4], "Safe-OFF  ------------------------------------");
    d.Left_RGp1->Buttons(0)->click();
    EXPECT_EQ(d.Left_RGp1->Items()[4], "Safe-OFF");
    EXPECT_EQ(d.Right_RGp1->ItemIndex(), 0);

    // Checking the interlock narrows the right list, sets its tooltip and recolours the shapes and
    // the left list. Unchecking puts back the white, one-pixel-high shape and the five items.
    d.InterlockCbx->SetChecked(true);
    EXPECT_EQ(d.Right_RGp1->Items(), QStringList({"Normal", "Toggle", "Toggle controlled by E-stop"}));
    EXPECT_EQ(d.Right_RGp1->toolTip(), "Normal (with Interlock)");
    EXPECT_EQ(d.Shape1->ShownColor(), ToQColor(clLime));
    EXPECT_EQ(d.Shape2->width(), 7);
    EXPECT_EQ(d.Left_RGp1->Color(), TColor(0xE0FFE9));
    d.Right_RGp1->Buttons(2)->click();
    EXPECT_EQ(d.Right_RGp1->toolTip(), "Toggle (with Interlock and E-stop)");
    d.InterlockCbx->SetChecked(false);
    EXPECT_EQ(d.Shape1->ShownColor(), QColor(Qt::white));
    EXPECT_EQ(d.Shape1->height(), 1);
    EXPECT_EQ(d.Left_RGp1->Items().size(), 5);
}

// The global KeySetModelNumber picks the layout, ShowKeyPicture picks the picture from a code, and
// Switch_Cbx flips between two layouts, each with fixed positions for labels and buttons.
TEST_F(KeySet, LayoutsAndPictures)
{
    TKeySetFrm1 f;
    KeySetModelNumber = 307;
    f.ShowKeyPicture(3073);
    EXPECT_TRUE(f.Zorla307Img_3->isVisibleTo(&f));
    EXPECT_EQ(f.ZorlaLab->text(), "  Zorla 307/207");
    EXPECT_EQ(f.ZorlaLab->pos(), QPoint(46, 428));
    f.Switch_Cbx->SetChecked(true);
    EXPECT_TRUE(f.Zorla307Img_4->isVisibleTo(&f));
    EXPECT_FALSE(f.Zorla307Img_3->isVisibleTo(&f));
    EXPECT_EQ(f.Btn_Lab[2]->pos(), QPoint(438, 172));
    EXPECT_EQ(f.Btn_BLab3[4]->pos(), QPoint(400, 478));
    EXPECT_EQ(f.Btns_NS->pos(), QPoint(282, 150));
    EXPECT_TRUE(f.Btns_UD->wordWrap());
    EXPECT_EQ(f.SetBtn56->pos(), QPoint(198, 132));
    EXPECT_EQ(f.Btn_Lab[7]->pos(), QPoint(290, 292));
    f.Switch_Cbx->SetChecked(false);
    EXPECT_EQ(f.Btn_Lab[2]->pos(), QPoint(314, 50));
    EXPECT_EQ(f.Btns_EW->pos(), QPoint(340, 246));
    EXPECT_EQ(f.SetBtn34->pos(), QPoint(562, 222));

    KeySetModelNumber = 308;
    f.Switch_Cbx->SetChecked(true);
    EXPECT_TRUE(f.Zorla308Img_2->isVisibleTo(&f));
    f.ShowKeyPicture(3040);
    EXPECT_TRUE(f.Zorla304Img->isVisibleTo(&f));
    EXPECT_EQ(f.ZorlaLab->pos(), QPoint(46, 298));
    f.ShowKeyPicture(9999);  // unknown: every picture hidden, label kept
    for (QLabel* l : {f.Zorla304Img, f.Zorla307Img_3, f.Zorla307Img_4, f.Zorla308Img_1, f.Zorla308Img_2})
        EXPECT_FALSE(l->isVisibleTo(&f));
    // The label keeps the text set by the earlier ShowKeyPicture(3040).
    EXPECT_EQ(f.ZorlaLab->text(), "  Zorla 304/204");

    KeySetModelNumber = 304;  // no layout switch
    f.ShowKeyPicture(3040);
    f.Switch_Cbx->SetChecked(false);
    EXPECT_TRUE(f.Zorla304Img->isVisibleTo(&f));
    // For the 304 the code editor field stays hidden.
    EXPECT_FALSE(f.KeyBtnMedt->isVisibleTo(&f));
    EXPECT_FALSE(f.Zorla304Img->pixmap().isNull());
}

// KeySetEditFunctionCode runs the editor modally, and OnNextModal runs its callback once the next
// modal dialog appears. The nested call handles the pair dialog that SetBtn12 opens inside the
// editor. The blanks around " FFFFFF " do not prevent it from opening as a six-digit code.
TEST_F(KeySet, EditFunctionCodeThroughBothDialogs)
{
    // An erased board's code opens; ON for U gives OFF for D; OK in both dialogs.
    QString code = " FFFFFF ";
    OnNextModal([](QWidget* w) {
        ASSERT_EQ(w, KeySetFrm1);
        EXPECT_EQ(KeySetFrm1->Btn_BLab1[1]->text(), "");
        EXPECT_TRUE(KeySetFrm1->Zorla308Img_1->isVisible());
        OnNextModal([](QWidget* pair) {
            ASSERT_EQ(pair, BtnSetFrm2);
            EXPECT_EQ(BtnSetFrm2->Right_RGp1_Lab->text(), "PushButton  U");
            EXPECT_EQ(BtnSetFrm2->Left_RGp1_Lab->text(), "PushButton  D");
            EXPECT_EQ(BtnSetFrm2->Right_RGp1->ItemIndex(), 0);
            BtnSetFrm2->Right_RGp1->Buttons(3)->click();
            SaveIfAsked(BtnSetFrm2, "btnset");
            BtnSetFrm2->OkBtn->click();
        });
        KeySetFrm1->SetBtn12->click();
        // Once OK closes the pair dialog, it has been freed and the global is null again. The
        // editor is likewise null once the outer call returns.
        EXPECT_EQ(BtnSetFrm2, nullptr);
        EXPECT_EQ(KeySetFrm1->Btn_BLab1[1]->text(), "ON");
        EXPECT_EQ(KeySetFrm1->Btn_BLab1[2]->text(), "OFF");
        SaveIfAsked(KeySetFrm1, "keyset");
        KeySetFrm1->OkBtn->click();
    });
    EXPECT_TRUE(KeySetEditFunctionCode(308, code));
    EXPECT_EQ(code, "44FFFF");
    EXPECT_EQ(KeySetFrm1, nullptr);

    // Cancel in the pair dialog keeps code and labels; Cancel in the dialog keeps the editor's code.
    code = "1100";
    OnNextModal([](QWidget*) {
        // The 304 has no 5/6 pair and no layout switch, so both controls stay hidden.
        EXPECT_FALSE(KeySetFrm1->SetBtn56->isVisible());
        EXPECT_FALSE(KeySetFrm1->Switch_Cbx->isVisible());
        EXPECT_EQ(KeySetFrm1->Btns_UD->text(), "Interlock    ");
        OnNextModal([](QWidget*) {
            EXPECT_TRUE(BtnSetFrm2->InterlockCbx->Checked());
            BtnSetFrm2->InterlockCbx->SetChecked(false);
            BtnSetFrm2->CancelBtn->click();
        });
        KeySetFrm1->SetBtn12->click();
        EXPECT_EQ(KeySetFrm1->Code(), "110000");
        EXPECT_EQ(KeySetFrm1->Btns_UD->text(), "Interlock    ");
        KeySetFrm1->CancelBtn->click();
    });
    EXPECT_FALSE(KeySetEditFunctionCode(304, code));
    EXPECT_EQ(code, "1100");

    // The 304's four digits come back as four.
    OnNextModal([](QWidget*) {
        OnNextModal([](QWidget*) {
            BtnSetFrm2->Left_RGp1->Buttons(4)->click();
            BtnSetFrm2->OkBtn->click();
        });
        KeySetFrm1->SetBtn34->click();
        KeySetFrm1->OkBtn->click();
    });
    EXPECT_TRUE(KeySetEditFunctionCode(304, code));
    EXPECT_EQ(code, "1177");
}

// A zero-delay timer closes any modal dialog it finds and records that it did, so a wrongly opened
// editor cannot hang the test. Five-digit, seven-digit and empty codes for the 308, and five
// digits for the 304, must all return false without creating the editor.
TEST_F(KeySet, WrongLengthOpensNothing)
{
    bool shown = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            shown = true;
            w->close();
        }
    });
    guard.start(0);
    for (QString code : {QString("00000"), QString("0000000"), QString()}) {
        EXPECT_FALSE(KeySetEditFunctionCode(308, code));
        EXPECT_EQ(KeySetFrm1, nullptr);
    }
    QString code304 = "00000";
    EXPECT_FALSE(KeySetEditFunctionCode(304, code304));
    // This makes the timer fire even if none of the calls ran an event loop, so `shown` is really
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
}

// The dialog is shown so its geometry is real. The caption's right edge is the box's x plus 25,
// plus the position of the last glyph and the advance of 'k' (the caption's last letter). It must
// fit inside the box, and the box must sit between the two lists.
TEST_F(KeySet, InterlockCaptionShowsWholeBetweenTheLists)
{
    TBtnSetFrm2 d;
    d.show();
    const TMarkButtonBase::CaptionLayout l = d.InterlockCbx->LayoutCaption(false);
    ASSERT_EQ(l.text, "InterLock");
    const int right = d.InterlockCbx->x() + 25 + l.pos.last().x() + QFontMetrics(l.font).horizontalAdvance(u'k');
    EXPECT_LE(right, d.InterlockCbx->geometry().right() + 1);
    EXPECT_LE(d.InterlockCbx->geometry().right(), d.Right_RGp1->x() - 1);
    EXPECT_GE(d.InterlockCbx->x(), d.Left_RGp1->geometry().right() + 1);
    // Later children are drawn above earlier ones, so the box must come after all three shapes to
    // stay visible over them.
    const QObjectList& z = d.children();  // stacking order
    for (QObject* s : {static_cast<QObject*>(d.Shape1), static_cast<QObject*>(d.Shape2), static_cast<QObject*>(d.Shape3)})
        EXPECT_GT(z.indexOf(d.InterlockCbx), z.indexOf(s));
}

// The editor widget sits in the top-left corner, yet the dialog must be centred on the screen's
// available area. Because geometry() excludes the window frame, the expected centre is shifted by
// half the difference between the frame margins. The one-pixel tolerance allows for rounding of
// those halves.
TEST_F(KeySet, DialogCentredOnTheScreenNotOnTheEditor)
{
    QWidget editor;
    editor.setGeometry(0, 0, 300, 200);
    editor.show();
    QString code = "000000";
    QPoint centre;
    OnNextModal([&centre](QWidget* w) {
        centre = w->geometry().center();
        KeySetFrm1->CancelBtn->click();
    });
    EXPECT_FALSE(KeySetEditFunctionCode(307, code, &editor));
    // The window's frame is centred, by the frame of the editor it opens over (the platform's).
    const QMargins frame = WindowFrame(&editor);
    const QPoint want = editor.screen()->availableGeometry().center()
                        + QPoint((frame.left() - frame.right()) / 2, (frame.top() - frame.bottom()) / 2);
    EXPECT_LE((centre - want).manhattanLength(), 1) << centre.x() << "," << centre.y();
}

// Every digit pair 0..7 is tried for pairs 1/2 and 5/6 inside "123456", loading and applying with
// no clicks in between. The result must always be consistent, must be unchanged exactly when the
// input was consistent, and must leave the other four digits alone. For example, pair 1 with "40"
// gives "403456", which is inconsistent, so it must change.
TEST_F(KeySet, OkWithoutChangesKeepsEveryConsistentPair)
{
    // A pair is consistent when both digits share the interlock and ON/OFF and Safe-ON/Safe-OFF
    // stand together; SET then OK gives such a pair back unchanged and any pair back consistent.
    auto locked = [](int d) { return d == 1 || d == 5 || d == 6; };
    auto consistent = [&](int a, int b) {
        if (locked(a) != locked(b))
            return false;
        return (a == 4) == (b == 4) && (a == 7) == (b == 7);
    };
    TKeySetFrm1 f;
    for (int a = 0; a <= 7; ++a)
        for (int b = 0; b <= 7; ++b)
            for (int pair : {1, 5}) {
                QString code = "123456";
                code[pair - 1] = QChar(u'0' + a);
                code[pair] = QChar(u'0' + b);
                f.KeyBtnMedt->SetText(code);
                BtnSetFrm2 = new TBtnSetFrm2;
                CurrentKeyBtn = pair;
                PairKeyBtn = pair + 1;
                f.LoadBtnSetFromCode();
                f.ApplyBtnSetResult();
                const QString out = f.Code();
                const int oa = out[pair - 1].unicode() - u'0', ob = out[pair].unicode() - u'0';
                EXPECT_TRUE(consistent(oa, ob)) << qPrintable(code) << " -> " << qPrintable(out);
                if (consistent(a, b))
                    EXPECT_EQ(out, code);
                else
                    EXPECT_NE(out, code);
                // Cutting the pair's two characters out of both strings compares only the
                // untouched digits.
                EXPECT_EQ(out.left(pair - 1) + out.mid(pair + 1), code.left(pair - 1) + code.mid(pair + 1));
                delete BtnSetFrm2;
                BtnSetFrm2 = nullptr;
            }
}
