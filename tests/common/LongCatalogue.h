#pragma once
// Long catalogues. The German one: texts much longer than the English ones for the pushbutton
// dialogs' letters, function lines, interlock labels, lists and buttons, and the programmer's status
// text; some still fit their controls, most do not. The template one: every text of the translators'
// template (<build>/default.pot), each begun with a capital with marks and ended in more letters with
// marks ("Open File" reads "ÜOpen Fileäöüß"). The longer template one ends each text in a few
// words more ("ÜOpen Fileäöüß ÄÖÜ äöüß"), as a translation a third longer than the English would.
#include "common/TestCatalogue.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/lang/gnugettext_Packages.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>

// While it lives: the long catalogue in a program folder of its own, chosen in Comset.inc, the
// language loaded and the message tables filled from it; then the default folder, language and
// texts again.
class LongCatalogueScope {
public:
    enum Texts { German, EveryTemplateText, EveryTemplateTextLonger };
    // The translation of a template text in the template catalogue.
    static QString LongText(const QString& english)
    {
        return QString::fromUtf8("Ü") + english + QString::fromUtf8("äöüß");
    }

    explicit LongCatalogueScope(Texts texts = German)
    {
        if (texts == EveryTemplateText)
            InstallTemplateCatalogue("äöüß");
        else if (texts == EveryTemplateTextLonger)
            InstallTemplateCatalogue("äöüß ÄÖÜ äöüß");
        else
            InstallGerman();
        QFile comset(m_dir.filePath("Comset.inc"));
        if (comset.open(QIODevice::WriteOnly))
            comset.write("[LangSet]\r\nLangName=de_DE\r\n");
        comset.close();
        SetProgramFolder(m_dir.path());
        ResetLanguagePack();
        LanguagePack().Change_Language_By_LangIni();
        FillDefaultMessages();
    }
    ~LongCatalogueScope()
    {
        SetProgramFolder(QString());
        ResetLanguagePack();
        FillDefaultMessages();
    }
    LongCatalogueScope(const LongCatalogueScope&) = delete;
    LongCatalogueScope& operator=(const LongCatalogueScope&) = delete;

    // Whether `text` is a text of the template (a key of the template catalogue).
    bool IsKey(const QString& text) const { return m_catalogue && !m_catalogue->lookup(text).isEmpty(); }

private:
    static int RunTool(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels); // the tools warn about "\r"
        p.start(program, args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        return p.exitCode();
    }

    // Every template text begun with "Ü" and ended in `ending`.
    void InstallTemplateCatalogue(const char* ending)
    {
        const QString pot = QStringLiteral(ZORLA_BUILD_DIR "/default.pot");
        const QString lc = m_dir.filePath("locale/de_DE/LC_MESSAGES");
        ASSERT_TRUE(QDir().mkpath(lc));
        const QString en = m_dir.filePath("en.po"), de = m_dir.filePath("de.po");
        ASSERT_EQ(RunTool("msgen", {"-o", en, pot}), 0);
        ASSERT_EQ(RunTool("msgfilter", {"--keep-header", "-i", en, "-o", de, "sed", "-e", "1s/^/Ü/", "-e",
                                        QStringLiteral("$s/$/%1/").arg(QString::fromUtf8(ending))}),
                  0);
        ASSERT_EQ(RunTool("msgfmt", {"-o", lc + "/default.mo", de}), 0);
        m_catalogue = MoCatalogue::load(lc + "/default.mo");
        ASSERT_TRUE(m_catalogue.has_value());
        ASSERT_GT(m_catalogue->size(), 300);
    }

    void InstallGerman()
    {
        InstallCatalogue(m_dir.path(), "de_DE",
                         {{"U", "Hoch"},
                          {"D", "Runter"},
                          {"E", "Rechts"},
                          {"W", "Links"},
                          {"N", "Vorwärts"},
                          {"S", "Rückwärts"},
                          {"Aux", "Hilfstaste"},
                          {"Normal  ", "Normaler Tastbetrieb  "},
                          {"Interlock    ", "Gegenseitige Verriegelung    "},
                          {"Toggle  ", "Umschaltbetrieb  "},
                          {"E-stop    ", "Freigabe durch Not-Aus    "},
                          {"ON", "Dauerhaft EIN"},
                          {"OFF", "Dauerhaft AUS"},
                          {"Safe-ON", "Sicheres Einschalten"},
                          {"Safe-OFF", "Sicheres Ausschalten"},
                          {"PushButton ", "Drucktaste des Handsenders "},
                          {"SET", "Einstellen"},
                          {"Normal", "Normaler Tastbetrieb"},
                          {"Toggle", "Umschaltbetrieb"},
                          {"Toggle controlled by E-stop", "Umschalten, über Not-Aus freigegeben"},
                          {"InterLock", "Verriegelung"},
                          {"Straight type", "Gerade Bauform des Handsenders"},
                          {"OK", "Übernehmen"},
                          {"Cancel", "Abbrechen und verwerfen"},
                          {"USB programmer is connected.", "Das USB-Programmiergerät ist angeschlossen und bereit."}});
    }

    QTemporaryDir m_dir;
    std::optional<MoCatalogue> m_catalogue;
};
