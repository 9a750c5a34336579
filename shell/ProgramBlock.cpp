#include "shell/ProgramBlock.h"

#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/text/DesignFont.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/files/ProgramFolder.h"
#include "device/windows/PromptService.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/lang/gnugettext_Packages.h"
#include "shell/Platform.h"
#include "shell/SelectEditorUnit1.h"
#include "shell/UsbStatusTimerUnit.h"
#include "shell/ZorlaApplication.h"
#include "shell/controls/wdHintWnd2.h"
#include "sim/SimProgrammer.h"

#include <QApplication>
#include <QToolTip>
#include <memory>

QStringList SiblingPrograms(bool isW64)
{
    if (isW64)
        return {QStringLiteral("Zorla3K.exe"), QStringLiteral("Zorla3K_W64.exe"), QStringLiteral("ZorlaTools.exe"),
                QStringLiteral("Tivra3xTools.exe"), QStringLiteral("Tivra3xTools_W64.exe")};
    return {QStringLiteral("Zorla3K.exe"), QStringLiteral("Zorla3K_W64.exe"), QStringLiteral("ZorlaTools_W64.exe"),
            QStringLiteral("Tivra3xTools.exe")};
}

QString OwnExecutableName(bool isW64)
{
    return isW64 ? QStringLiteral("ZorlaTools_W64.exe") : QStringLiteral("ZorlaTools.exe");
}

QString OwnExecutable;

QString ApplicationTitle() { return SeriesText + QStringLiteral(" ") + EditorTitleText + ProgramVersionText; }

void InitializeUnits(bool isW64)
{
    // The translation layer and the one language pack (English, the installed catalogues).
    LanguagePack();
    // The HID link starts closed; under ZORLA_SIMULATOR the simulated programmer takes its place.
    sim::InstallSimulatorFromEnvironment();
    StatusPollBusy = false;
    // Shared model texts, the own executable name, the program's folder as current directory.
    InitCommFunit();
    OwnExecutable = OwnExecutableName(isW64);
    FillDefaultMessages();
    Z3hIniFile.Reset();
    // The status monitor ticks from here on whenever events are processed.
    CreateStatusMonitor();
    // Never translated: "ImeName" of every control, fonts, the record-area grid.
    TP_GlobalIgnoreProperty("ImeName");
    TP_GlobalIgnoreClass("QTableWidget");
}

void FinalizeUnits()
{
    DestroyStatusMonitor();
    Z3hIniFile.Reset();
}

namespace {

// Hints: the program's own hint window, after 500 ms, for up to 120000 ms, in "Tahoma" dark blue.
void ApplyHintSettings()
{
    QToolTip::setFont(WithDesignFamilies(QFont()));
    InstallHintWindow(500, 120000, 0x663300);
}

// A start-up problem of the single-instance rule: a warning box, and a line on stderr.
void ReportSingleInstanceProblem(const QString& text, const QString& detail = {})
{
    const QString message = detail.isEmpty() ? text : text.arg(detail);
    qWarning("%s", qPrintable(message));
    Prompts().WarningBox(ApplicationTitle(), message);
}

} // namespace

