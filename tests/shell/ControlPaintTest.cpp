// Painting: each control grabbed offscreen in its states and with the keyboard focus; a few pixels
// checked. The captions' lines are ControlCaptionTest's.
#include "common/Pixels.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyGroupBoxUnit.h"
#include "shell/controls/MyRadioButtonUnit.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>
#include <utility>

namespace {
// Converting to RGB32 gives every grab the same packed pixel format, so pixel() and pixelColor()
// comparisons between grabs and fixed colours line up.
QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QColor Px(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

// Returns true as soon as any pixel differs from the top-left one. A grab filled with one colour,
// such as a widget that painted nothing, counts as blank.
bool NotBlank(const QImage& img)
{
    const QRgb first = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != first)
                return true;
    return false;
}

// A control of an active window grabbed without the keyboard focus, then with it.
std::pair<QImage, QImage> GrabWithoutAndWithFocus(QWidget* w)
{
    // Focus is cleared and events are processed before the first grab, so the focus change is
    // delivered and the unfocused state is what gets painted.
    w->clearFocus();
    QApplication::processEvents();
    const QImage without = Grab(w);
    // The EXPECT below names the widget's class if it refuses focus. If it does, both grabs would
    // show the same state.
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(w->hasFocus()) << w->metaObject()->className();
    return {without, Grab(w)};
}

void SaveIfAsked(QWidget* w, const char* name)
{
    // The picture is saved only when this environment variable holds a folder. An unset or empty
    // variable leaves the test without output files.
    const QByteArray dir = qgetenv("ZORLA_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}
} // namespace

// Style 1 with IsCircular draws a round mark. The ON box colour fills the centre pixel (10,10)
// only while checked, and white fills it when unchecked. The ring colour appears more than 20
// times in the 16 x 16 mark area in both states.
TEST(ControlPaint, BoxedCircularCheckBoxRingAndDot)
{
    QWidget form;
    form.resize(140, 30);
    TCheckBox box("TX", &form);
    box.setGeometry(0, 0, 120, 20);
    box.SetCustomerStyle(1);
    box.SetIsCircular(true);
    box.SetBox_ON_Color(0x0066FF);
    box.SetBoxLine_ON_Color(clTeal);
    form.show();
    box.SetChecked(true);
    QImage on = Grab(&box);
    EXPECT_TRUE(NotBlank(on));
    EXPECT_EQ(Px(on, 10, 10), ToQColor(0x0066FF));            // orange dot in the centre
    EXPECT_GT(CountNear(on, QRect(2, 2, 16, 16), ToQColor(clTeal)), 20);  // teal ring
    box.SetChecked(false);
    QImage off = Grab(&box);
    EXPECT_EQ(Px(off, 10, 10), QColor(Qt::white));
    EXPECT_GT(CountNear(off, QRect(2, 2, 16, 16), ToQColor(clTeal)), 20);
}

// Enabled, the classic box has a 2 px black frame. Disabled, it has a 1 px frame that is black
// while checked and silver when unchecked. The caption goes from black to gray.
TEST(ControlPaint, ClassicCheckBoxEnabledAndDisabled)
{
    QWidget form;
    form.resize(200, 30);
    TCheckBox box("EMS Check", &form);
    QFont f = box.font();
    f.setBold(true);
    box.setFont(f);
    box.setGeometry(0, 0, 150, 20);
    form.show();
    box.SetChecked(true);
    QImage on = Grab(&box);
    // 2 px black pen centred on the box's path (2, 2)-(17, 18): columns 1-2 and 16-17, rows 1-2
    // and 17-18.
    for (QPoint q : {QPoint(1, 1), QPoint(2, 2), QPoint(1, 10), QPoint(2, 10), QPoint(16, 10), QPoint(17, 10),
                     QPoint(10, 1), QPoint(10, 2), QPoint(10, 17), QPoint(10, 18)})
        EXPECT_EQ(Px(on, q.x(), q.y()), QColor(Qt::black)) << q.x() << "," << q.y();
    // Columns 0 and 18 lie just outside the pen's pixels, so together with the columns above they
    // fix the frame at exactly 2 px wide.
    EXPECT_NE(Px(on, 0, 10), QColor(Qt::black));
    EXPECT_NE(Px(on, 18, 10), QColor(Qt::black));
    // The check mark is counted inside 4..15, clear of the frame lines.
    EXPECT_GT(CountNear(on, QRect(4, 4, 12, 12), QColor(Qt::black)), 8);  // check mark
    EXPECT_GT(CountNear(on, QRect(25, 0, 100, 20), QColor(Qt::black)), 10);  // caption

    box.setEnabled(false);
    QImage dis = Grab(&box);
    EXPECT_EQ(Px(dis, 2, 2), QColor(Qt::black));  // 1 px frame, black when checked
    EXPECT_EQ(Px(dis, 3, 3), QColor(Qt::white));
    // A last argument of 0 is used here, where the other checks pass none or 30 to 80. No pure
    // black may be left in the caption strip, and gray must appear more than 5 times.
    EXPECT_EQ(CountNear(dis, QRect(25, 0, 100, 20), QColor(Qt::black), 0), 0);  // caption gray
    EXPECT_GT(CountNear(dis, QRect(25, 0, 100, 20), ToQColor(clGray), 0), 5);
    EXPECT_GT(CountNear(dis, QRect(4, 4, 12, 12), ToQColor(clGray)), 8);   // disabled check mark
    box.SetChecked(false);
    const QImage off = Grab(&box);
    // Disabled and unchecked, the frame corners (2,2) and (17,18) turn silver, and the inside
    // stays white.
    EXPECT_EQ(Px(off, 2, 2), ToQColor(clSilver));
    EXPECT_EQ(Px(off, 17, 18), ToQColor(clSilver));
    EXPECT_EQ(Px(off, 3, 3), QColor(Qt::white));
    box.setEnabled(true);
    const QImage enabledOff = Grab(&box);
    // Enabled again, the 2 px pen returns, so column 1 is black, while columns 3 and 15 inside the
    // empty box stay white.
    EXPECT_EQ(Px(enabledOff, 1, 10), QColor(Qt::black));
    EXPECT_EQ(Px(enabledOff, 3, 10), QColor(Qt::white));
    EXPECT_EQ(Px(enabledOff, 15, 10), QColor(Qt::white));
}

// A checked radio button's mark centre is red. The SetColor background shows at (90,2) only while
// enabled. When disabled, the mark centre is black and the background is the parent form's window
// colour.
TEST(ControlPaint, RadioButtonColouredAndDisabled)
{
    QWidget form;
    form.resize(120, 30);
    TRadioButton r("RX", &form);
    r.setGeometry(0, 0, 100, 20);
    r.SetColor(0xE0FFE9);
    form.show();
    r.SetChecked(true);
    QImage on = Grab(&r);
    EXPECT_EQ(Px(on, 10, 10), QColor(Qt::red));
    EXPECT_EQ(Px(on, 90, 2), ToQColor(0xE0FFE9));
    r.setEnabled(false);
    QImage dis = Grab(&r);
    EXPECT_EQ(Px(dis, 10, 10), QColor(Qt::black));                     // Box_OFF_Color
    EXPECT_EQ(Px(dis, 90, 2), form.palette().color(QPalette::Window));  // the parent's colour
}

TEST(ControlPaint, GroupBoxGradientNeverReachesTheEndColour)
{
    QWidget form;
    form.resize(200, 120);
    TGroupBox g("Mode", &form);
    g.setGeometry(0, 0, 150, 100);
    g.SetColor(clWhite);
    g.SetGradientsColor(clBlack);
    g.SetUseGradients(true);
    g.SetIsDrawPaint(true);
    form.show();
    const QImage img = Grab(&g);
    // The red channel drops by 255/200 per row from the top. Row 99, the last of 100, gives 255 -
    // 126.225 = 128.775, which rounds to 129, and row 50 gives 191.25, which rounds to 191. Black
    // would be reached only at row 200, twice the box's height.
    const int want = int(std::nearbyint(255 - 99.0 * 255 / 200));
    EXPECT_EQ(Px(img, 75, 99).red(), want);
    EXPECT_EQ(Px(img, 75, 50).red(), int(std::nearbyint(255 - 50.0 * 255 / 200)));
    g.setEnabled(false);
    // When disabled, the top row is silver whatever Color holds.
    EXPECT_EQ(Px(Grab(&g), 75, 0), ToQColor(clSilver));  // silver to white when disabled
}

TEST(ControlPaint, GroupBoxFrameAndCaptionLabel)
{
    QWidget form;
    form.resize(220, 120);
    TGroupBox g("Receiver", &form);
    g.setGeometry(0, 0, 200, 100);
    g.SetIsDrawPaint(true);
    g.SetFrameLineColor(clNavy);
    g.SetUseCaptiontFrame(true);
    g.SetCaptionFrameLineColor(clRed);
    g.SetCaptionFrameColor(clYellow);
    form.show();
    const QImage img = Grab(&g);
    // The pixel at x 197 lies on the right frame line of the 200 px wide box, and (9,15) lies on
    // the caption label's outline. The label's fill must cover more than 20 pixels in the strip
    // beside it.
    EXPECT_EQ(Px(img, 197, 60), ToQColor(clNavy));  // right frame line
    EXPECT_EQ(Px(img, 9, 15), ToQColor(clRed));     // caption label outline
    EXPECT_GT(CountNear(img, QRect(10, 3, 40, 14), ToQColor(clYellow), 0), 20);
    SaveIfAsked(&g, "groupbox");
}

TEST(ControlPaint, EditDigitsStandOut)
{
    QWidget form;
    form.resize(120, 40);
    TEdit e(&form);
    e.setGeometry(0, 0, 100, 24);
    QFont f = e.font();
    f.setPixelSize(16);
    f.setBold(true);
    e.setFont(f);
    e.SetText("A1");
    form.show();
    QImage img = Grab(&e);
    // The advance of 'A' splits the text strip into the letter's part and the digit's part. The
    // letter must be navy and the digit red, and the digit's part may hold nothing close to navy.
    const int wA = QFontMetrics(f).horizontalAdvance('A');
    EXPECT_GT(CountNear(img, QRect(2, 2, wA, 20), ToQColor(clNavy), 60), 5);
    EXPECT_GT(CountNear(img, QRect(2 + wA, 2, 10, 20), QColor(Qt::red), 60), 5);
    EXPECT_EQ(CountNear(img, QRect(2 + wA, 2, 10, 20), ToQColor(clNavy), 30), 0);
    // The pixel (80,12) lies past the text, so it shows the plain background: white when enabled.
    // When disabled it is 0x282A36, and the digit is drawn in 0x0066FF.
    EXPECT_EQ(Px(img, 80, 12), QColor(Qt::white));

    e.setEnabled(false);
    img = Grab(&e);
    EXPECT_EQ(Px(img, 80, 12), ToQColor(0x282A36));
    EXPECT_GT(CountNear(img, QRect(2 + wA, 2, 10, 20), ToQColor(0x0066FF), 60), 5);

    // A mask edit colours digits only with UseNumberColor.
    TMaskEdit m(&form);
    m.setGeometry(0, 0, 100, 24);
    m.setFont(f);
    m.SetText("A1");
    m.show();
    img = Grab(&m);
    // A TMaskEdit shows no red digit until UseNumberColor is set. Setting it alone, with the text
    // unchanged, turns the digit red on the next grab.
    EXPECT_EQ(CountNear(img, QRect(2 + wA, 2, 10, 20), QColor(Qt::red), 60), 0);
    m.SetUseNumberColor(true);
    img = Grab(&m);
    EXPECT_GT(CountNear(img, QRect(2 + wA, 2, 10, 20), QColor(Qt::red), 60), 5);
}

TEST(ControlPaint, NumberComboDigitsRed)
{
    QComboBox c;
    c.addItems({"+5 dBm"});
    c.resize(120, 24);
    // After UseNumberComboDrawing, the combo's items go through Common_ComboBoxDrawItem. Here that
    // function is called straight onto an image: "+5 dBm" must show purple and red within the
    // first 30 px and navy letters after x 25. Index -1 must draw nothing that upsets these
    // counts.
    UseNumberComboDrawing(&c);
    QImage img(120, 24, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    Common_ComboBoxDrawItem(&c, 0, QRect(0, 0, 120, 24), QStyle::State_Enabled, p);
    Common_ComboBoxDrawItem(&c, -1, QRect(0, 0, 120, 24), QStyle::State_Enabled, p);  // nothing
    p.end();
    EXPECT_GT(CountNear(img, QRect(0, 0, 30, 24), ToQColor(clPurple), 60), 3);
    EXPECT_GT(CountNear(img, QRect(0, 0, 30, 24), QColor(Qt::red), 60), 3);
    EXPECT_GT(CountNear(img, QRect(25, 0, 90, 24), ToQColor(clNavy), 60), 3);
}

// The same painter draws every number item: a stop channel and a disabled item.
TEST(ControlPaint, NumberItemStopChannelAndDisabled)
{
    QFont font;
    font.setPixelSize(14);
    struct Case { TNumberItemStyle style; bool red, black, maroon, gray; }; // gray: antialiasing greys others
    TNumberItemStyle stop, disabled;
    stop.stopChannel = true;
    disabled.enabled = false;
    // In the default style only the digits are red. A stop channel turns the digits black, with
    // more than 20 maroon pixels. A disabled item shows gray instead of red, black or maroon.
    const Case cases[] = {{TNumberItemStyle{}, true, false, false, false},
                          {stop, false, true, true, false},
                          {disabled, false, false, false, true}};
    for (const Case& c : cases) {
        QImage img(80, 22, QImage::Format_RGB32);
        QPainter p(&img);
        Common_ComboBoxDrawItem(p, img.rect(), font, "21", c.style);
        p.end();
        const QRect r = img.rect();
        // Each colour is compared with its expectation in both directions, so a colour that should
        // be absent fails the check once more than its threshold count appears.
        EXPECT_EQ(CountNear(img, r, QColor(Qt::red), 60) > 3, c.red);
        EXPECT_EQ(CountNear(img, r, QColor(Qt::black), 60) > 3, c.black);
        EXPECT_EQ(CountNear(img, r, ToQColor(clMaroon), 30) > 20, c.maroon);
        if (c.gray) {
            EXPECT_GT(CountNear(img, r, ToQColor(clGray), 30), 3);
        }
    }
}

// A window of every control, saved as a picture when ZORLA_GRAB_DIR is set.
TEST(ControlPaint, WindowOfControls)
{
    QWidget form;
    form.resize(520, 300);
    // Each control is parented to the form, so Qt deletes it with the form at the end of the test.
    auto* c1 = new TCheckBox("Classic checked", &form);
    c1->setGeometry(10, 10, 160, 20);
    c1->SetChecked(true);
    auto* c2 = new TCheckBox("Classic disabled", &form);
    c2->setGeometry(10, 35, 160, 20);
    c2->SetChecked(true);
    c2->setEnabled(false);
    auto* c3 = new TCheckBox("Boxed TX", &form);
    c3->setGeometry(10, 60, 160, 20);
    c3->SetCustomerStyle(1);
    c3->SetIsCircular(true);
    c3->SetBox_ON_Color(0x0066FF);
    c3->SetBoxLine_ON_Color(clTeal);
    c3->SetChecked(true);
    auto* r1 = new TRadioButton("Radio", &form);
    r1->setGeometry(10, 85, 160, 20);
    r1->SetChecked(true);
    auto* g = new TRadioGroup(&form);
    g->SetCaption("Mode");
    g->setGeometry(180, 10, 160, 120);
    g->SetItems({"Mode 0", "Mode 1", "Mode 2"});
    g->SetItemIndex(1);
    auto* gb = new TGroupBox("Gradient", &form);
    gb->setGeometry(350, 10, 160, 120);
    gb->SetIsDrawPaint(true);
    gb->SetUseGradients(true);
    gb->SetGradientsColor(0xFFCC99);
    gb->SetUseCaptiontFrame(true);
    auto* e = new TEdit(&form);
    e->setGeometry(10, 150, 160, 24);
    e->SetText("Group 12-34");
    auto* m = new TMaskEdit(&form);
    m->setGeometry(10, 185, 160, 24);
    m->SetEditMask("AAAAAA;1;_");
    m->SetUseNumberColor(true);
    m->SetText("150AB0");
    auto* d = new TEdit(&form);
    d->setGeometry(10, 220, 160, 24);
    d->SetText("Serial 00001234");
    d->setEnabled(false);
    auto* cb = new QComboBox(&form);
    cb->setGeometry(180, 150, 160, 24);
    cb->addItems({"+10 dBm", "-3 dBm"});
    UseNumberComboDrawing(cb);
    form.show();
    // Only that something was painted is asserted; the picture saved when asked is for looking at.
    EXPECT_TRUE(NotBlank(Grab(&form)));
    SaveIfAsked(&form, "controls");
}

TEST(ControlPaint, FocusedMarkButtonsFrameTheirCaption)
{
    QWidget form;
    form.resize(320, 130);
    auto* classic = new TCheckBox("PSSR", &form);
    classic->setGeometry(0, 0, 150, 24);
    auto* boxed = new TCheckBox("Transmitter", &form);
    boxed->SetCustomerStyle(1);
    boxed->setGeometry(0, 30, 150, 24);
    auto* radio = new TRadioButton("Receiver", &form);
    radio->setGeometry(0, 60, 150, 24);
    auto* group = new TRadioGroup(&form);
    group->setGeometry(160, 0, 150, 120);
    group->SetItems({"mode 0", "mode 1"});
    form.show();
    // The window is activated, and events are processed, before focus is given, so that hasFocus()
    // in GrabWithoutAndWithFocus can become true.
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    // group->Buttons(1) is a radio button inside the group. It must frame its caption on focus
    // just as a standalone button does.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(classic), static_cast<QAbstractButton*>(boxed),
                               static_cast<QAbstractButton*>(radio), static_cast<QAbstractButton*>(group->Buttons(1))}) {
        SCOPED_TRACE(b->text().toStdString());
        const auto [unfocused, focused] = GrabWithoutAndWithFocus(b);
        // Only the caption strip changes: a frame around the text, the mark as it was.
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                    ++changed;
                    // Any change left of x 20 means the mark itself was repainted. More than 20
                    // changed pixels in all show that a focus frame was drawn.
                    EXPECT_GE(x, 20) << "mark changed at " << x << "," << y;
                }
        EXPECT_GT(changed, 20);
    }
}

