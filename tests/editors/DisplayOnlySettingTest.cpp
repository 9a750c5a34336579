// A display-only setting is not the technician's to change: when the board holds a value its list
// does not have (a channel limit above 68, a band the 1700 does not list, a step the 312 does not
// name), the box shows the board's value, and "Writing-in" and "Save" go ahead without asking for a
// choice and write the value back as the board holds it.
#include "common/ParamFileFolder.h"
#include "common/RecordingPrompts.h"
#include "device/board/ModelCatalog.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/link/ApiUSB.h"
#include "device/text/CommOptionUnit.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"
#include "sim/SimProgrammer.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <map>

using namespace sim;

namespace {

struct DisplayOnlyCase {
    std::string name;
    TModelRow row;
    std::map<int, int> bytes; // on a transmitter of the model, band 433 MHz
    std::function<TNumberComboBox*(TModelEditorFrm*)> box;
    QString shown;           // the box's text
    std::map<int, int> kept; // board cells after the write
    QByteArray saved;        // a line of the saved file
    bool opened = false;     // the board's image comes from a file (the 1700 refuses to read it)
};

TNumberComboBox* StepBox(TModelEditorFrm* f, const char* name) { return f->findChild<TNumberComboBox*>(name); }

std::vector<DisplayOnlyCase> Cases()
{
    std::vector<DisplayOnlyCase> cases;
    // Every model: channel limit 0x50 (mode 1 with the 40-second shutdown, which every mode-1
    // list holds).
    for (const TModelFacts& m : ModelCatalog)
        cases.push_back({std::string(m.TypeKey) + " channel limit 0x50",
                         m.Row,
                         {{132, 0x01}, {139, 0x50}, {142, 1}},
                         [](TModelEditorFrm* f) { return f->Ch_Limit1; },
                         "80",
                         {{139, 0x50}},
                         "0x08B=50"});
    cases.push_back({"1700 band 0x09 with power 0x85",
                     RowZorla1700,
                     {{138, 0x09}, {141, 0x85}},
                     [](TModelEditorFrm* f) { return f->Band_Combo; },
                     "0x09",
                     {{138, 0x09}, {141, 0x85}},
                     "0x08A=09",
                     true});
    cases.push_back({"312 step 1 value 7",
                     RowZorla312,
                     {{129, 1}, {130, 0x71}},
                     [](TModelEditorFrm* f) { return StepBox(f, "SW_Step1"); },
                     "7",
                     {{129, 1}, {130, 0x71}},
                     "0x082=71"});
    return cases;
}

class DisplayOnlySetting : public ::testing::Test, protected ParamFileFolder {};

} // namespace

TEST_F(DisplayOnlySetting, ShowsTheBoardValueAndWritesItBack)
{
    FillDefaultMessages();
    for (const DisplayOnlyCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        RecordingPrompts prompts;
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        StatusPollBusy = false;
        Board board = Board::tx24(ModelCatalog[c.row].TxEEIDs[0], 0x0430, 4);
        for (const auto& [address, value] : c.bytes)
            board.bytes[size_t(address)] = std::uint8_t(value);
        auto s = installSimulator(board);
        const std::unique_ptr<IModelEditor> editor = MakeFrameEditor(c.row);
        TModelEditorFrm* form = static_cast<TFrameEditorAdapter*>(editor.get())->Editor();
        form->TxRx_is_Change(true);
        if (c.opened) {
            std::copy(board.bytes.begin(), board.bytes.begin() + 512, form->TxImage()->begin());
            form->UnpackSide(true);
        } else {
            ASSERT_TRUE(form->ReadDataBtnClick()) << prompts.Texts().join("\n").toStdString();
        }

        TNumberComboBox* box = c.box(form);
        EXPECT_FALSE(box->isEnabledTo(form->Pnl_Body));
        EXPECT_EQ(box->currentText(), c.shown);
        EXPECT_EQ(box->BoxColor(), clMaroon);

        prompts.Clear();
        prompts.Answer(mrOk); // "Are you sure ...?"
        EXPECT_TRUE(form->SendDataBtnClick()) << prompts.Texts().join("\n").toStdString();
        for (const auto& [address, value] : c.kept)
            EXPECT_EQ(s->board().bytes[size_t(address)], value) << "byte " << address;

        prompts.Clear();
        const QString file = Path("held.ini");
        prompts.AnswerFile(file);
        form->Save1Click();
        EXPECT_EQ(prompts.log.size(), 1u) << prompts.Texts().join("\n").toStdString();
        EXPECT_TRUE(Read(file).contains(c.saved));
    }
}
