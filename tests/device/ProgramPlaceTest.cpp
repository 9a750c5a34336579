#include "common/ProgramPlace.h"
#include "common/TestCatalogue.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/gnugettext_Packages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QByteArray German = "[LangSet]\r\nLangName=de_DE\r\n";

// A catalogue where an installation keeps it: <share>/locale/<code>/LC_MESSAGES/zorla-tools.mo.
void InstallSharedCatalogue(const QString& share, const QString& code,
                            const std::vector<std::pair<const char*, const char*>>& entries)
{
    InstallCatalogue(share, code, entries);
    const QString lc = share + "/locale/" + code + "/LC_MESSAGES/";
    ASSERT_TRUE(QFile::rename(lc + "default.mo", lc + "zorla-tools.mo"));
}

} // namespace

TEST(ProgramPlace, InstalledIsTheDesktopEntryBesideTheBinFolder)
{
    {
        ProgramPlace copied(ProgramPlace::Copied, ProgramPlace::Writable);
        EXPECT_FALSE(ProgramInstalled());
        EXPECT_EQ(InstalledDataFolder(), QString());
        EXPECT_EQ(FileDialogFolder(), copied.Bin());
    }
    ProgramPlace installed(ProgramPlace::Installed, ProgramPlace::ReadOnly);
    EXPECT_TRUE(ProgramInstalled());
    EXPECT_EQ(InstalledDataFolder(), installed.Share());
    EXPECT_EQ(FileDialogFolder(), QDir::homePath());
}

TEST(ProgramPlace, AFolderThatCannotBeWrittenKeepsComsetInTheUsersConfiguration)
{
    ProgramPlace place(ProgramPlace::Installed, ProgramPlace::ReadOnly);
    InstallCatalogue(place.Bin(), "de_DE", {{"Read", "Lesen"}});
    const QString beside = place.Bin() + "/Comset.inc";
    const QString own = place.Config() + "/Comset.inc";
    ProgramPlace::Write(beside, German); // the administrator's choice for everyone
    place.Lock();
    ResetLanguagePack();

    // Read beside the program while the user has none.
    EXPECT_EQ(LanguagePack().Get_LangIdx_By_LangIni(), 1);

    // The user's choice goes to the configuration folder, made for it; the one beside stays.
    QString error;
    EXPECT_TRUE(LanguagePack().Set_LangIdx_By_LangIni(0, &error));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(ProgramPlace::Read(own), "[LangSet]\r\nLangName=en_US\r\n");
    EXPECT_EQ(ProgramPlace::Read(beside), German);

    // Next start: the user's own is read first.
    ResetLanguagePack();
    EXPECT_EQ(LanguagePack().Get_LangIdx_By_LangIni(), 0);
    ProgramPlace::Write(own, German);
    ResetLanguagePack();
    EXPECT_EQ(LanguagePack().Get_LangIdx_By_LangIni(), 1);
    LanguagePack().Change_Language_By_LangIni();
    EXPECT_EQ(Translate("Read"), "Lesen");
}

// An installed program run as root may write its folder, but never does: the choice goes to the
// user's configuration folder, and one beside the program (the administrator's) is only read while
// the user has none.
TEST(ProgramPlace, AnInstalledProgramNeverWritesItsOwnFolder)
{
    ProgramPlace place(ProgramPlace::Installed, ProgramPlace::Writable);
    InstallCatalogue(place.Bin(), "de_DE", {{"Read", "Lesen"}});
    InstallCatalogue(place.Bin(), "fr_FR", {{"Read", "Lire"}});
    const QByteArray French = "[LangSet]\r\nLangName=fr_FR\r\n";
    const QString beside = place.Bin() + "/Comset.inc";
    const QString own = place.Config() + "/Comset.inc";
    ProgramPlace::Write(beside, French);
    const auto listing = [&] { return QDir(place.Bin()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); };
    const QStringList before = listing();
    ResetLanguagePack();
    ASSERT_EQ(LanguagePack().FLangCodes, (QStringList{"en_US", "fr_FR", "de_DE"}));
    EXPECT_EQ(LanguagePack().Get_LangIdx_By_LangIni(), 1);

    QString error;
    EXPECT_TRUE(LanguagePack().Set_LangIdx_By_LangIni(2, &error));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(ProgramPlace::Read(own), German);
    EXPECT_EQ(ProgramPlace::Read(beside), French);
    EXPECT_EQ(listing(), before);

    ResetLanguagePack();
    EXPECT_EQ(LanguagePack().Get_LangIdx_By_LangIni(), 2);
}