// Push buttons and combo boxes (plain and number-drawn) mark the keyboard focus as the program's
// own edit does: a dotted frame one pixel wide in black, of about the edit's weight, over what the
// style draws.
TEST(ControlPaint, ButtonsAndComboBoxesMarkTheFocusAsTheOwnEditDoes)
{
    QWidget form;
    form.resize(200, 170);
    auto* edit = new TEdit(&form);
    auto* button = new QPushButton("Reading", &form);
    auto* plain = new QComboBox(&form);
    plain->addItem("English");
    auto* number = new QComboBox(&form);
    number->addItem("+10 dBm");
    UseNumberComboDrawing(number);
    const QList<QWidget*> controls{edit, button, plain, number};
    for (int i = 0; i < controls.size(); ++i)
        controls[i]->setGeometry(10, 10 + 40 * i, 160, 30);
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    // Pixels black with focus that are not without it.
    auto markPixels = [](QWidget* w) {
        const auto [without, with] = GrabWithoutAndWithFocus(w);
        int n = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                n += with.pixelColor(x, y) == QColor(Qt::black) && without.pixelColor(x, y) != QColor(Qt::black);
        return n;
    };
    const int editMark = markPixels(edit);
    // The edit's frame runs about 380 px round, so a dotted frame gives roughly 190 black pixels.
    // Half of width plus height, 95, is the floor it must beat.
    EXPECT_GT(editMark, (160 + 30) / 2); // a dotted frame round the edit
    for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(plain), static_cast<QWidget*>(number)}) {
        SCOPED_TRACE(w->metaObject()->className());
        const int mark = markPixels(w);
        // With integer division, an editMark of 200 allows 150 to 250 for each other control.
        EXPECT_GE(mark, editMark * 3 / 4);
        EXPECT_LE(mark, editMark * 5 / 4);
    }
}
