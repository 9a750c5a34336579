// The main window and the pushbutton dialogs on small screens and on machines without the design
// font: captions show whole (or wrap, or end in an ellipsis), every glyph is there, dialogs taller
// than the screen scroll with OK and Cancel in view.
#include "ShellFixture.h"

#include "common/EventWait.h"
#include "common/LongCatalogue.h"
#include "common/PairDialogChoices.h"
#include "common/TestCatalogue.h"
#include "common/WidgetTexts.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/lang/gnugettext_Packages.h"
#include "shell/BtnSetUnit2.h"
#include "shell/KeySetUnit1.h"
#include "shell/StatusBarUnit.h"
#include "shell/controls/ScreenFit.h"
#include "shell/controls/ElidingCaption.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

class ScreenFit : public ShellTest {
protected:
    void TearDown() override
    {
        delete BtnSetFrm2;
        BtnSetFrm2 = nullptr;
        ShellTest::TearDown();
    }
};

void ExpectCaptionsWhole(QWidget* window, const char* what)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QString problem = CaptionProblem(w);
        EXPECT_TRUE(problem.isEmpty()) << what << ": " << w->objectName().toStdString() << ": " << problem.toStdString();
    }
}

void ExpectEveryGlyph(QWidget* window)
{
    for (const ShownText& t : ShownTexts(window))
        EXPECT_EQ(MissingGlyphs(t.text, t.font), QString())
            << t.widget->objectName().toStdString() << " \"" << t.text.toStdString() << "\" in "
            << QFontInfo(t.font).family().toStdString();
}

// Every pushbutton of the dialog set to `digit`.
void SetEveryDigit(TKeySetFrm1& keys, int digit)
{
    for (int n = 1; n <= 6; ++n) {
        CurrentKeyBtn = n;
        keys.BtnImgSet(digit);
    }
}

// The rectangle of `w` in `window`, and whether all of it is on view there.
bool WhollyInView(QWidget* w, QWidget* window)
{
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    return window->rect().contains(r) && w->visibleRegion().boundingRect() == w->rect();
}

} // namespace

TEST_F(ScreenFit, MainWindowCaptionsShowWholeAtDesignSize)
{
    Frm().show();
    Frm().resize(887, 438); // the design size (the test screen is narrower)
    QApplication::processEvents();
    ExpectCaptionsWhole(&Frm(), "main window");
    EXPECT_EQ(Frm().OpenFileBtn->ShownText(), "Open File");
    EXPECT_EQ(Frm().OKBtn->ShownText(), "next step");
    for (TCheckBox* box : {Frm().SelZ304_chk, Frm().Tx_chkbox, Frm().Rx_chkbox})
        EXPECT_EQ(box->RequiredHeight(true), box->LayoutCaption(true).height) << box->objectName().toStdString();
}

TEST_F(ScreenFit, DialogCaptionsShowWholeForEveryFunction)
{
    TKeySetFrm1 keys;
    keys.ShowSixButtons(true);
    keys.show();
    for (int digit = 0; digit <= 7; ++digit) {
        SetEveryDigit(keys, digit);
        for (int model : {3040, 3073, 3082}) {
            keys.ShowKeyPicture(model);
            ExpectCaptionsWhole(&keys, "pushbutton dialog");
        }
    }

    TBtnSetFrm2 pair;
    ForEveryPairChoice(pair, [&pair] { ExpectCaptionsWhole(&pair, "pair dialog"); });
    // Wrapped captions break between words: "E-stop" stays on one line.
    for (TRadioGroup* group : {pair.Left_RGp1, pair.Right_RGp1})
        for (int i = 0; i < group->ButtonCount(); ++i) {
            const TMarkButtonBase::CaptionLayout l = group->Buttons(i)->LayoutCaption(true);
            const qsizetype e = l.text.indexOf(QStringLiteral("E-stop"));
            if (e >= 0) {
                EXPECT_EQ(l.pos[e].y(), l.pos[e + 5].y()) << l.text.toStdString();
            }
        }
}

TEST_F(ScreenFit, EveryTextHasItsGlyphs)
{
    Frm().show();
    ExpectEveryGlyph(&Frm());
    TKeySetFrm1 keys;
    ExpectEveryGlyph(&keys);
    TBtnSetFrm2 pair;
    ExpectEveryGlyph(&pair);
    // The full-width characters the hint window measures with and the texts carry.
    for (const QString& s : {QString::fromUtf8("Mode1 Shutdown Time：   "), QString::fromUtf8("A`（）＄讚　Ｄ")})
        EXPECT_EQ(MissingGlyphs(s, DesignFont(13, true)), QString()) << s.toStdString();
}

