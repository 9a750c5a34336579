#pragma once
// The application object: every exception that leaves an event handler ends there and is shown in
// the application's error box; the run goes on. Its windows share the keyboard rules of
// InstallApplicationKeyboard.
#include <QApplication>
#include <functional>

class TZorlaApplication : public QApplication {
    Q_OBJECT
public:
    TZorlaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one delivery; an exception it throws is shown in the application's error box (ErrorMessage
// with its text, any other with what it says) and the delivery counts as not handled.
bool DeliverShowingErrors(const std::function<bool()>& deliver);
