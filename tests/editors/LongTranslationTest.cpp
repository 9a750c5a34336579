// The editors and the pushbutton dialogs under a catalogue that translates every text of the
// template, each translation begun with a capital with marks: list items built in code are
// translated, and every glyph of every text shows whole in its control.
#include "MainWindowScope.h"
#include "RandomImages.h"
#include "common/FileDialogLook.h"
#include "common/GlyphInk.h"
#include "common/LongCatalogue.h"
#include "common/PairDialogChoices.h"
#include "common/RecordingPrompts.h"
#include "device/board/ModelCatalog.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/link/ApiUSB.h"
#include "device/windows/CommFunitMsg.h"
#include "device/windows/DialogMsgUnit.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"
#include "editors/common/ModelEditorFrame.h"
#include "editors/vanto_kovra_1700/VantoKeySetUnit.h"
#include "shell/BtnSetUnit2.h"
#include "shell/KeySetUnit1.h"
#include "shell/controls/ScreenFit.h"
#include "shell/controls/MyRadioGroup.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

class LongTranslation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
    }
    void TearDown() override
    {
        delete BtnSetFrm2;
        BtnSetFrm2 = nullptr;
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
    }
    RecordingPrompts prompts;
    LongCatalogueScope catalogue{LongCatalogueScope::EveryTemplateText};
};

// Every editor on each of its sides: as opened, then with a board image of each kind the side
// shows (a random one of the model's transmitter kinds; a random receiver). `visit` gets the form
// and what it shows.
void ForEveryEditorState(const std::function<void(TModelEditorFrm&, const std::string&)>& visit)
{
    RandomImages::Generator random(27);
    RandomImages::ForEveryModel([&](const RandomImages::ModelCase& m) {
        const std::unique_ptr<IModelEditor> editor = MakeFrameEditor(m.model.Row);
        TModelEditorFrm& form = *static_cast<TFrameEditorAdapter*>(editor.get())->Editor();
        form.show();
        for (bool tx : {true, false}) {
            if (!tx && !m.model.HasReceiver())
                continue;
            const std::string side = tx ? "transmitter" : "receiver";
            form.TxRx_is_Change(tx);
            visit(form, side + " as opened");
            const size_t kinds = tx ? m.modelBytes.size() : 1;
            for (size_t k = 0; k < kinds; ++k) {
                if (!tx && m.model.RxRom == 93)
                    *form.Rx93Image() = random.Rx93();
                else if (!tx)
                    *form.Rx24Image() = random.Rx312();
                else {
                    TEeprom24lc04 img = random.TxOf(m);
                    if (m.model.Row != RowZorla1700)
                        img[TxMap::EEIDLow] = m.modelBytes[k];
                    *form.TxImage() = img;
                }
                try {
                    form.UnpackSide(tx);
                } catch (const std::exception&) {
                    continue; // refused: the form is as it was
                }
                visit(form, side + " image " + std::to_string(k));
            }
        }
    });
}

// The items of the list boxes and radio groups of `window` that are texts of the template, shown
// untranslated.
QStringList UntranslatedItems(QWidget* window, const LongCatalogueScope& catalogue)
{
    QStringList out;
    for (QComboBox* box : window->findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            if (catalogue.IsKey(box->itemText(i)))
                out << box->objectName() + QStringLiteral(": \"") + box->itemText(i) + u'"';
    for (TCustomRadioGroup* group : window->findChildren<TCustomRadioGroup*>())
        for (const QString& item : group->Items())
            if (catalogue.IsKey(item))
                out << group->objectName() + QStringLiteral(": \"") + item + u'"';
    return out;
}

std::string Listed(const QStringList& problems) { return problems.join(u'\n').toStdString(); }

} // namespace

// Lists filled in code, when the editor opens, when it shows a board and when the technician picks
// an item of any list (lists that follow another are filled again), show no catalogue key
// untranslated; the pair dialog's lists too.
TEST_F(LongTranslation, EveryListItemOfEveryEditorIsTranslated)
{
    ForEveryEditorState([&](TModelEditorFrm& form, const std::string& state) {
        EXPECT_EQ(Listed(UntranslatedItems(&form, catalogue)), "") << state;
        QApplication::setActiveWindow(&form);
        for (QComboBox* box : form.findChildren<QComboBox*>()) {
            if (!box->isVisibleTo(&form) || !box->isEnabled())
                continue;
            for (int i = 0; i < box->count(); ++i) {
                box->setFocus();
                box->setCurrentIndex(i);
                try {
                    emit box->activated(i);
                } catch (const std::exception&) {
                    // a choice the editor refuses (a stop channel)
                }
                EXPECT_EQ(Listed(UntranslatedItems(&form, catalogue)), "")
                    << state << ", " << box->objectName().toStdString() << " item " << i;
            }
        }
    });
    TBtnSetFrm2 pair;
    TranslateCodeDialog(&pair);
    for (bool interlock : {false, true}) {
        pair.InterlockCbx->SetChecked(interlock);
        EXPECT_EQ(Listed(UntranslatedItems(&pair, catalogue)), "");
    }
    EXPECT_EQ(pair.Right_RGp1->Items().value(0), LongCatalogueScope::LongText("Normal"));
}