TEST_F(ScreenFit, DialogTallerThanTheScreenScrollsWithOkAndCancelInView)
{
    struct Case {
        QRect screen;
        bool sideways;
    } cases[] = {{QRect(0, 0, 1024, 600), false}, {QRect(0, 0, 600, 500), true}};
    for (const Case& c : cases) {
        TKeySetFrm1 keys;
        const QSize design = keys.size();
        FitDialogToScreen(&keys, {keys.OkBtn, keys.CancelBtn}, c.screen);
        FitDialogToScreen(&keys, {keys.OkBtn, keys.CancelBtn}, c.screen); // once only
        keys.show();
        QApplication::processEvents();
        const QSize room = ClientRoom(c.screen, ExpectedFrame(&keys));
        EXPECT_LE(keys.height(), room.height());
        EXPECT_LE(keys.width(), room.width());
        auto* box = keys.findChild<QScrollArea*>("FitScrollBox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(keys.findChildren<QScrollArea*>("FitScrollBox").size(), 1);
        // The picture and labels keep their design places in the scrolled part; the whole design
        // height is there, above the button row.
        EXPECT_EQ(keys.KeyBtnPic->parentWidget(), box->widget());
        EXPECT_EQ(keys.KeyBtnPic->pos(), QPoint(256, 30));
        EXPECT_EQ(box->widget()->height() + keys.OkBtn->parentWidget()->height(), design.height());
        EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
        for (QWidget* b : {static_cast<QWidget*>(keys.OkBtn), static_cast<QWidget*>(keys.CancelBtn)}) {
            if (c.sideways)
                box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
            QApplication::processEvents();
            EXPECT_TRUE(WhollyInView(b, &keys)) << b->objectName().toStdString();
        }
        EXPECT_EQ(box->horizontalScrollBar()->maximum() > 0, c.sideways);
        // The last "SET" can be scrolled to.
        box->ensureWidgetVisible(keys.SetBtn56);
        QApplication::processEvents();
        EXPECT_FALSE(keys.SetBtn56->visibleRegion().isEmpty());
    }

    // A dialog that fits is left as it is.
    TBtnSetFrm2 pair;
    const QSize before = pair.size();
    FitDialogToScreen(&pair, {pair.OkBtn, pair.CancelBtn}, QRect(0, 0, 1024, 600));
    EXPECT_EQ(pair.size(), before);
    EXPECT_EQ(pair.findChild<QScrollArea*>("FitScrollBox"), nullptr);
    EXPECT_EQ(pair.OkBtn->parentWidget(), &pair);
}

TEST_F(ScreenFit, DialogWhoseRealFrameDoesNotFitIsFittedAgainOnceShown)
{
    // Fitted for a larger screen, then shown on a smaller one: the frame the window manager gives it
    // (the offscreen platform's) leaves the screen, so the shown dialog is fitted again to that frame.
    TKeySetFrm1 keys;
    const QSize design = keys.size();
    FitDialogToScreen(&keys, {keys.OkBtn, keys.CancelBtn}, QRect(0, 0, 1366, 768));
    ASSERT_EQ(keys.size(), design);
    const QRect screen(0, 0, 1024, 600);
    SetScreenAreaForTests(screen);
    keys.show();
    WaitForFrameKeeper(keys);
    SetScreenAreaForTests(QRect());
    const QMargins frame = WindowFrame(&keys);
    ASSERT_FALSE(frame.isNull()) << "the platform gives no frame";
    const QRect outer = FrameGeometry(&keys);
    EXPECT_TRUE(screen.contains(outer)) << outer.x() << ", " << outer.y() << ", " << outer.width() << " x " << outer.height();
    EXPECT_LE(std::abs(outer.top() - (screen.bottom() - outer.bottom())), 1) << "centred";
    auto* box = keys.findChild<QScrollArea*>("FitScrollBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->widget()->height() + keys.OkBtn->parentWidget()->height(), design.height());
    for (QWidget* b : {static_cast<QWidget*>(keys.OkBtn), static_cast<QWidget*>(keys.CancelBtn)})
        EXPECT_TRUE(WhollyInView(b, &keys)) << b->objectName().toStdString();
}

TEST_F(ScreenFit, LongGermanCaptionsWrapOrEndInAnEllipsis)
{
    QTemporaryDir dir;
    DefaultLanguageAtExit restore;
    SetProgramFolder(dir.path());
    InstallCatalogue(dir.path(), "de_DE",
                     {{"Transmitter editing display", "Sender-Bearbeitungsanzeige"},
                      {"Receiver editing display", "Empfänger-Bearbeitungsanzeige"},
                      {"Open File", "Parameterdatei öffnen"},
                      {"next step", "nächster Schritt"},
                      {"Series Function Setting Editor ", "Editor für die Funktionseinstellungen der Baureihe "}});
    QFile comset(dir.filePath("Comset.inc"));
    ASSERT_TRUE(comset.open(QIODevice::WriteOnly));
    comset.write("[LangSet]\r\nLangName=de_DE\r\n");
    comset.close();
    ResetLanguagePack();
    Frm().show();
    QApplication::processEvents();
    ASSERT_EQ(Frm().Rx_chkbox->Caption(), "Empfänger-Bearbeitungsanzeige");

    ExpectCaptionsWhole(Frm().SelAxx_Panel, "model boxes");
    ExpectCaptionsWhole(Frm().Selector_Panel, "side boxes");
    ExpectCaptionsWhole(Frm().TopPnl, "top panel");
    for (TCheckBox* side : {Frm().Tx_chkbox, Frm().Rx_chkbox})
        EXPECT_LE(side->geometry().bottom(), Frm().Selector_Panel->height()) << side->objectName().toStdString();
    // A button caption that does not fit is cut short after a whole character, with an ellipsis,
    // and leaves its glyph in view; its text stays whole for the translator.
    for (TElidingButton* b : {Frm().OpenFileBtn, Frm().OKBtn}) {
        const QString shown = b->ShownText();
        EXPECT_TRUE(shown == b->text() || (shown.endsWith(QChar(0x2026)) && b->text().startsWith(shown.chopped(1))))
            << shown.toStdString();
        QStyleOptionButton opt;
        opt.initFrom(b);
        const int need = b->fontMetrics().horizontalAdvance(shown) + b->iconSize().width() + 4 +
                         2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b);
        EXPECT_LE(need, b->width()) << shown.toStdString();
    }
    EXPECT_EQ(Frm().OpenFileBtn->text(), "Parameterdatei öffnen");
}

namespace {
// Whether the label shows its text cut short.
bool CutShort(QLabel* l)
{
    auto* e = qobject_cast<TElidingLabel*>(l);
    return e && e->ShownText().endsWith(QChar(0x2026));
}
} // namespace

// With a long catalogue every caption of the pushbutton dialogs shows whole, wraps, or is cut short
// after a whole character with an ellipsis, for every function and both handset layouts.
TEST_F(ScreenFit, LongCatalogueCaptionsOfThePushbuttonDialogsWrapOrEndInAnEllipsis)
{
    LongCatalogueScope german;
    TKeySetFrm1 keys;
    TranslateCodeDialog(&keys);
    keys.ShowSixButtons(true);
    keys.show();
    ASSERT_EQ(keys.Btn_Lab[5]->text(), "Vorwärts");
    for (int digit = 0; digit <= 7; ++digit) {
        SetEveryDigit(keys, digit);
        for (bool straight : {false, true}) {
            straight ? keys.KeyLabelsStraightLayout() : keys.KeyLabelsCrossLayout();
            QApplication::processEvents();
            EXPECT_EQ(CutCaptionProblems(&keys), QStringList()) << digit << (straight ? " straight" : " cross");
        }
    }
    // Interlocked pairs: the red labels and the function lines are cut short, a short letter is whole.
    SetEveryDigit(keys, 1);
    for (QLabel* l : {keys.Btns_UD, keys.Btns_NS, keys.Btn_BLab1[1], keys.Btn_Lab[7]})
        EXPECT_TRUE(CutShort(l)) << l->objectName().toStdString();
    EXPECT_FALSE(CutShort(keys.Btn_Lab[1]));
    // The layout switch wraps below its design height, inside the dialog.
    EXPECT_GT(keys.Switch_Cbx->height(), 24);
    EXPECT_LE(keys.Switch_Cbx->geometry().bottom(), keys.height());

    TBtnSetFrm2 pair;
    TranslateCodeDialog(&pair);
    ForEveryPairChoice(pair, [&pair] { EXPECT_EQ(CutCaptionProblems(&pair), QStringList()); });
    EXPECT_TRUE(CutShort(pair.Right_RGp1_Lab));
    // "InterLock" in one word longer than the frame is wide: cut short after a whole character with
    // an ellipsis on one line, never broken inside the word.
    const TMarkButtonBase::CaptionLayout interlock = pair.InterlockCbx->LayoutCaption(true);
    ASSERT_TRUE(interlock.text.endsWith(QChar(0x2026))) << interlock.text.toStdString();
    EXPECT_TRUE(QStringLiteral("Verriegelung").startsWith(interlock.text.chopped(1))) << interlock.text.toStdString();
    EXPECT_GT(interlock.text.size(), 2);
    for (const QPoint& at : interlock.pos)
        EXPECT_EQ(at.y(), 0);
    EXPECT_EQ(pair.InterlockCbx->height(), 28);
    EXPECT_LE(pair.InterlockCbx->geometry().bottom(), pair.Shape2->geometry().bottom());
}

// The programmer's status in panel 0 of the main window's status bar: cut short after a whole
// character when the translation is longer than the panel; the panel keeps the whole text.
TEST_F(ScreenFit, LongProgrammerStatusEndsInAnEllipsis)
{
    LongCatalogueScope german;
    sim::SimSetup setup;
    setup.connect = false;
    auto s = sim::installSimulator(sim::Board::tx24(0x0808, 0x0424), setup);
    Frm().show();
    Frm().resize(887, 438);
    PollProgrammer();
    PollProgrammer();
    TPanelStatusBar* bar = Frm().StatusCodeBar;
    EXPECT_EQ(bar->PanelText(0), "Das USB-Programmiergerät ist angeschlossen und bereit. (Ver10)");
    EXPECT_EQ(CutCaptionProblem(bar->Panel(0)), QString());
    EXPECT_TRUE(CutShort(bar->Panel(0)));
    for (int i = 1; i < bar->PanelCount(); ++i)
        EXPECT_EQ(CaptionProblem(bar->Panel(i)), QString()) << i;
}

// The caption check gives a label's text the room Qt draws it in: the contents less the margin on
// every side and the indent on the side the text is aligned to (a framed label without an indent
// of its own: half an "x" less the margin). A label one pixel narrower than its text needs is cut.
TEST(CaptionCheck, GivesALabelTheRoomItsTextIsDrawnIn)
{
    const QString text = QStringLiteral("Mode0 Shutdown Time");
    const struct {
        const char* name;
        QFrame::Shape frame;
        int margin, indent;
        Qt::Alignment align;
        int inset; // room taken from the label's width besides the frame
    } cases[] = {
        {"framed, left", QFrame::Box, 0, -1, Qt::AlignLeft, -1},
        {"framed with a margin, right", QFrame::Panel, 2, -1, Qt::AlignRight, -1},
        {"framed, centred: no indent", QFrame::Box, 0, -1, Qt::AlignHCenter, 0},
        {"own indent, left", QFrame::NoFrame, 0, 6, Qt::AlignLeft | Qt::AlignVCenter, 6},
        {"own indent, centred", QFrame::NoFrame, 3, 6, Qt::AlignCenter, 6},
        {"plain", QFrame::NoFrame, 0, -1, Qt::AlignLeft, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLabel label(text);
        label.setFrameShape(c.frame);
        label.setMargin(c.margin);
        label.setIndent(c.indent);
        label.setAlignment(c.align);
        const int x = label.fontMetrics().horizontalAdvance(u'x');
        int indent = c.inset < 0 ? x / 2 - c.margin : (c.align & Qt::AlignHCenter) ? 0 : c.inset;
        const int fits = label.fontMetrics().horizontalAdvance(text) + 2 * label.frameWidth() + 2 * c.margin + indent;
        label.resize(fits, 40);
        EXPECT_EQ(CaptionProblem(&label), QString());
        label.resize(fits - 1, 40);
        EXPECT_EQ(CaptionProblem(&label), QStringLiteral("needs %1 px, has %2").arg(fits - 2 * label.frameWidth()).arg(fits - 1 - 2 * label.frameWidth()));
    }
}
