// The size an editor opens at: its design size, or larger where its pages need more room (long
// texts of a catalogue), as far as the screen allows; only a screen too small scrolls the pages.
#include "common/EditorWindows.h"
#include "common/LongCatalogue.h"
#include "shell/controls/ScreenFit.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

class EditorOpeningSize : public EditorWindowTest {
protected:
    void TearDown() override
    {
        SetScreenAreaForTests(QRect());
        EditorWindowTest::TearDown();
    }
};

// Every editor on each of its sides, opened on a screen of `screen`.
void ForEveryEditorOpened(QSize screen, const EditorVisit& visit)
{
    SetScreenAreaForTests(QRect(QPoint(0, 0), screen));
    ::ForEveryEditorOpened([&](TModelEditorFrm& form, const TModelFacts& m, const std::string& editor) {
        visit(form, m, editor + " on " + std::to_string(screen.width()) + " x " + std::to_string(screen.height()));
    });
    SetScreenAreaForTests(QRect());
}

// The window with its frame (the platform's once framed, else the one it was placed by) is inside
// the screen.
void ExpectInside(TModelEditorFrm& form, QSize screen, const std::string& what)
{
    EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(form.geometry().marginsAdded(ExpectedFrame(&form))))
        << what << ": " << form.x() << ", " << form.y() << ", " << form.width() << " x " << form.height();
}

bool Scrolls(const QScrollBar* bar) { return bar->isVisible() && bar->maximum() > 0; }

} // namespace

TEST_F(EditorOpeningSize, WithoutACatalogueEveryEditorOpensAtItsDesignSize)
{
    for (QSize screen : {QSize(1366, 768), QSize(1920, 1080)})
        ForEveryEditorOpened(screen, [&](TModelEditorFrm& form, const TModelFacts&, const std::string& what) {
            EXPECT_EQ(form.size(), form.DesignSize()) << what;
            EXPECT_FALSE(Scrolls(form.MainBox->horizontalScrollBar())) << what;
            EXPECT_FALSE(Scrolls(form.MainBox->verticalScrollBar())) << what;
            ExpectInside(form, screen, what);
        });
}

// Texts a third longer than the English make the 1700's columns wider than its 835 pixels, and the
// Zorla308's wider than its 1000: the editors open wide enough for their pages while the screen
// has the room, and inside the screen when it has not, where only then the pages scroll sideways.
TEST_F(EditorOpeningSize, LongTextsWidenTheEditorAsFarAsTheScreenAllows)
{
    LongCatalogueScope catalogue{LongCatalogueScope::EveryTemplateTextLonger};
    const QSize wide(1366, 768);
    ForEveryEditorOpened(wide, [&](TModelEditorFrm& form, const TModelFacts& m, const std::string& what) {
        EXPECT_FALSE(Scrolls(form.MainBox->horizontalScrollBar())) << what;
        EXPECT_FALSE(Scrolls(form.MainBox->verticalScrollBar())) << what;
        EXPECT_GE(form.width(), form.DesignSize().width()) << what;
        EXPECT_EQ(form.height(), form.DesignSize().height()) << what;
        if (m.Row == RowZorla1700) {
            EXPECT_GT(form.width(), form.DesignSize().width()) << what;
        }
        ExpectInside(form, wide, what);
    });

    for (QSize small : {QSize(1024, 600), QSize(800, 480)})
        ForEveryEditorOpened(small, [&](TModelEditorFrm& form, const TModelFacts&, const std::string& what) {
            ExpectInside(form, small, what);
            const QSize content = form.ContentSizeHint();
            const int bar = form.MainBox->verticalScrollBar()->sizeHint().width();
            if (content.width() + bar <= small.width()) {
                EXPECT_FALSE(Scrolls(form.MainBox->horizontalScrollBar())) << what;
            }
            if (content.height() + bar <= small.height() - TitleBarAllowance) {
                EXPECT_FALSE(Scrolls(form.MainBox->verticalScrollBar())) << what;
            }
        });
}
