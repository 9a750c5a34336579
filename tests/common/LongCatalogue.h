#pragma once
// A German catalogue whose texts are much longer than the English ones: the pushbutton dialogs'
// letters, function lines, interlock labels, lists and buttons, and the programmer's status text.
// Some still fit their controls, most do not.
#include "common/TestCatalogue.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/lang/gnugettext_Packages.h"

#include <QFile>
#include <QTemporaryDir>

// While it lives: the long catalogue in a program folder of its own, chosen in Comset.inc, the
// language loaded and the message tables filled from it; then the default folder, language and
// texts again.
class LongCatalogueScope {
public:
    LongCatalogueScope()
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

private:
    QTemporaryDir m_dir;
};
