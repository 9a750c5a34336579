// The translators' template the build writes (<build>/default.pot), read with the gettext tools.
#include "ShellFixture.h"

#include "device/lang/gnugettext_Packages.h"
#include "shell/KeySetUnit1.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <set>

namespace {

const QString kPot = QStringLiteral(ZORLA_BUILD_DIR "/default.pot");

int RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels); // the tools' warnings about "\r" are expected
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

class LanguageTemplate : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(QFile::exists(kPot));
        ASSERT_TRUE(dir.isValid());
        // A catalogue that translates every msgid of the template to itself: what our reader finds
        // in it is the template's msgids, byte for byte.
        const QString po = dir.filePath("en.po");
        ASSERT_EQ(RunTool("msgen", {"-o", po, kPot}), 0);
        ASSERT_EQ(RunTool("msgfmt", {"-o", dir.filePath("en.mo"), po}), 0);
        auto cat = MoCatalogue::load(dir.filePath("en.mo"));
        ASSERT_TRUE(cat.has_value());
        ids = std::make_unique<MoCatalogue>(std::move(*cat));
    }
    void TearDown() override
    {
        SetTranslateRecorder({});
        ShellTest::TearDown();
    }
    bool Holds(const QString& text) const { return ids->lookup(text) == text; }

    QTemporaryDir dir;
    std::unique_ptr<MoCatalogue> ids;
};

} // namespace

TEST_F(LanguageTemplate, IsAValidTemplateThatATranslationMergesWith)
{
    EXPECT_EQ(RunTool("msgfmt", {"--check", "-o", dir.filePath("check.mo"), kPot}), 0);
    QFile po(dir.filePath("de.po"));
    ASSERT_TRUE(po.open(QIODevice::WriteOnly));
    po.write("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
             "msgid \"next step\"\nmsgstr \"weiter\"\n");
    po.close();
    const QString merged = dir.filePath("merged.po");
    ASSERT_EQ(RunTool("msgmerge", {"--quiet", "-o", merged, po.fileName(), kPot}), 0);
    QFile m(merged);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    const QByteArray text = m.readAll();
    EXPECT_TRUE(text.contains("msgid \"next step\"\nmsgstr \"weiter\""));
    EXPECT_TRUE(text.contains("msgid \"Open File\"\nmsgstr \"\""));
}

// Every text the tables, the main window and the pushbutton dialog pass through Translate.
TEST_F(LanguageTemplate, HoldsEveryTextTheWindowsAndTablesTranslate)
{
    std::set<QString> translated;
    SetTranslateRecorder([&](const QString& t) { translated.insert(t); });
    FillDefaultMessages();
    Frm();
    {
        TKeySetFrm1 keys;
        LanguagePack().DefaultToTranslateForm(&keys);
        for (int button : {1, 3, 5})
            keys.SetInterlockLabel(button, QString(), true, true);
    }
    SetTranslateRecorder({});
    EXPECT_GT(translated.size(), 150u);
    for (const QString& t : translated)
        EXPECT_TRUE(Holds(t)) << t.toStdString();
    EXPECT_TRUE(translated.count("U + D Interlock"));
    EXPECT_TRUE(translated.count("Transmitter editing display"));
}

// Texts written in the code as Translate calls, and texts built at run time elsewhere.
TEST_F(LanguageTemplate, HoldsTheCodesOwnTextsByteForByte)
{
    const char* const texts[] = {
        "check e-stop before system is started\r\n" // an editor's hint with its CR LF
        "(After power ON, elevate e-stop and press START within 3 min)",
        "Cannot write the file \"%s\": %s",      // escaped quotes
        "Continue or cancel  ?",                 // doubled blank
        "Get SerialNumber data fail~ ",          // trailing blank, through serialText
        "\"%s\" holds the unknown device type %4.4x.", // QStringLiteral inside Translate
        "EEPROM ID check unmatch~",
        "secs",
        "Warning",
        "[Advanced Mode1 Shutdown Time] Function", // firmware gates, built at run time
        "[Assign 7th pushbutton wake] Function",
        "The transmitter's firmware version is not the one this form was read from. Read the transmitter again.",
        "German",                                 // language names of the box
        "+20 dbm", "+9 dbm", "0 dbm", "-2 dbm",   // frequency-hopping power items
    };
    for (const char* t : texts)
        EXPECT_TRUE(Holds(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(Holds("Continue or cancel ?"));
    EXPECT_FALSE(Holds("USB Tool in used!  ")); // shown untranslated
    EXPECT_FALSE(Holds("+ 9 dbm"));
    EXPECT_FALSE(Holds("  0 dbm"));
}
