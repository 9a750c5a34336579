// The progress window and the timed message dialog under a catalogue that translates every text of
// the template, each translation begun with a capital with marks: every glyph of every text shows
// whole in its control.
#include "common/GlyphInk.h"
#include "common/LongCatalogue.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/windows/DialogMsgUnit.h"
#include "device/windows/GaugeUnit1.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

std::string Listed(const QStringList& problems) { return problems.join(u'\n').toStdString(); }

class WindowInk : public ::testing::Test {
protected:
    void TearDown() override { ResetGaugeState(); }
    LongCatalogueScope catalogue{LongCatalogueScope::EveryTemplateText};
};

} // namespace

TEST_F(WindowInk, ProgressWindowShowsEveryGlyphWhole)
{
    ShowGauge(MsgText[49], clTeal);
    for (int percent : {0, 8, 50, 100}) {
        GaugeFrm->Gauge1->setValue(percent);
        QApplication::processEvents();
        ASSERT_FALSE(DrawnTexts(GaugeFrm->Gauge1).empty());
        EXPECT_EQ(Listed(WindowGlyphInkProblems(GaugeFrm)), "") << percent;
    }
}

// A success and an error dialog with a title and a text of two lines, and the longest message
// without a title; the error's title as it flashes, larger and back.
TEST_F(WindowInk, TimedDialogShowsEveryGlyphWhole)
{
    ASSERT_TRUE(MsgText[16].startsWith(QString::fromUtf8("Ü")));
    QString longest;
    for (const QString& t : MsgText)
        if (t.size() > longest.size())
            longest = t;
    const struct {
        QString title, text;
        int picture;
    } cases[] = {
        {LongCatalogueScope::LongText("Zorla 308"), MsgText[16], TDialogMsgFrm::SuccessPicture},
        {LongCatalogueScope::LongText("Zorla308 TX Writing"), MsgText[14] + "\r\n" + MsgText[139],
         TDialogMsgFrm::ErrorPicture},
        {QString(), longest, TDialogMsgFrm::ErrorPicture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TDialogMsgFrm dlg;
        TimedDialogRequest r;
        r.title = c.title;
        r.text = c.text;
        r.ticks = 999;
        r.picture = c.picture;
        dlg.Setup(r);
        dlg.show();
        QApplication::processEvents();
        // The check sees the texts.
        if (!c.title.isEmpty()) {
            EXPECT_FALSE(DrawnTexts(dlg.CaptionLabel).empty());
        }
        EXPECT_FALSE(DrawnTexts(dlg.MsgMemo->viewport()).empty());
        for (int tick = 0; tick < 3; ++tick) {
            QApplication::processEvents();
            EXPECT_EQ(Listed(WindowGlyphInkProblems(&dlg)), "") << "tick " << tick;
            dlg.Tick();
        }
        dlg.Timer1->stop();
    }
}