// Capitals with marks rise above the font's ascent: their marks show whole in every control of
// every editor, on both pages, as the editor opens and on the windows of a 1366 x 768 and a
// 1024 x 600 screen.
TEST_F(LongTranslation, EveryGlyphOfEveryEditorShowsWhole)
{
    ForEveryEditorState([&](TModelEditorFrm& form, const std::string& state) {
        const QSize opened = form.size();
        for (const QSize size : {opened, QSize(1000, 768 - TitleBarAllowance), QSize(1000, 600 - TitleBarAllowance)}) {
            form.resize(size);
            for (QWidget* page : {form.TabSheet1, form.TabSheet2}) {
                form.PageControl1->setCurrentWidget(page);
                QApplication::processEvents();
                EXPECT_EQ(Listed(WindowGlyphInkProblems(&form)), "")
                    << state << ", " << size.width() << " x " << size.height() << ", page "
                    << page->objectName().toStdString();
            }
        }
        form.resize(opened);
        form.PageControl1->setCurrentWidget(form.TabSheet1);
    });
}

// The same in the pushbutton dialogs, for every function and layout. The pair dialog's "InterLock"
// in one word longer than its box shows cut short on one line, not broken inside the word.
TEST_F(LongTranslation, EveryGlyphOfThePushbuttonDialogsShowsWhole)
{
    TKeySetFrm1 keys;
    TranslateCodeDialog(&keys);
    keys.ShowSixButtons(true);
    keys.show();
    for (int digit = 0; digit <= 7; ++digit) {
        for (int n = 1; n <= 6; ++n) {
            CurrentKeyBtn = n;
            keys.BtnImgSet(digit);
        }
        for (bool straight : {false, true}) {
            straight ? keys.KeyLabelsStraightLayout() : keys.KeyLabelsCrossLayout();
            QApplication::processEvents();
            EXPECT_EQ(Listed(WindowGlyphInkProblems(&keys)), "")
                << "digit " << digit << (straight ? " straight" : " cross");
        }
    }

    TBtnSetFrm2 pair;
    TranslateCodeDialog(&pair);
    ForEveryPairChoice(pair, [&pair] { EXPECT_EQ(Listed(WindowGlyphInkProblems(&pair)), ""); });
    ASSERT_EQ(pair.InterlockCbx->Caption(), LongCatalogueScope::LongText("InterLock"));
    const TMarkButtonBase::CaptionLayout interlock = pair.InterlockCbx->LayoutCaption(true);
    ASSERT_TRUE(interlock.text.endsWith(QChar(0x2026))) << interlock.text.toStdString();
    EXPECT_TRUE(pair.InterlockCbx->Caption().startsWith(interlock.text.chopped(1)));
    for (const QPoint& at : interlock.pos)
        EXPECT_EQ(at.y(), 0) << interlock.text.toStdString();

    TVantoKeySetFrm vanto;
    TranslateCodeDialog(&vanto);
    vanto.show();
    for (int digit = 0; digit <= 7; ++digit) {
        for (int n = 1; n <= 8; ++n)
            vanto.BtnImgSet(n, digit);
        QApplication::processEvents();
        EXPECT_EQ(Listed(WindowGlyphInkProblems(&vanto)), "") << "digit " << digit;
    }
}

// The editor's Open and Save and the main window's Open File show the file type from the catalogue
// and, where Qt's German translation is installed, Qt's own texts in German; the timed dialog's
// button is translated, its title is shown as given.
TEST_F(LongTranslation, TheFileDialogsAndTheTimedDialogSpeakTheCatalogue)
{
    PromptService* recording = InstallPrompts(nullptr);
    const bool german = QtTranslationInstalled("de");
    const std::unique_ptr<IModelEditor> editor = MakeFrameEditor(RowZorla308);
    TModelEditorFrm& form = *static_cast<TFrameEditorAdapter*>(editor.get())->Editor();
    form.TxRx_is_Change(true);
    const ProgramMainWindowScope program;
    TSelectEditorFrm main;
    const struct {
        const char* name;
        std::function<void()> open;
        const char* germanTitle;
    } dialogs[] = {
        {"editor's Open", [&] { form.Open1Click(); }, "Öffnen"},
        {"editor's Save", [&] { form.Save1Click(); }, "Speichern unter"},
        {"main window's Open File", [&] { main.OpenFileBtnClick(); }, "Öffnen"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        FileDialogLook look;
        look.ReadNext();
        d.open();
        ASSERT_TRUE(look.shown);
        EXPECT_EQ(look.types, QStringList{LongCatalogueScope::LongText("Ini Files") + " (*.ini)"});
        EXPECT_EQ(look.patterns, QStringList{"*.ini"});
        if (german) {
            EXPECT_EQ(look.title.toStdString(), d.germanTitle);
            EXPECT_EQ(look.lookIn.toStdString(), "Suchen in:");
            EXPECT_EQ(look.fileName.toStdString(), "Dateiname:");
        }
    }

    QString button, title;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(DialogMsgFrm, nullptr);
        button = DialogMsgFrm->ExitBtn->text();
        title = DialogMsgFrm->CaptionLabel->text();
        DialogMsgFrm->ExitBtn->click();
    });
    ShowSuccessMsg("Zorla308 TX Reading", MsgText[16], 999);
    EXPECT_EQ(button, LongCatalogueScope::LongText("Close"));
    EXPECT_EQ(title, " Zorla308 TX Reading");
    InstallPrompts(recording);
}