int RunProgramBlock(const TProgramBlockOptions& options)
{
    // 1-2. One running copy per user; "-close" (exact, case-sensitive) replaces the running one.
    const QString key = options.instanceKey.isEmpty() ? Platform::DefaultInstanceKey() : options.instanceKey;
    auto instance = std::make_unique<Platform::TSingleInstance>(key);
    const bool closeSwitch = options.arguments.size() > 1 && options.arguments[1] == QStringLiteral("-close");
    bool oldCopyStays = false;
    if (!instance->Claim() && instance->LockError().isEmpty()) {
        if (!closeSwitch) {
            if (instance->SendActivate())
                return 0;
            // Unless the running copy has ended meanwhile, or its lock turns out to be left over.
            if (!instance->Claim() && instance->LockError().isEmpty()) {
                ReportSingleInstanceProblem(
                    Translate(QStringLiteral("A copy of the program is already running but does not answer. Close it, then start the program again.")));
                return 1;
            }
        } else {
            instance->SendClose();
            // The new copy talks to the programmer only once the old one has let it go.
            oldCopyStays = !instance->ClaimAfterExit(options.closeWaitMs) && instance->LockError().isEmpty();
            // When the old copy ends later, this one takes the key, so that later starts reach it.
            if (oldCopyStays) {
                qWarning("the running copy did not end within %d ms", options.closeWaitMs);
                instance->KeepClaiming();
            }
        }
    }
    if (!instance->IsOwner() && !instance->LockError().isEmpty())
        // Nothing to ask: this copy runs without the key.
        ReportSingleInstanceProblem(Translate(QStringLiteral("This copy of the program cannot check for another running copy (%1).")),
                                    instance->LockError());
    if (instance->IsOwner() && !instance->ListenError().isEmpty())
        ReportSingleInstanceProblem(
            Translate(QStringLiteral("Later starts of the program cannot reach this copy (%1): they cannot bring it to the front or close it.")),
            instance->ListenError());

    // Requests of later copies count from now on, also while a start-up box is open: before the
    // main window exists a close request ends the box and the start, an activation raises the box.
    bool closeRequested = false;
    QObject::connect(instance.get(), &Platform::TSingleInstance::activateRequested, instance.get(), [] {
        if (SelectEditorFrm) {
            SelectEditorFrm->ActivateFromOtherCopy();
        } else if (QWidget* box = QApplication::activeModalWidget()) {
            box->raise();
            box->activateWindow();
        }
    });
    QObject::connect(instance.get(), &Platform::TSingleInstance::closeRequested, instance.get(), [&closeRequested] {
        closeRequested = true;
        if (SelectEditorFrm)
            SelectEditorFrm->CloseFromOtherCopy();
        else
            TSelectEditorFrm::TerminateApplication();
    });

    // 3. Sibling programs that may hold the programmer, or an old copy that did not end: reported,
    // never blocking.
    const QStringList siblings = options.siblings.isEmpty() ? SiblingPrograms(options.isW64) : options.siblings;
    if (oldCopyStays || Platform::IsAnyProcessRunning(siblings))
        Prompts().WarningBox(QStringLiteral("USB Tool in used!  "), QStringLiteral("USB Tool can't use in Multi program. "));
    if (oldCopyStays)
        instance->Claim(); // it may have ended while the box was open
    if (closeRequested)
        return 0;

    // 4-7.
    ApplyHintSettings();
    Platform::RaiseProcessPriority();
    QCoreApplication::setApplicationName(ApplicationTitle());

    // 9-10. The main window.
    auto frm = std::make_unique<TSelectEditorFrm>();
    int code = 0;
    if (!closeRequested) {
        frm->show();
        frm->raise();
        frm->activateWindow();
        // 11. The message loop.
        code = options.messageLoop ? options.messageLoop() : QApplication::exec();
    }

    // 12. The end: the main window goes, then the hint window and the single-instance claim.
    EnableStatusMonitor(0);
    frm.reset();
    RemoveHintWindow();
    instance.reset();
    return code;
}

int ProgramMain(int argc, char** argv, bool isW64)
{
    // Before the program's folder becomes the current one and before Qt reads the temporary
    // folder (without a session runtime folder it makes one there).
    Platform::SettleTemporaryFolder();
    TZorlaApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InitializeUnits(isW64);
    TProgramBlockOptions options;
    options.isW64 = isW64;
    options.arguments = QCoreApplication::arguments();
    // Tests run copies side by side, look for a sibling of their own and wait less for a copy that
    // does not end.
    options.instanceKey = qEnvironmentVariable("ZORLA_INSTANCE_KEY");
    options.siblings = qEnvironmentVariable("ZORLA_SIBLING_PROGRAMS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool waitSet = false;
    const int closeWaitMs = qEnvironmentVariableIntValue("ZORLA_CLOSE_WAIT_MS", &waitSet);
    if (waitSet && closeWaitMs >= 0)
        options.closeWaitMs = closeWaitMs;
    const int code = RunProgramBlock(options);
    FinalizeUnits();
    return code;
}
