/*
 * Tests the language pack against a temporary program folder. It covers the code, identifier and
 * description tables, the scan for installed .mo catalogues, and catalogue parsing and rejection.
 * It also covers translation, reading and writing the chosen language in Comset.inc, and
 * translating widget forms and restoring them. The Lang fixture resets the pack before and after
 * each test, so each test starts with only English. Its install helper writes a catalogue under
 * locale/<code>/LC_MESSAGES and resets the pack, so the next LanguagePack() call sees it.
 * Catalogues come from the build tree's tests/lang folder.
 */
#include "common/FileSizeLimit.h"
#include "common/TestCatalogue.h"
#include "device/files/IniFile.h"
#include "device/files/ProgramFolder.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/lang/gnugettext_Packages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <sys/stat.h>

// A control that keeps its own item texts, as the radio group does.
class ItemsBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
public:
    QStringList items() const { return m_items; }
    void setItems(const QStringList& v) { m_items = v; }

private:
    // Exposed only through the items property; FormsAreTranslatedAndBackAgain expects
    // TranslateForm to translate these texts and EnglishToTranslateForm to restore them, though
    // the box is neither a label nor a button.
    QStringList m_items;
};

namespace {

QString builtCatalogue(const QString& name)
{
    // ZORLA_BUILD_DIR is a string literal joined at compile time, so "de_DE.mo" becomes
    // ZORLA_BUILD_DIR "/tests/lang/de_DE.mo".
    return QStringLiteral(ZORLA_BUILD_DIR "/tests/lang/") + name;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot be used in a
    // function returning a value; a missing file yields an empty array, which fails later checks.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

class Lang : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The pack is reset after pointing the program folder at the empty temporary directory, so
        // it is rebuilt from that folder with only English.
        SetProgramFolder(dir.path());
        ResetLanguagePack();
    }
    void TearDown() override
    {
        // Reset before clearing the folder, so no later test sees this test's catalogues; the
        // directory itself is deleted when the fixture member is destroyed after TearDown.
        ResetLanguagePack();
        SetProgramFolder(QString());
    }
    // Installs catalogue bytes as locale/<code>/LC_MESSAGES/default.mo and rescans.
    void install(const QString& code, const QByteArray& mo)
    {
        const QString folder = dir.path() + "/locale/" + code + "/LC_MESSAGES";
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile f(folder + "/default.mo");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mo);
        // Closing flushes the bytes before the reset that follows makes the pack read them.
        f.close();
        ResetLanguagePack();
    }
    // Copies the catalogue built for the same code, for example "de_DE" reads tests/lang/de_DE.mo.
    void install(const QString& code) { install(code, readAll(builtCatalogue(code + ".mo"))); }
    void writeComset(const QByteArray& text)
    {
        QFile f(dir.path() + "/Comset.inc");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file replaces any earlier Comset.inc and is flushed when f goes out of scope.
        f.write(text);
    }
    QByteArray comset() { return readAll(dir.path() + "/Comset.inc"); }

    QTemporaryDir dir;
};

} // namespace

