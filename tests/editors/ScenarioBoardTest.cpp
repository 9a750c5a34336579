// The boards of the simulated programmer's scenarios are normal boards of their models: opened from
// the main window, the model's editor reads each without an error and writes it back unchanged,
// and a fresh editor's write is not refused.
#include "tests/editors/MainWindowScope.h"

#include "common/OnceShown.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/windows/DialogMsgUnit.h"
#include "shell/BtnSetUnit2.h"

#include <QComboBox>
#include <QLineEdit>
#include <cctype>
#include <string>
#include <vector>

using namespace sim;

namespace {

struct ScenarioCase {
    const EditorModelRow* model;
    bool tx;
    QString scenario; // empty: the side has none
    std::string name;
};

const EditorModelRow* EditorRowOf(TModelRow row)
{
    for (const EditorModelRow* r : EditorModelRows())
        if (r->facts->Row == row)
            return r;
    return nullptr;
}

// Every scenario of every side of every model in the catalogue; a side without one is a case too.
std::vector<ScenarioCase> AllScenarioCases()
{
    std::vector<ScenarioCase> cases;
    for (const TModelFacts& m : ModelCatalog) {
        if (!EditorRowOf(m.Row))
            continue; // EveryModelHasAnEditorRow fails
        for (const bool tx : {true, false}) {
            if (!tx && !m.HasReceiver())
                continue;
            const std::string side = std::string(m.TypeKey) + (tx ? "Tx" : "Rx");
            bool any = false;
            for (const Scenario& s : Scenarios()) {
                if (s.model != m.Row || s.tx != tx)
                    continue;
                any = true;
                std::string name = side + "_" + s.name.toStdString();
                for (char& ch : name)
                    if (!std::isalnum(static_cast<unsigned char>(ch)))
                        ch = '_';
                cases.push_back({EditorRowOf(m.Row), tx, s.name, name});
            }
            if (!any)
                cases.push_back({EditorRowOf(m.Row), tx, {}, side + "_none"});
        }
    }
    return cases;
}

// Prompts that report a fault: anything but a question, a success box and the Kovra 304's plain
// read box.
QStringList Faults(const RecordingPrompts& prompts)
{
    QStringList out;
    for (const PromptRecord& r : prompts.log) {
        const bool fine = r.kind == PromptKind::MessageDlg || r.kind == PromptKind::Message
                       || (r.kind == PromptKind::TimedDialog && r.picture == TDialogMsgFrm::SuccessPicture);
        if (!fine)
            out << QString::fromLatin1(PromptKindName(r.kind)) + "|" + r.title + "|" + r.text;
    }
    return out;
}

int Successes(const RecordingPrompts& prompts)
{
    int n = 0;
    for (const PromptRecord& r : prompts.log)
        n += r.kind == PromptKind::TimedDialog && r.picture == TDialogMsgFrm::SuccessPicture;
    return n;
}

class ScenarioBoards : public ModelEditorFixture<ScenarioCase> {
protected:
    void SetUp() override
    {
        ModelEditorFixture::SetUp();
        ASSERT_FALSE(c.scenario.isEmpty()) << "no scenario board";
        bool known = false;
        board = ScenarioBoard(c.scenario, &known);
        ASSERT_TRUE(known && board.has_value());
        prompts.defaultAnswer = mrOk;
    }

    bool Unchanged(SimProgrammer& s) const
    {
        return s.hasBoard() && s.board().bytes == board->bytes && s.board().words == board->words;
    }

