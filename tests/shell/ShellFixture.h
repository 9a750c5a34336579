#pragma once
// Shared set-up of the shell tests: English texts, a fresh monitor state, a recording prompt
// service, and a fake editor that the main window opens through the editor factory.
#include "common/RecordingPrompts.h"
#include "device/link/ApiUSB.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "shell/EditorFactory.h"
#include "shell/SelectEditorUnit1.h"
#include "shell/UsbStatusTimerUnit.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "sim/SimProgrammer.h"

#include <QDialog>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// What a fake editor was asked to do, in order ("side:TX", "read", "file:TX", "shown", ...).
struct FakeEditorLog {
    std::vector<std::string> calls;
    QStringList statusTexts;
    bool readResult = true;
    bool mainVisibleWhileShown = true;
    std::function<void()> whileShown;
    int created = 0;
    int destroyed = 0;
    bool Has(const std::string& call) const;
};

class FakeEditor : public IModelEditor {
public:
    FakeEditor(FakeEditorLog& log, int row);
    ~FakeEditor() override;
    QDialog* Form() const override { return m_form.get(); }
    void TxRx_is_Change(bool isTx) override;
    bool ReadDataBtnClick() override;
    void LoadFileImage(bool isTx, const TZ3hIniFile& file) override;
    void SetStatusText(const QStringList& texts) override { m_log.statusTexts = texts; }
    void ShowFirstPage() override { m_log.calls.push_back("page1"); }
    void CloseWithoutQuestion() override { m_log.calls.push_back("closed"); }

private:
    FakeEditorLog& m_log;
    std::unique_ptr<QDialog> m_form;
};

// Puts the program folder, the language and the message texts back to their defaults when it goes.
struct DefaultLanguageAtExit {
    DefaultLanguageAtExit() = default;
    DefaultLanguageAtExit(const DefaultLanguageAtExit&) = delete;
    DefaultLanguageAtExit& operator=(const DefaultLanguageAtExit&) = delete;
    ~DefaultLanguageAtExit();
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The main window (created on first use).
    TSelectEditorFrm& Frm();
    // Editors the factory makes: fakes for `rows` (all rows when empty), none for the others.
    void UseFakeEditors(std::vector<int> rows = {});
    // How many `command` requests the simulated programmer has had.
    static int Count(const sim::SimInstall& s, const QString& command)
    {
        const std::vector<QString> names = s->requestNames();
        return int(std::count(names.begin(), names.end(), command));
    }

    RecordingPrompts prompts;
    FakeEditorLog editors;
    int terminated = 0;
    std::unique_ptr<TSelectEditorFrm> frm;

private:
    EditorMaker oldMaker;
    std::function<void()> oldTerminate;
};