TEST(LangTables, CodesIdentifiersAndDescriptions)
{
    // en_US must stay first: later tests use index 0 as the English entry.
    EXPECT_EQ(TLanguagePack::KnownLangCodes().size(), 29);
    EXPECT_EQ(TLanguagePack::KnownLangCodes().first(), "en_US");
    // Codes match ignoring case and surrounding blanks (" de_lu " gives 1031), and unknown or
    // empty codes fall back to 1033, the English identifier.
    struct {
        const char* code;
        quint32 id;
    } ids[] = {{"en_US", 1033}, {"EN_gb", 1033}, {"xx_XX", 1033}, {"", 1033}, {"zh_TW", 31748}, {"nl_BE", 19},
               {"fr_CA", 1036}, {" de_lu ", 1031}, {"af_ZA", 54},   {"sv_FI", 1053}, {"nn_NO", 2068}};
    for (const auto& c : ids)
        EXPECT_EQ(TLanguagePack::Get_LangID(c.code), c.id) << c.code;
    // Several identifiers may share one code (2058 and 20490 both give es_ES), and unknown
    // identifiers, including 0, give en_US.
    struct {
        quint32 id;
        const char* code;
    } codes[] = {{3076, "zh_CN"}, {17, "ja_JP"}, {1043, "nl_NL"}, {1028, "zh_TW"}, {2058, "es_ES"},
                 {20490, "es_ES"}, {21514, "en_US"}, {2059, "en_US"}, {1078, "af_ZA"}, {4103, "de_LU"},
                 {0, "en_US"}};
    for (const auto& c : codes)
        EXPECT_EQ(TLanguagePack::GetLangCode(c.id), c.code) << c.id;
    EXPECT_EQ(TLanguagePack::LangCodesDescription(1044), "NorwegianBokmol");
    EXPECT_EQ(TLanguagePack::LangCodesDescription(31748), "Chinese(Traditional)");
    // 1035 has no name, so its description is "Unkown " plus the identifier in four hex digits and
    // a blank: 1035 is 0x040B.
    EXPECT_EQ(TLanguagePack::LangCodesDescription(1035), "Unkown 040B ");
}

TEST_F(Lang, ScanFindsInstalledCataloguesInTableOrder)
{
    // With no locale folder the pack holds only the built-in English entry.
    EXPECT_FALSE(LanguagePack().HasLangLocaleDir());
    EXPECT_EQ(LanguagePack().FLangCodes, QStringList{"en_US"});
    install("de_DE");
    install("fr_FR");
    TLanguagePack& lp = LanguagePack();
    EXPECT_TRUE(lp.HasLangLocaleDir());
    // The order follows the code table, not the order of installing: de_DE went in first but comes
    // after fr_FR.
    EXPECT_EQ(lp.FLangCodes, (QStringList{"en_US", "fr_FR", "de_DE"}));
    QStringList names{"stale"};
    // The list is replaced, not appended to, so "stale" disappears.
    EXPECT_TRUE(lp.Get_LanguageNames(names));
    EXPECT_EQ(names, (QStringList{"English", "French", "German"}));
}

