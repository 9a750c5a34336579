/*
 * Implements the shell test fixture. A fake model editor records each request as a string in a
 * shared FakeEditorLog, and ShellTest resets the device values, monitor state, language pack and
 * messages around each test. SetUp swaps in an editor factory that makes no editors and a
 * terminate hook that only counts calls, keeping the old ones. TearDown destroys the main window
 * and then puts both back. UseFakeEditors replaces the factory so that chosen rows get a
 * FakeEditor writing to `editors`, whose modal form returns at once.
 */
#include "ShellFixture.h"

#include "device/files/TZ3hFileLibsUnit.h"

#include "device/files/ProgramFolder.h"
#include "device/lang/gnugettext_Packages.h"

bool FakeEditorLog::Has(const std::string& call) const
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

namespace {

// A dialog whose modal run only records that it was shown.
class FakeForm : public QDialog {
public:
    explicit FakeForm(FakeEditorLog& log) : m_log(log) {}
    // Returns Rejected without entering an event loop, so a test is never held up by the editor's
    // modal run.
    int exec() override
    {
        m_log.calls.push_back("shown");
        m_log.mainVisibleWhileShown = SelectEditorFrm && SelectEditorFrm->isVisible();
        if (m_log.whileShown)
            m_log.whileShown();
        return QDialog::Rejected;
    }

private:
    FakeEditorLog& m_log;
};

} // namespace

FakeEditor::FakeEditor(FakeEditorLog& log, int) : m_log(log), m_form(std::make_unique<FakeForm>(log))
{
    ++m_log.created;
}

FakeEditor::~FakeEditor() { ++m_log.destroyed; }

void FakeEditor::TxRx_is_Change(bool isTx) { m_log.calls.push_back(isTx ? "side:TX" : "side:RX"); }

bool FakeEditor::ReadDataBtnClick()
{
    m_log.calls.push_back("read");
    return m_log.readResult;
}

void FakeEditor::LoadFileImage(bool isTx, const TZ3hIniFile& file)
{
    // The EEID goes in lower-case hex without a prefix, which is the form the model table tests
    // expect in "file:TX:<hex>".
    m_log.calls.push_back(std::string("file:") + (isTx ? "TX" : "RX") + ":" +
                         QString::number(file.EEID, 16).toStdString());
}

DefaultLanguageAtExit::~DefaultLanguageAtExit()
{
    SetProgramFolder(QString());
    ResetLanguagePack();
    FillDefaultMessages();
}

void ShellTest::SetUp()
{
    ResetDeviceValues();
    ResetStatusMonitorState();
    ResetLanguagePack();
    FillDefaultMessages();
    oldMaker = SetEditorMakerForTests([](int) { return std::unique_ptr<IModelEditor>(); });
    oldTerminate = TSelectEditorFrm::SetTerminateHookForTests([this] { ++terminated; });
}

void ShellTest::TearDown()
{
    frm.reset();
    SetEditorMakerForTests(oldMaker);
    TSelectEditorFrm::SetTerminateHookForTests(oldTerminate);
    ResetStatusMonitorState();
    ResetDeviceValues();
}

TSelectEditorFrm& ShellTest::Frm()
{
    if (!frm)
        frm = std::make_unique<TSelectEditorFrm>();
    return *frm;
}

void ShellTest::UseFakeEditors(std::vector<int> rows)
{
    SetEditorMakerForTests([this, rows](int row) -> std::unique_ptr<IModelEditor> {
        if (!rows.empty() && std::find(rows.begin(), rows.end(), row) == rows.end())
            return nullptr;
        return std::make_unique<FakeEditor>(editors, row);
    });
}
