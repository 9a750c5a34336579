/*
 * Runs the main window from a program place that is either installed or copied, and checks where
 * the open-file prompt starts and how a chosen language is stored for the next start. Each test
 * builds a ProgramPlace, whose folders may be read-only or writable. It opens the form through
 * Frm() and reads the prompts the fixture records instead of showing them. TearDown resets the
 * form before the shell teardown and then refills the English default messages, so a language
 * chosen in one test does not reach the next.
 */
#include "ShellFixture.h"
#include "common/ProgramPlace.h"
#include "common/TestCatalogue.h"
#include "device/lang/LangDefaultMsgUnit1.h"

#include <QComboBox>
#include <QDir>

namespace {

class InstalledMainWindow : public ShellTest {
protected:
    void TearDown() override
    {
        frm.reset();
        ShellTest::TearDown();
        FillDefaultMessages(); // English again after the place has gone
    }
    // Picks the language box's item as the user does.
    void Choose(int index)
    {
        // Setting the index alone does not apply a language, so LangCbx1Change is called
        // afterwards, as the box's change handler would be.
        Frm().LangCbx1->setCurrentIndex(index);
        Frm().LangCbx1Change();
    }
};

} // namespace

TEST_F(InstalledMainWindow, OpenFileStartsInTheHomeFolder)
{
    // An installed program starts the open-file prompt in the home folder, and a copied one starts
    // it in its own bin folder.
    for (const auto install : {ProgramPlace::Copied, ProgramPlace::Installed}) {
        ProgramPlace place(install, ProgramPlace::ReadOnly);
        prompts.Cancel();
        Frm().OpenFileBtnClick();
        ASSERT_NE(prompts.Last(PromptKind::OpenFile), nullptr);
        EXPECT_EQ(prompts.Last(PromptKind::OpenFile)->text,
                  install == ProgramPlace::Installed ? QDir::homePath() : place.Bin());
        // The form is reset on each pass, so the next place gets a new window built with that
        // place in effect.
        frm.reset();
    }
}

// For a normal user, and for root, who may write the program's folder but never does.
TEST_F(InstalledMainWindow, TheLanguageChosenIsKeptForTheNextStart)
{
    for (const auto access : {ProgramPlace::ReadOnly, ProgramPlace::Writable}) {
        SCOPED_TRACE(access == ProgramPlace::Writable ? "root" : "user");
        ProgramPlace place(ProgramPlace::Installed, access);
        InstallCatalogue(place.Bin(), "de_DE", {{"Transmitter editing display", "Sender"}});
        // The setting is expected in the config folder. Read gives "(none)" for the bin copy, so
        // nothing may be written there, even when the folder is writable.
        place.Lock();
        ResetLanguagePack();
        ASSERT_TRUE(Frm().LangCbx1->isEnabled());
        Choose(1);
        EXPECT_EQ(prompts.log.size(), 0u) << prompts.Texts().join("\n").toStdString();
        EXPECT_EQ(ProgramPlace::Read(place.Config() + "/Comset.inc"), "[LangSet]\r\nLangName=de_DE\r\n");
        EXPECT_EQ(ProgramPlace::Read(place.Bin() + "/Comset.inc"), "(none)");

        // The next start.
        frm.reset();
        // Resetting the language pack before the new form is built makes it load the stored
        // choice, as a new start would.
        ResetLanguagePack();
        EXPECT_EQ(Frm().LangCbx1->currentIndex(), 1);
        EXPECT_EQ(Frm().Tx_chkbox->Caption(), "Sender");
        frm.reset();
    }
}

// The report speaks the language chosen, not the one before.
TEST_F(InstalledMainWindow, ALanguageThatCannotBeKeptIsReportedWithTheFile)
{
    ProgramPlace place(ProgramPlace::Installed, ProgramPlace::ReadOnly);
    InstallCatalogue(place.Bin(), "de_DE",
                     {{"Transmitter editing display", "Sender"},
                      {"Cannot write the file \\\"%s\\\": %s", "Die Datei \\\"%s\\\" kann nicht geschrieben werden: %s"},
                      {"its folder cannot be created", "ihr Ordner kann nicht angelegt werden"}});
    InstallCatalogue(place.Bin(), "fr_FR",
                     {{"Transmitter editing display", "Emetteur"},
                      {"Cannot write the file \\\"%s\\\": %s", "Impossible d'écrire le fichier \\\"%s\\\" : %s"},
                      {"its folder cannot be created", "son dossier ne peut pas être créé"}});
    // A plain file stands where the config folder belongs, so the folder cannot be created and
    // saving the language fails.
    ProgramPlace::Write(place.Root() + "/config", "a file where the configuration folder should be");
    place.Lock();
    ResetLanguagePack();
    // en_US comes first, so index 2 chooses de_DE and index 1 chooses fr_FR in the choices below.
    ASSERT_EQ(LanguagePack().FLangCodes, (QStringList{"en_US", "fr_FR", "de_DE"}));
    const QString file = place.Config() + "/Comset.inc";
    const struct {
        int index;
        QString report, caption;
    } choices[] = {
        {2, "Die Datei \"" + file + "\" kann nicht geschrieben werden: ihr Ordner kann nicht angelegt werden", "Sender"},
        {1, "Impossible d'écrire le fichier \"" + file + "\" : son dossier ne peut pas être créé", "Emetteur"},
    };
    for (const auto& c : choices) {
        prompts.Clear();
        Choose(c.index);
        // The failure is reported exactly once, in a timed dialog with a red title. The file path
        // is filled in, and the text is already in the newly chosen language.
        ASSERT_EQ(prompts.Count(PromptKind::TimedDialog), 1) << prompts.Texts().join("\n").toStdString();
        EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->text.toStdString(), c.report.toStdString());
        EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->titleColor, clRed);
        // The choice holds for this run, and the box is usable again.
        EXPECT_EQ(Frm().Tx_chkbox->Caption(), c.caption);
        EXPECT_EQ(Frm().LangCbx1->currentIndex(), c.index);
        EXPECT_TRUE(Frm().LangCbx1->isEnabled());
    }
}
