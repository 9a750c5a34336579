/*
 * Routes every event delivery through DeliverShowingErrors, which catches ErrorMessage and
 * std::exception, shows their text in the error box and reports the event as not handled.
 */
#include "shell/ZorlaApplication.h"

#include "device/text/Errors.h"
#include "device/windows/PromptService.h"
#include "shell/controls/DialogKeyboard.h"

TZorlaApplication::TZorlaApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Runs once QApplication is constructed, since InstallApplicationKeyboard does nothing without
    // qApp.
    InstallApplicationKeyboard();
}

bool TZorlaApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverShowingErrors([&] { return QApplication::notify(receiver, event); });
}

bool DeliverShowingErrors(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const ErrorMessage& e) {
        Prompts().ErrorBox(e.text());
    } catch (const std::exception& e) {
        Prompts().ErrorBox(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