// A build or a copied folder that the program may write keeps Comset.inc beside the program.
TEST(ProgramPlace, AWritableFolderKeepsComsetBesideTheProgram)
{
    ProgramPlace place(ProgramPlace::Copied, ProgramPlace::Writable);
    InstallCatalogue(place.Bin(), "de_DE", {{"Read", "Lesen"}});
    const QString own = place.Config() + "/Comset.inc";
    ProgramPlace::Write(own, German);
    ResetLanguagePack();
    EXPECT_EQ(LanguagePack().Get_LangIdx_By_LangIni(), 0);
    EXPECT_TRUE(LanguagePack().Set_LangIdx_By_LangIni(1));
    EXPECT_EQ(ProgramPlace::Read(place.Bin() + "/Comset.inc"), German);
    ProgramPlace::Write(own, "[LangSet]\r\nLangName=en_US\r\n");
    ResetLanguagePack();
    EXPECT_EQ(LanguagePack().Get_LangIdx_By_LangIni(), 1);
}

TEST(ProgramPlace, AChoiceThatCannotBeKeptNamesTheFile)
{
    struct Case {
        ProgramPlace::Access access;
        const char* blocker; // a file, or a folder ending in "/", in the way; from the place's root
        const char* error;   // the message, "@" standing for the place's root
    };
    const Case cases[] = {
        {ProgramPlace::ReadOnly, "config",
         "Cannot write the file \"@/config/zorla-tools/Comset.inc\": its folder cannot be created"},
        {ProgramPlace::ReadOnly, "config/zorla-tools/Comset.inc/",
         "Cannot read the file \"@/config/zorla-tools/Comset.inc\": it is not a regular file"},
        {ProgramPlace::Writable, "prefix/bin/Comset.inc/",
         "Cannot read the file \"@/prefix/bin/Comset.inc\": it is not a regular file"},
    };
    for (const Case& c : cases) {
        ProgramPlace place(ProgramPlace::Copied, c.access);
        InstallCatalogue(place.Bin(), "de_DE", {{"Read", "Lesen"}});
        const QString blocker = place.Root() + "/" + c.blocker;
        if (blocker.endsWith('/'))
            ASSERT_TRUE(QDir().mkpath(blocker));
        else
            ProgramPlace::Write(blocker, "a file where a folder should be");
        place.Lock();
        ResetLanguagePack();
        QString error;
        EXPECT_FALSE(LanguagePack().Set_LangIdx_By_LangIni(1, &error)) << c.error;
        EXPECT_EQ(error, QString(c.error).replace("@", place.Root()));
        // The choice still holds for this run.
        LanguagePack().Change_Language_By_LangIni();
        EXPECT_EQ(Translate("Read"), "Lesen") << c.error;
        if (c.access == ProgramPlace::ReadOnly) {
            EXPECT_EQ(ProgramPlace::Read(place.Bin() + "/Comset.inc"), "(none)") << c.error;
        }
        // English is what the next start reads anyway: nothing to report.
        EXPECT_TRUE(LanguagePack().Set_LangIdx_By_LangIni(0, &error)) << c.error;
        EXPECT_EQ(error, QString());
    }
}

TEST(ProgramPlace, AnInstalledProgramFindsCataloguesInTheSharedPlaceToo)
{
    ProgramPlace place(ProgramPlace::Installed, ProgramPlace::ReadOnly);
    InstallSharedCatalogue(place.Share(), "de_DE", {{"Read", "Lesen"}});
    ResetLanguagePack();
    EXPECT_TRUE(LanguagePack().HasLangLocaleDir()); // none beside the program
    EXPECT_EQ(LanguagePack().FLangCodes, (QStringList{"en_US", "de_DE"}));
    LanguagePack().Change_UseLanguage("de_DE");
    EXPECT_EQ(Translate("Read"), "Lesen");

    // Beside the program as well; that one comes first.
    InstallCatalogue(place.Bin(), "fr_FR", {{"Read", "Lire"}});
    InstallCatalogue(place.Bin(), "de_DE", {{"Read", "Auslesen"}});
    ResetLanguagePack();
    EXPECT_EQ(LanguagePack().FLangCodes, (QStringList{"en_US", "fr_FR", "de_DE"}));
    LanguagePack().Change_UseLanguage("de_DE");
    EXPECT_EQ(Translate("Read"), "Auslesen");
}

TEST(ProgramPlace, AProgramThatIsNotInstalledLooksOnlyBesideItself)
{
    ProgramPlace place(ProgramPlace::Copied, ProgramPlace::Writable);
    InstallSharedCatalogue(place.Share(), "de_DE", {{"Read", "Lesen"}});
    ResetLanguagePack();
    EXPECT_FALSE(LanguagePack().HasLangLocaleDir());
    EXPECT_EQ(LanguagePack().FLangCodes, QStringList{"en_US"});
}