    const ScenarioCase c = GetParam();
    std::optional<Board> board;
};

void PrintTo(const ScenarioCase& c, std::ostream* os) { *os << c.name; }

TEST(ScenarioBoardCases, EveryModelHasAnEditorRow)
{
    for (const TModelFacts& m : ModelCatalog)
        EXPECT_NE(EditorRowOf(m.Row), nullptr) << m.TypeKey;
}

TEST_P(ScenarioBoards, ReadFromTheMainWindowAndWrittenBackUnchanged)
{
    form.reset();
    const ProgramMainWindowScope program;
    MainWindowOnBoard w(board);
    if (!c.tx) { // every 93LC46 receiver looks the same: the technician picks the model
        w.main.Setlect_Zorla_chkbox(std::uint16_t(c.model->facts->ModelCode));
        w.main.Setlect_RxTx_chkbox(false);
    }
    ASSERT_EQ(w.main.GetSelectZorlaItem(), int(c.model->facts->Row));

    QStringList readFaults, writeFaults;
    QStringList emptyLists; // lists the editor shows without an entry
    int percentShown = -1;
    bool written = false;
    int writeSuccesses = 0;
    OnceShown<TModelEditorFrm>(&w.main, c.model->open, [&](TModelEditorFrm& editor) {
        percentShown = GaugePercent;
        for (const QComboBox* box : editor.findChildren<QComboBox*>())
            if (box->isVisibleTo(&editor) && box->currentIndex() < 0)
                emptyLists << box->objectName();
        readFaults = Faults(prompts);
        prompts.Clear();
        try {
            written = editor.SendDataBtnClick();
        } catch (const ErrorMessage& e) {
            writeFaults << e.text();
        }
        writeFaults << Faults(prompts);
        writeSuccesses = Successes(prompts);
        editor.CloseWithoutQuestion();
    });
    try {
        w.main.OKBtnClick();
    } catch (const ErrorMessage& e) {
        readFaults << e.text();
    }
    EXPECT_EQ(percentShown, 100) << AllPrompts().toStdString();
    EXPECT_TRUE(readFaults.isEmpty()) << readFaults.join("\n").toStdString();
    EXPECT_TRUE(emptyLists.isEmpty()) << emptyLists.join(", ").toStdString();
    EXPECT_TRUE(written);
    EXPECT_TRUE(writeFaults.isEmpty()) << writeFaults.join("\n").toStdString();
    EXPECT_EQ(writeSuccesses, 1);
    EXPECT_TRUE(Unchanged(*w.sim)) << "the board written back changed";
}

TEST_P(ScenarioBoards, AFreshEditorsWriteIsNotRefused)
{
    auto s = installSimulator(board);
    form->TxRx_is_Change(c.tx);
    bool written = false;
    QStringList faults;
    try {
        written = form->SendDataBtnClick();
    } catch (const ErrorMessage& e) {
        faults << e.text();
    }
    faults << Faults(prompts);
    EXPECT_TRUE(written);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllModels, ScenarioBoards, ::testing::ValuesIn(AllScenarioCases()),
                         [](const ::testing::TestParamInfo<ScenarioCase>& info) { return info.param.name; });

// The receiver scenarios (a transmitter or a board without a model holds no pushbutton code).
std::vector<ScenarioCase> ReceiverScenarioCases()
{
    std::vector<ScenarioCase> cases;
    for (const ScenarioCase& c : AllScenarioCases())
        if (!c.tx && !c.scenario.isEmpty())
            cases.push_back(c);
    return cases;
}

using ReceiverScenarioBoards = ScenarioBoards;

// The pushbutton code a receiver scenario holds, as its model's editor reads it, is one the pair
// dialog shows as it stands: each pair preset in the dialog and taken back with OK is unchanged.
TEST_P(ReceiverScenarioBoards, PushbuttonCodeKeptByThePairDialog)
{
    auto s = installSimulator(board);
    form->TxRx_is_Change(false);
    ASSERT_TRUE(form->ReadDataBtnClick()) << AllPrompts().toStdString();
    const auto* edit = form->findChild<QLineEdit*>(QStringLiteral("DecodeFun_Edit1"));
    // The code is words 7 and 8 of a 93LC46 receiver (RxMap::FuncCode1to4); the 24LC04 receiver of
    // the Zorla312 has none.
    const bool hasCode = c.model->facts->RxRom == 93;
    ASSERT_EQ(edit && edit->isVisibleTo(form.get()), hasCode) << "the function-code edit DecodeFun_Edit1";
    if (!hasCode)
        return;
    const QString code = Trim(edit->text());
    ASSERT_FALSE(code.isEmpty());
    for (int pair = 1; pair < code.size(); pair += 2) {
        SCOPED_TRACE(pair);
        TCodeDialogRun<TBtnSetFrm2> dialog(BtnSetFrm2, form.get());
        BtnSetLoadFromCode(code, pair, pair + 1);
        QString taken = code;
        BtnSetApplyToCode(taken, pair, pair + 1);
        EXPECT_EQ(taken.toStdString(), code.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Receivers, ReceiverScenarioBoards, ::testing::ValuesIn(ReceiverScenarioCases()),
                         [](const ::testing::TestParamInfo<ScenarioCase>& info) { return info.param.name; });

} // namespace