TEST_F(Lang, TranslateFollowsTheCatalogue)
{
    EXPECT_EQ(Translate("Language"), "Language");
    EXPECT_EQ(Translate(""), "");
    install("de_DE");
    // Switching to de_DE makes Translate use that catalogue until en_US is chosen again at 146.
    LanguagePack().Change_UseLanguage("de_DE");
    EXPECT_EQ(TLanguagePack::CurrentCatalogueCode(), "de_DE");
    struct {
        const char* en;
        const char* tr;
    } cases[] = {{"Language", "Sprache"},
                 {"Blank only", "Blank only"}, // a translation of blanks falls back to the text
                 {"Not in catalogue", "Not in catalogue"},
                 {"Size", "Größe"},
                 {"Line one\r\nLine two ", "Zeile eins\r\nZeile zwei "},
                 {"Open", "Open"}, // only entries with a context
                 {"file", "Datei"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Translate(QString::fromUtf8(c.en)), QString::fromUtf8(c.tr)) << c.en;
    LanguagePack().Change_UseLanguage("en_US");
    EXPECT_EQ(Translate("Language"), "Language");
}

TEST_F(Lang, BothByteOrdersAndOtherCharsets)
{
    // The same German catalogue, stored in little-endian and in big-endian form, must parse to the
    // same lookups.
    for (const char* name : {"de_DE.mo", "de_DE.be.mo"}) {
        const auto cat = MoCatalogue::parse(readAll(builtCatalogue(name)));
        ASSERT_TRUE(cat) << name;
        EXPECT_EQ(cat->lookup("Size"), QString::fromUtf8("Größe"));
    }
    const auto fr = MoCatalogue::parse(readAll(builtCatalogue("fr_FR.mo"))); // ISO-8859-1
    ASSERT_TRUE(fr);
    EXPECT_EQ(fr->lookup("Settings"), QString::fromUtf8("Paramètres"));
}

TEST_F(Lang, DamagedCataloguesAreRejectedAndEnglishApplies)
{
    const QByteArray good = readAll(builtCatalogue("de_DE.mo"));
    // Overwrites four bytes at the given offset with v in little-endian order; for example
    // patched(4, 0x00020000) writes 00 00 02 00 at bytes 4 to 7.
    auto patched = [&](int at, quint32 v) {
        QByteArray d = good;
        for (int i = 0; i < 4; ++i)
            d[at + i] = char((v >> (8 * i)) & 0xFF);
        return d;
    };
    // the string tables begin at the offsets in the header; entry 1 of the originals lies at +8
    const quint32 origTab = quint8(good[12]) | quint8(good[13]) << 8;
    QByteArray badUtf8 = good;
    // Breaks the UTF-8 encoding of the translation of "Size", so the parser's check of the text
    // encoding is tested.
    badUtf8.replace(QByteArray("Gr\xC3\xB6\xC3\x9F" "e"), QByteArray("Gr\xC3\xC3\xC3\x9F" "e"));
    const QByteArray damaged[] = {
        QByteArray(),
        good.left(20),
        good.left(good.size() - 3),
        patched(0, 0x12345678),                 // magic
        patched(4, 0x00020000),                 // major revision 2
        patched(8, 0x7FFFFFFF),                 // count past the end
        patched(12, quint32(good.size())),      // table outside the file
        patched(int(origTab) + 12, 0x7FFFFFF0), // string offset outside the file
        patched(int(origTab) + 8, 200),         // length runs over its NUL
        badUtf8,
    };
    for (const QByteArray& d : damaged)
        EXPECT_FALSE(MoCatalogue::parse(d)) << d.size();
    // Without this check, a failed replace would make the bad-UTF-8 case just test the good
    // catalogue again.
    ASSERT_NE(badUtf8, good);

    // A catalogue cut in half is installed; choosing it must not throw and must leave English in
    // use.
    install("de_DE", good.left(good.size() / 2));
    EXPECT_NO_THROW(LanguagePack().Change_UseLanguage("de_DE"));
    EXPECT_EQ(Translate("Language"), "Language");
}

TEST_F(Lang, StoredCodeIsMatchedAgainstKnownCodes)
{
    install("de_DE");
    TLanguagePack& lp = LanguagePack();
    // Without Comset.inc the stored code defaults to en_US.
    EXPECT_EQ(lp.Get_LangCode_By_LangIni(), "en_US"); // no Comset.inc

    writeComset("[langset]\r\nlangname= EN_gb \r\n");
    // The value is trimmed and normalised to lower-case language and upper-case region; en_GB is
    // not installed, so the index is 0, the English entry.
    EXPECT_EQ(lp.Get_LangCode_By_LangIni(), "en_GB");
    EXPECT_EQ(lp.FLangID, 1033u);
    EXPECT_EQ(lp.GetLangIndex(), 0);

    writeComset("[LangSet]\r\nLangName=../../de_DE\r\n"); // never a path
    // A value containing a path is refused and English applies, so the locale folder cannot be
    // left.
    EXPECT_EQ(lp.Get_LangCode_By_LangIni(), "en_US");
    lp.Change_Language_By_LangIni();
    EXPECT_EQ(TLanguagePack::CurrentCatalogueCode(), "en_US");

    writeComset("[LangSet]\r\nLangName=it_IT\r\n"); // known but not installed
    EXPECT_EQ(lp.Get_LangIdx_By_LangIni(), 0);
    // it_IT is a known code, so its identifier 1040 is set, but with no catalogue installed its
    // index is 0.
    EXPECT_EQ(lp.FLangID, 1040u);

    // a regional code uses its first language's catalogue; the box follows that catalogue
    writeComset("[LangSet]\r\nLangName=de_LU\r\n");
    EXPECT_EQ(lp.Get_LangIdx_By_LangIni(), 0);
    lp.Change_Language_By_LangIni();
    EXPECT_EQ(TLanguagePack::CurrentCatalogueCode(), "de_DE");
    EXPECT_EQ(Translate("Language"), "Sprache");
    // The box index follows the loaded catalogue (de_DE, index 1), while at 218 the exact code
    // de_LU matched no installed entry.
    EXPECT_EQ(lp.GetLangIndex(), 1);
}

TEST_F(Lang, FinnishIsSelectableWithTheUnknownDescription)
{
    // German bytes installed under fi_FI: it is listed and loadable even though the table gives it
    // no name.
    install("fi_FI", readAll(builtCatalogue("de_DE.mo")));
    writeComset("[LangSet]\r\nLangName=fi_FI\r\n");
    TLanguagePack& lp = LanguagePack();
    EXPECT_EQ(lp.Get_LangIdx_By_LangIni(), 1);
    EXPECT_EQ(lp.FLangID, 1035u);
    QStringList names;
    lp.Get_LanguageNames(names);
    EXPECT_EQ(names.value(1), "Unkown 040B ");
    lp.Change_Language_By_LangIni();
    EXPECT_EQ(TLanguagePack::CurrentCatalogueCode(), "fi_FI");
}

TEST_F(Lang, ChoiceIsStoredInComset)
{
    install("de_DE");
    writeComset("[Other]\r\nKeep=1\r\n\r\n[LangSet]\r\nLangName=en_US\r\n");
    TLanguagePack& lp = LanguagePack();
    // Only indexes 0 and 1 exist here (en_US and de_DE), so 2 and -1 are refused without writing.
    EXPECT_FALSE(lp.Set_LangIdx_By_LangIni(2));
    EXPECT_FALSE(lp.Set_LangIdx_By_LangIni(-1));
    EXPECT_TRUE(lp.Set_LangIdx_By_LangIni(1));
    EXPECT_EQ(lp.FLangID, 1031u);
    // Other sections such as [Other] must survive the rewrite.
    EXPECT_TRUE(comset().contains("LangName=de_DE"));
    EXPECT_TRUE(comset().contains("Keep=1"));
    ResetLanguagePack();
    // After a reset the pack rereads Comset.inc, so the choice persists.
    EXPECT_EQ(LanguagePack().Get_LangIdx_By_LangIni(), 1);
}

TEST_F(Lang, ChoosingALanguageChangesOnlyTheLangNameLine)
{
    install("de_DE");
    TLanguagePack& lp = LanguagePack();
    const QByteArray before = "; settings of the service PC\r\n[Other]\r\nKeep=1\r\nno equals sign\r\n\r\n"
                              "[LangSet]\r\nLangName = \"de_DE\"\r\n[LangSet]\r\nLangName=it_IT\r\n";
    writeComset(before);
    EXPECT_EQ(lp.Get_LangIdx_By_LangIni(), 1); // quotes are not part of the value
    ASSERT_TRUE(lp.Set_LangIdx_By_LangIni(0));
    // Only the first [LangSet] section's value changes: the key's spacing stays, the quotes go,
    // and the comment line, the line without an equals sign and the second section are kept.
    EXPECT_EQ(comset(), QByteArray(before).replace("LangName = \"de_DE\"", "LangName =en_US"));

    writeComset("[Other]\r\nKeep=1\r\n");
    ASSERT_TRUE(lp.Set_LangIdx_By_LangIni(1));
    // A missing [LangSet] section is appended after a blank line.
    EXPECT_EQ(comset(), "[Other]\r\nKeep=1\r\n\r\n[LangSet]\r\nLangName=de_DE\r\n");

    // Saved as UTF-16 by an editor: read, and kept UTF-16.
    QByteArray utf16("\xFF\xFE");
    // Interleaving a zero after each byte, after the FF FE mark, gives little-endian UTF-16 for
    // this ASCII text.
    for (char c : QByteArray("[LangSet]\r\nLangName=de_DE\r\n"))
        utf16 += QByteArray(1, c) + '\0';
    writeComset(utf16);
    ResetLanguagePack();
    EXPECT_EQ(LanguagePack().Get_LangIdx_By_LangIni(), 1);
    ASSERT_TRUE(LanguagePack().Set_LangIdx_By_LangIni(0));
    // Lengths are given because the arrays contain NULs: five characters with four zeros between
    // them make 9 bytes.
    EXPECT_EQ(comset(), QByteArray(utf16).replace(QByteArray("d\0e\0_\0D\0E", 9), QByteArray("e\0n\0_\0U\0S", 9)));
}

TEST_F(Lang, AFullDiskKeepsComset)
{
    install("de_DE");
    const QByteArray before = "[LangSet]\r\nLangName=en_US\r\n";
    writeComset(before);
    for (rlim_t limit : {rlim_t(0), rlim_t(10)})
        EXPECT_TRUE(RunWithFileSizeLimit(limit, [&] { return !LanguagePack().Set_LangIdx_By_LangIni(1); })) << limit;
    // The failed writes must leave the earlier content whole.
    EXPECT_EQ(comset(), before);
}

TEST_F(Lang, ATranslatedFormatThatTakesOtherArgumentsFallsBackToTheEnglishOne)
{
    InstallCatalogue(dir.path(), "de_DE",
                     {{"Cannot write the file \\\"%s\\\": %s", "Datei %d nicht geschrieben: %s"},
                      {"it is not a regular file", "keine normale Datei"},
                      {"\\\"%s\\\" names no known memory (rom %d).", "\\\"%s\\\": Speicher %d unbekannt."}});
    LanguagePack().Change_UseLanguage("de_DE");
    // The German form has %d where the English has %s, so the English format is used; the next
    // entry keeps %s and %d in the same order and is used.
    EXPECT_EQ(Translate("Cannot write the file \"%s\": %s"), "Cannot write the file \"%s\": %s");
    EXPECT_EQ(Translate("\"%s\" names no known memory (rom %d)."), "\"%s\": Speicher %d unbekannt.");

    const QString fifo = dir.path() + "/fifo.ini";
    // A FIFO is not a regular file, so WriteFileAtomically fails and builds its message from the
    // English format with the translated reason.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString error;
    EXPECT_FALSE(WriteFileAtomically(fifo, "x", &error));
    EXPECT_EQ(error, "Cannot write the file \"" + fifo + "\": keine normale Datei");

    TZ3hIniFile reader;
    // rom=25 is expected to name no known memory, giving the translated message with the file name
    // and the number filled in.
    EXPECT_FALSE(reader.LoadFromIni(IniFile::Parse("[fileComm]\r\nmType=Zorla308TX\r\ntxrx=1\r\nrom=25\r\n"), "a.ini"));
    EXPECT_EQ(reader.ErrMsg, "\"a.ini\": Speicher 25 unbekannt.");
}

TEST_F(Lang, UnwritableComsetStillAppliesTheChoiceForThisRun)
{
    install("de_DE");
    // A folder in place of Comset.inc makes every write fail.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Comset.inc")); // a folder in its place
    TLanguagePack& lp = LanguagePack();
    EXPECT_NO_THROW(EXPECT_FALSE(lp.Set_LangIdx_By_LangIni(1)));
    // The choice is kept in memory for this run even though it could not be stored.
    lp.Change_Language_By_LangIni();
    EXPECT_EQ(TLanguagePack::CurrentCatalogueCode(), "de_DE");
    EXPECT_EQ(lp.FLangID, 1031u);
    EXPECT_EQ(lp.GetLangIndex(), 1);
    EXPECT_EQ(Translate("Read"), "Lesen");
}

TEST_F(Lang, FormsAreTranslatedAndBackAgain)
{
    install("de_DE");
    install("fr_FR");
    QWidget form;
    form.setWindowTitle("Settings");
    auto* lay = new QVBoxLayout(&form);
    auto* label = new QLabel("Language");
    auto* button = new QPushButton("Read");
    button->setToolTip("Write");
    auto* combo = new QComboBox;
    combo->addItems({"Normal", "Write"});
    auto* tabs = new QTabWidget;
    tabs->addTab(new QWidget, "Page 1");
    auto* group = new QGroupBox("Settings");
    auto* edit = new QLineEdit("Read");
    auto* grid = new QTableWidget(1, 2);
    auto* inGrid = new QLabel("Read");
    grid->setCellWidget(0, 0, inGrid);
    for (QWidget* w : std::initializer_list<QWidget*>{label, button, combo, tabs, group, edit, grid})
        lay->addWidget(w);
    auto* box = new ItemsBox;
    box->setItems({"Read", "Write"});
    lay->addWidget(box);
    // Captured before translating, to check at 363 that translation leaves fonts unchanged.
    const QFont font = label->font();

    TLanguagePack& lp = LanguagePack();
    lp.Change_UseLanguage("de_DE");
    lp.TranslateForm(&form);
    EXPECT_EQ(form.windowTitle(), "Einstellungen");
    EXPECT_EQ(label->text(), "Sprache");
    EXPECT_EQ(button->text(), "Lesen");
    EXPECT_EQ(button->toolTip(), "Schreiben");
    // "Normal (de)" is the catalogue's own translation of "Normal".
    EXPECT_EQ(combo->itemText(0), "Normal (de)");
    EXPECT_EQ(combo->itemText(1), "Schreiben");
    EXPECT_EQ(tabs->tabText(0), "Seite 1");
    EXPECT_EQ(group->title(), "Einstellungen");
    EXPECT_EQ(edit->text(), "Read");   // data, not a label
    EXPECT_EQ(inGrid->text(), "Read"); // the record grid is left alone
    EXPECT_EQ(label->font(), font);
    EXPECT_EQ(box->items(), (QStringList{"Lesen", "Schreiben"}));

    // another language starts from the English originals, not from the German texts
    label->setText("Write"); // set by code since: the new original
    lp.Change_UseLanguage("fr_FR");
    // ReTranslateForm starts from the English texts, so entries missing from the French catalogue
    // fall back to English, not to the German left on the form.
    lp.ReTranslateForm(&form);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Paramètres"));
    EXPECT_EQ(label->text(), "Write");
    EXPECT_EQ(button->text(), "Read");
    EXPECT_EQ(combo->itemText(1), "Write");

    lp.FLangID = 1031;
    // With FLangID set to 1031, the de_DE identifier (see 247), DefaultToTranslateForm gives
    // German texts even though fr_FR was the last catalogue chosen.
    lp.DefaultToTranslateForm(&form);
    EXPECT_EQ(label->text(), "Schreiben");
    EXPECT_EQ(tabs->tabText(0), "Seite 1");

    // Restores every recorded English text and resets FLangID to the English identifier 1033.
    lp.EnglishToTranslateForm(&form);
    EXPECT_EQ(lp.FLangID, 1033u);
    EXPECT_EQ(form.windowTitle(), "Settings");
    EXPECT_EQ(label->text(), "Write");
    EXPECT_EQ(button->text(), "Read");
    EXPECT_EQ(combo->itemText(0), "Normal");
    EXPECT_EQ(tabs->tabText(0), "Page 1");
    EXPECT_EQ(box->items(), (QStringList{"Read", "Write"}));
    // A null form is expected to be accepted without effect.
    lp.TranslateForm(nullptr);
}

#include "LangTest.moc"

