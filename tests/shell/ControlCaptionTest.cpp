// The captions of the program's check boxes, radio buttons and radio groups: a check box's height
// by its caption, a caption cut short in a box that keeps its height, word wrap at blanks, and
// capitals with marks shown whole; and where the eliding label draws its line.
#include "common/GlyphInk.h"
#include "device/text/DesignFont.h"
#include "shell/controls/ElidingCaption.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyRadioButtonUnit.h"
#include "shell/controls/MyRadioGroup.h"

#include <QApplication>
#include <QSet>
#include <gtest/gtest.h>

namespace {
QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }
} // namespace

TEST(ControlPaint, CheckBoxGrowsToTwentyAndTheCaptionHeight)
{
    QWidget form;
    TCheckBox a("POS", &form);
    a.setGeometry(0, 0, 100, 15);
    TCheckBox b(&form);
    b.SetWordWrap(true);
    b.SetCaption("release e-stop pushbutton and power start");
    b.setGeometry(0, 40, 120, 15);
    form.show();
    Grab(&form);
    EXPECT_EQ(a.height(), 20);
    EXPECT_GT(b.height(), 20);
    EXPECT_EQ(b.height(), b.RequiredHeight(false));
}

// A check box that keeps its height shows its caption on the lines that fit it: the text left over
// is cut after a whole character (and before blanks) with an ellipsis inside the line, and every
// glyph shows whole.
TEST(ControlPaint, CheckBoxThatKeepsItsHeightCutsItsCaptionShort)
{
    const QString twoWords = QString::fromUtf8("Übertragung 304/204 Sendegerät");
    const struct {
        const char* name;
        QString caption;
        int lines;     // the control's height in lines of the caption
        int shownLines;
        bool whole;
    } cases[] = {
        {"fits one line", QStringLiteral("VANTO"), 1, 1, true},
        {"one line", twoWords, 1, 1, false},
        {"two lines", twoWords + twoWords, 2, 2, false},
        {"two lines, fits", QString::fromUtf8("Übertragung Sendegerät"), 2, 2, true},
        {"line break on the last line", QString::fromUtf8("Äußere\r\nWerte"), 1, 1, false},
        {"blank before the cut", QStringLiteral("W") + QString(30, u' ') + QStringLiteral("X"), 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget form;
        TCheckBox box(c.caption, &form);
        box.setFont(DesignFont(19, true));
        box.SetCustomerStyle(1);
        box.SetWordWrap(true);
        box.SetKeepHeight(true);
        const TTextInk ink = TextInk(box.fontMetrics(), c.caption);
        const int height = ink.Height() + 6 + (c.lines - 1) * (ink.Height() - 1);
        box.setGeometry(0, 0, 200, height);
        form.resize(200, height);
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(box.height(), height);
        const TMarkButtonBase::CaptionLayout l = box.LayoutCaption(true);
        QSet<int> rows;
        for (const QPoint& at : l.pos)
            rows.insert(at.y());
        EXPECT_EQ(rows.size(), c.shownLines) << l.text.toStdString();
        if (c.whole) {
            EXPECT_EQ(l.text, c.caption);
        } else {
            ASSERT_TRUE(l.text.endsWith(QChar(0x2026))) << l.text.toStdString();
            EXPECT_TRUE(c.caption.startsWith(l.text.chopped(1))) << l.text.toStdString();
            EXPECT_FALSE(l.text.chopped(1).back().isSpace()) << l.text.toStdString();
            EXPECT_LE(25 + l.pos.back().x() + box.fontMetrics().horizontalAdvance(QChar(0x2026)), box.width());
        }
        EXPECT_EQ(GlyphInkProblems(&box).join(u'\n').toStdString(), "");
    }
}

// Word wrap breaks at blanks: a word that fits on a line moves there whole, a longer one is broken
// where the line ends.
TEST(ControlPaint, WordWrapKeepsWordsWhole)
{
    QFont f;
    f.setPixelSize(14);
    f.setBold(true);
    const QFontMetrics fm(f);
    const QString toggle = QStringLiteral("Toggle controlled by E-stop");
    const QString off = QStringLiteral("OFF  ") + QString(40, u'-');
    // The right end of character i when nothing wraps.
    const auto unwrappedEnd = [&](const QString& text, qsizetype i) {
        TRadioButton wide(text);
        wide.setFont(f);
        wide.resize(2000, 40);
        const TMarkButtonBase::CaptionLayout l = wide.LayoutCaption(true);
        return l.pos[i].x() + fm.horizontalAdvance(text[i]);
    };
    const auto layout = [&](const QString& text, int lineWidth) {
        TRadioButton r(text);
        r.setFont(f);
        r.SetWordWrap(true);
        r.resize(25 + lineWidth + 1, 40);
        return r.LayoutCaption(true);
    };
    // "E-stop" would have been split after the dash: it moves to the next line whole.
    const qsizetype e = toggle.indexOf(u'E');
    TMarkButtonBase::CaptionLayout l = layout(toggle, unwrappedEnd(toggle, e + 1) + 2);
    EXPECT_EQ(l.text, toggle);
    EXPECT_EQ(l.pos[e - 2].y(), l.pos[0].y());
    EXPECT_GT(l.pos[e].y(), l.pos[0].y());
    EXPECT_EQ(l.pos[e].x(), 0);
    EXPECT_EQ(l.pos[e + 5].y(), l.pos[e].y());

    // A word longer than a line starts a line of its own and is cut short after a whole character
    // with an ellipsis that ends inside the line; it is never broken across lines.
    const qsizetype dash = off.indexOf(u'-');
    const int lineWidth = unwrappedEnd(off, dash + 9) + 2;
    l = layout(off, lineWidth);
    ASSERT_TRUE(l.text.endsWith(QChar(0x2026))) << l.text.toStdString();
    EXPECT_TRUE(off.startsWith(l.text.chopped(1))) << l.text.toStdString();
    EXPECT_GT(l.pos[dash].y(), l.pos[0].y());
    EXPECT_EQ(l.pos[dash].x(), 0);
    const qsizetype last = l.text.size() - 1;
    EXPECT_EQ(l.pos[last].y(), l.pos[dash].y());
    EXPECT_LE(l.pos[last].x() + fm.horizontalAdvance(l.text[last]), lineWidth);
    EXPECT_GT(l.pos[last].x() + fm.horizontalAdvance(l.text[last]) + fm.horizontalAdvance(u'-') + 1, lineWidth);
}

// Capitals with marks rise above the font's ascent: a radio group's title shows them whole, and its
// descenders clear of the buttons below it, in the style's look and in its own.
TEST(ControlPaint, RadioGroupTitleShowsWhole)
{
    QWidget form;
    form.resize(300, 100);
    TRadioGroup group(&form);
    group.setTitle(QString::fromUtf8("Übergangsweg"));
    group.SetItems({QString::fromUtf8("Ästhetik"), QString::fromUtf8("Ölpumpe")});
    group.SetColumns(2);
    group.setGeometry(10, 10, 280, 48);
    form.show();
    for (bool own : {false, true}) {
        group.SetIsDrawPaint(own);
        QApplication::processEvents();
        QStringList problems = GlyphInkProblems(&group);
        for (int i = 0; i < group.ButtonCount(); ++i)
            problems << GlyphInkProblems(group.Buttons(i));
        EXPECT_EQ(problems.join(u'\n').toStdString(), "") << (own ? "own look" : "style's look");
    }
}

// The eliding label draws a line in the text rectangle of Qt's own label: the contents less the
// margin, less the indent on the side of the alignment (a framed label without an indent of its
// own: half an "x" less the margin). Its text starts where a QLabel of the same frame, margin,
// indent and alignment starts it, to within the rounding of the text's width.
TEST(ElidingLabel, DrawsItsLineWhereQtsLabelDoes)
{
    const struct {
        const char* name;
        QFrame::Shape frame;
        int margin, indent;
        Qt::Alignment align;
    } cases[] = {
        {"framed, left", QFrame::Box, 0, -1, Qt::AlignLeft | Qt::AlignVCenter},
        {"framed with a margin, right", QFrame::Panel, 2, -1, Qt::AlignRight | Qt::AlignVCenter},
        {"framed with a margin, centred", QFrame::Box, 2, -1, Qt::AlignCenter},
        {"own indent, left", QFrame::NoFrame, 0, 6, Qt::AlignLeft | Qt::AlignTop},
        {"own indent and margin, right", QFrame::NoFrame, 3, 6, Qt::AlignRight | Qt::AlignBottom},
        {"plain, right", QFrame::NoFrame, 0, -1, Qt::AlignRight | Qt::AlignVCenter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLabel qt(QStringLiteral("Mode0 Shutdown Time"));
        TElidingLabel own(qt.text());
        for (QLabel* l : {&qt, static_cast<QLabel*>(&own)}) {
            l->setFrameShape(c.frame);
            l->setMargin(c.margin);
            l->setIndent(c.indent);
            l->setAlignment(c.align);
            l->resize(l->fontMetrics().horizontalAdvance(qt.text()) + 40, 40);
        }
        const std::vector<DrawnText> drawnByQt = DrawnTexts(&qt), drawn = DrawnTexts(&own);
        ASSERT_EQ(drawnByQt.size(), 1u);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].text, qt.text());
        EXPECT_NEAR(drawn[0].baseline.x(), drawnByQt[0].baseline.x(), 0.5);
    }
}
