// The main window under a catalogue that translates every text of the template, each translation
// begun with a capital with marks: every glyph of every text shows whole in its control, for every
// model and side, at the design size and on smaller windows.
#include "ShellFixture.h"

#include "common/GlyphInk.h"
#include "common/LongCatalogue.h"
#include "device/board/ModelCatalog.h"

#include <QApplication>
#include <QComboBox>

TEST_F(ShellTest, EveryGlyphOfTheMainWindowShowsWhole)
{
    LongCatalogueScope catalogue(LongCatalogueScope::EveryTemplateText);
    Frm().show();
    ASSERT_TRUE(Frm().LangCbx1->isEnabled());
    ASSERT_EQ(Frm().Tx_chkbox->Caption(), LongCatalogueScope::LongText("Transmitter editing display"));
    // The design size (a 1366 x 768 or 1024 x 600 screen shows it whole), the window fitted to the
    // test screen, and the smallest the window may be.
    const QSize fitted = Frm().size();
    for (const QSize size : {QSize(887, 438), fitted, Frm().minimumSize()}) {
        Frm().resize(size);
        for (const TModelFacts& m : ModelCatalog) {
            for (bool tx : {true, false}) {
                Frm().Setlect_Zorla_chkbox(m.ModelCode);
                Frm().Setlect_RxTx_chkbox(tx);
                QApplication::processEvents();
                EXPECT_EQ(WindowGlyphInkProblems(&Frm()).join(u'\n').toStdString(), "")
                    << size.width() << " x " << size.height() << ", " << m.ModelCode << (tx ? " TX" : " RX");
            }
        }
    }
}
