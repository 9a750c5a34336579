// Hint window: measure, render, place, and showing widgets' tool tips.
#include "common/Pixels.h"
#include "shell/controls/wdHintWnd2.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QStyle>
#include <gtest/gtest.h>

TEST(HintWindow, SizeFollowsTheWidestLineAndTheLineCount)
{
    TwdHintWnd h;
    // Height is one font line per text line plus two lines of padding, where t is the height of
    // the bold 12 pt font from the family list. One line gives 3 t, two give 4 t, and a blank line
    // between two gives 5 t. Width is the widest line plus 25.
    const QSize one = h.MeasureHint("U + D Interlock");
    const QSize two = h.MeasureHint("U + D Interlock\r\nE");
    const QSize gap = h.MeasureHint("U + D Interlock\n\nE");
    QFont f;
    f.setFamilies({"Tahoma", "Liberation Sans", "DejaVu Sans"});
    f.setPointSize(12);
    f.setBold(true);
    const int t = QFontMetrics(f).height();
    EXPECT_EQ(two.width(), one.width());  // widest line + 25
    EXPECT_EQ(one.height(), 3 * t);
    EXPECT_EQ(two.height(), 4 * t);
    EXPECT_EQ(gap.height(), 5 * t);  // an empty line takes space
    // LF CR counts as a line break just as CR LF does, and the empty line after the final break is
    // dropped.
    EXPECT_EQ(TwdHintWnd::HintLines("a\n\rb\r\n"), QStringList({"a", "b"}));
    // An LF CR inside CR LF CR LF is turned round too: the blank line doubles.
    EXPECT_EQ(TwdHintWnd::HintLines("a\r\n\r\nb"), QStringList({"a", "", "", "b"}));
    // Text made only of spaces measures 25 wide, so spaces add no width.
    EXPECT_EQ(h.MeasureHint("   ").width(), 25);
}

TEST(HintWindow, DigitsAndSignsRedLettersInTheHintColour)
{
    TwdHintWnd h;
    // The empty middle line must hold neither red nor the letter colour, and the third line,
    // mostly digits, must hold more than 30 red pixels.
    h.RenderHint("U + D Interlock\n\n433.92 MHz: 12");
    const QImage img = h.HintBmp().toImage();
    EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() - 8), ToQColor(0xBFF8EE));
    // A 2 px teal frame at the bitmap's edges, the same on every side.
    const int w = img.width(), hgt = img.height();
    for (QPoint p : {QPoint(0, hgt / 2), QPoint(1, hgt / 2), QPoint(w - 2, hgt / 2), QPoint(w - 1, hgt / 2),
                     QPoint(w / 2, 0), QPoint(w / 2, 1), QPoint(w / 2, hgt - 2), QPoint(w / 2, hgt - 1)})
        EXPECT_EQ(img.pixelColor(p), ToQColor(clTeal)) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(2, hgt / 2), QPoint(w - 3, hgt / 2), QPoint(w / 2, 2), QPoint(w / 2, hgt - 3)})
        EXPECT_EQ(img.pixelColor(p), ToQColor(0xBFF8EE)) << p.x() << "," << p.y();
    const QFontMetrics fm(QFont("DejaVu Sans", 12));
    // Lines start at (7,4) and are the DejaVu Sans 12 height plus 2 apart. The blank line's band
    // is narrowed by 3 px on each edge to keep glyphs of its neighbours out.
    const int lineH = fm.height() + 2;
    const QRect first(7, 4, img.width() - 14, lineH);
    EXPECT_GT(CountNear(img, first, QColor(Qt::red), 80), 5);           // "+"
    EXPECT_GT(CountNear(img, first, ToQColor(0x663300), 80), 20);       // letters
    EXPECT_EQ(CountNear(img, QRect(7, 4 + lineH + 3, img.width() - 14, lineH - 6), QColor(Qt::red), 80), 0);
    EXPECT_EQ(CountNear(img, QRect(7, 4 + lineH + 3, img.width() - 14, lineH - 6), ToQColor(0x663300), 80), 0);
    EXPECT_GT(CountNear(img, QRect(7, 4 + 2 * lineH, img.width() - 14, lineH), QColor(Qt::red), 80), 30);
    const QByteArray dir = qgetenv("ZORLA_GRAB_DIR");
    if (!dir.isEmpty())
        img.save(QString::fromLocal8Bit(dir) + "/hint.png");
}

TEST(HintWindow, KeptOnTheDesktop)
{
    const QRect desk(0, 0, 1024, 768);
    // The rectangle is moved, never resized. For x, 1000 + 200 passes 1024, so x becomes 824. For
    // y, 740 + 60 passes 768, so y becomes 708. Negative coordinates become 0.
    EXPECT_EQ(TwdHintWnd::PlaceRect({1000, 100}, {200, 60}, desk), QRect(824, 100, 200, 60));
    EXPECT_EQ(TwdHintWnd::PlaceRect({-5, 740}, {200, 60}, desk), QRect(0, 708, 200, 60));
    EXPECT_EQ(TwdHintWnd::PlaceRect({10, -3}, {200, 60}, desk), QRect(10, 0, 200, 60));
}

TEST(HintWindow, ShowsAWidgetsToolTipInPlaceOfQtsOwn)
{
    // The first argument becomes the style's tool tip wake-up delay. The hint window then answers
    // a widget's ToolTip event at MeasureHint's size, a Leave event hides it, and RemoveHintWindow
    // clears the application's window.
    InstallHintWindow(500, 120000, 0x663300);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    QLabel lab("x");
    lab.setToolTip("N + S Interlock");
    lab.show();
    QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), lab.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&lab, &e);
    TwdHintWnd* h = ApplicationHintWindow();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->size(), h->MeasureHint("N + S Interlock"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&lab, &leave);
    EXPECT_FALSE(h->isVisible());
    RemoveHintWindow();
    EXPECT_EQ(ApplicationHintWindow(), nullptr);
}
