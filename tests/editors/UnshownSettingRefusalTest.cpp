// A board value the editor cannot show, a kind it cannot show, or an emptied ID field: "Writing-in"
// and "Save" stop before anything happens (no question, no cell written, no file dialog) with a
// box naming the setting, until the user gives the setting a value.
#include "common/RecordingPrompts.h"
#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"
#include "sim/SimProgrammer.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace sim;

namespace {

// One row of the refusal table. The form for `row` is read from `board` on the side chosen by
// `tx`, then `edit` runs, and both the write and the save must stop with `box`. `pick` then lets
// the write go through. The Kovra 304 kind cases leave `pick` empty, so their loop ends after the
// save check.
struct RefusalCase {
    const char* name;
    int row;
    bool tx;
    Board board;
    std::function<void(TModelEditorFrm*)> edit; // after the read (may be empty)
    QString box;                                // the refusal's text begins so
    std::function<void(TModelEditorFrm*)> pick; // gives the setting a value (empty: none can)
    QString saveBox = {};                       // the save's box when the model's own check speaks first
};

// Starts from Board::tx24 with the given EEID, 0x0424 and band (4 unless given), then overwrites
// each listed byte. For example, Tx(0x0808, {{132, 0x01}, {142, 0x77}}) sets byte 132 to 1 and
// byte 142 to 0x77 and keeps every other byte tx24 chose.
Board Tx(std::uint16_t eeid, std::initializer_list<std::pair<int, int>> bytes, std::uint8_t band = 4)
{
    Board b = Board::tx24(eeid, 0x0424, band);
    for (const auto& [address, value] : bytes)
        b.bytes[size_t(address)] = std::uint8_t(value);
    return b;
}

// A frequency-hopping board on "FIX Channel" (byte 132 bit 0 and byte 133 bit 4 clear) with table
// byte 55: the channel list holds CH01 to CH50.
Board FixChannel55(std::uint16_t eeid) { return Tx(eeid, {{132, 0x00}, {133, 0x00}, {140, 55}, {141, 0}}, 9); }

// Tails of the expected refusal text. Each case puts a quoted setting name in front, so "\"RF
// power" + NotInList reads "\"RF power\": the board holds a value that is not in the list...".
const QString NotInList = QStringLiteral("\": the board holds a value that is not in the list.\r\n"
                                         "Choose a value before writing or saving.");
const QString Empty = QStringLiteral("\" is empty.\r\nEnter it before writing or saving.");

// Any entry of the list is enough to clear the refusal; the first is taken.
void Pick(QComboBox* box) { box->setCurrentIndex(0); }

} // namespace

TEST(UnshownSettingRefusal, WriteAndSaveStopBeforeAnythingHappens)
{
    FillDefaultMessages();
    // Most cases make a board value fall outside a list the form offers. The two Kovra 304 cases
    // carry a kind the editor cannot show. The last cases clear an ID field in `edit` after a read
    // that succeeded.
    const std::vector<RefusalCase> cases = {
        {"304 FIX Channel 55", RowZorla304, true, FixChannel55(0x04B4), {}, "\"[Frequency options]" + NotInList,
         [](TModelEditorFrm* f) { Pick(f->FHSS_Table_cbb); }},
        {"307 FIX Channel 55", RowZorla307, true, FixChannel55(0x07B7), {}, "\"[Frequency options]" + NotInList,
         [](TModelEditorFrm* f) { Pick(f->FHSS_Table_cbb); }},
        {"308 FIX Channel 55", RowZorla308, true, FixChannel55(0x08B8), {}, "\"[Frequency options]" + NotInList,
         [](TModelEditorFrm* f) { Pick(f->FHSS_Table_cbb); }},
        {"312 FIX Channel 55", RowZorla312, true, FixChannel55(0x12B2), {}, "\"[Frequency options]" + NotInList,
         [](TModelEditorFrm* f) { Pick(f->FHSS_Table_cbb); }},
        {"312 hopping power unknown", RowZorla312, true, Tx(0x12B2, {{132, 0x01}, {140, 3}, {141, 0x77}}, 9), {},
         "\"RF power" + NotInList, [](TModelEditorFrm* f) { Pick(f->FHSS_dbm_cbb); }},
        {"308 mode-1 shutdown code unknown", RowZorla308, true, Tx(0x0808, {{132, 0x01}, {142, 0x77}}), {},
         "\"Mode1 Shutdown Time" + NotInList, [](TModelEditorFrm* f) { Pick(f->Mode1_Shutdown_Cbx); }},
        {"304 power +15 dBm at 433 MHz", RowZorla304, true, Tx(0x0404, {{132, 0x01}, {141, 15}}), {},
         "\"RF power" + NotInList, [](TModelEditorFrm* f) { Pick(f->dBm_cbx); }},
        {"307 power +15 dBm at 433 MHz", RowZorla307, true, Tx(0x0707, {{141, 15}}), {}, "\"RF power" + NotInList,
         [](TModelEditorFrm* f) { Pick(f->dBm_cbx); }},
        {"Vanto power +15 dBm at 433 MHz", RowZorlaVanto, true, Tx(0x0706, {{132, 0x04}, {141, 15}}), {},
         "\"RF power" + NotInList, [](TModelEditorFrm* f) { Pick(f->dBm_cbx); }},
        {"308 selector step value 7", RowZorla308, true, Tx(0x0808, {{129, 1}, {130, 0x71}}), {}, "\"Step1" + NotInList,
         [](TModelEditorFrm* f) { Pick(f->findChild<QComboBox*>("SW_Step1")); }, Zorla308Text + MsgText[48]},
        {"Vanto selector byte 3", RowZorlaVanto, true, Tx(0x0706, {{132, 0x04}, {129, 3}, {130, 0x12}, {131, 0x30}}), {},
         "\"Selector Area" + NotInList, [](TModelEditorFrm* f) { Pick(f->findChild<QComboBox*>("SelectorSW")); }},
        {"Kovra 304 EN13849", RowZKovra304, true, Tx(0x04A5, {{132, 0x01}}), {},
         "This editor cannot show a \"EN13849\" board.\r\nIt is not written or saved.", {}},
        {"Kovra 304 FHSS", RowZKovra304, true, Tx(0x04B5, {{132, 0x01}}, 9), {},
         "This editor cannot show a \"915MHz FHSS\" board.\r\nIt is not written or saved.", {}},
        {"308 emptied ID", RowZorla308, true, Tx(0x0808, {}), [](TModelEditorFrm* f) { f->ID_Combo1->clear(); },
         "\"ID" + Empty, [](TModelEditorFrm* f) { f->ID_Combo1->setText("00000000"); }},
        {"304 emptied group ID", RowZorla304, true, Tx(0x0404, {{132, 0x01}}),
         [](TModelEditorFrm* f) { f->GID_Combo1->clear(); }, "\"GID" + Empty,
         [](TModelEditorFrm* f) { f->GID_Combo1->setText("00"); }},
        {"308 emptied hopping ID", RowZorla308, true, Tx(0x08B8, {{132, 0x01}, {140, 3}}, 9),
         [](TModelEditorFrm* f) { f->IDM_Edt->clear(); }, "\"ID" + Empty,
         [](TModelEditorFrm* f) { f->IDM_Edt->setText("00"); }},
        {"Vanto receiver emptied group ID", RowZorlaVanto, false, Board::rx93(0x12),
         [](TModelEditorFrm* f) { f->GID_Combo1->clear(); }, "\"GID" + Empty,
         [](TModelEditorFrm* f) { f->GID_Combo1->setText("12"); }},
        {"1700 emptied ID", RowZorla1700, true, Tx(0x0A01, {{128, 0}}, 2), [](TModelEditorFrm* f) { f->ID_Combo1->clear(); },
         "\"ID" + Empty, [](TModelEditorFrm* f) { f->ID_Combo1->setText("00000000"); }},
    };
    // Each case starts from reset prompts, device values and group-ID bookkeeping, so a case is
    // not shaped by the one before it.
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrompts prompts;
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        StatusPollBusy = false;
        // The simulator is kept in `s` so the board can be compared before and after the write.
        auto s = installSimulator(c.board);
        const std::unique_ptr<IModelEditor> editor = MakeFrameEditor(c.row);
        TModelEditorFrm* form = static_cast<TFrameEditorAdapter*>(editor.get())->Editor();
        form->TxRx_is_Change(c.tx);
        // The read must succeed first; otherwise the refusal below would not be the one under
        // test. The recorded prompts are printed to explain a failed read.
        ASSERT_TRUE(form->ReadDataBtnClick()) << prompts.Texts().join("\n").toStdString();
        if (c.edit)
            c.edit(form);
        form->Next_Button1Click(); // the record-area page in front hides no setting from the check
        // Snapshot of every byte and word, to show that the refused write touched no cell.
        const Board before = s->board();

        prompts.Clear();
        // Exactly one prompt, a message box, is allowed. A question or progress dialog showing up
        // here would mean the write got further than the check.
        EXPECT_FALSE(form->SendDataBtnClick());
        ASSERT_EQ(prompts.log.size(), 1u) << prompts.Texts().join("\n").toStdString();
        EXPECT_EQ(prompts.log[0].kind, PromptKind::MessageBox);
        EXPECT_EQ(prompts.log[0].text, c.box);
        EXPECT_EQ(s->board().bytes, before.bytes);
        EXPECT_EQ(s->board().words, before.words);

        prompts.Clear();
        // The save must raise a single box before any file dialog. The "308 selector step value 7"
        // case expects Zorla308Text + MsgText[48] here instead of its write text.
        form->Save1Click();
        ASSERT_EQ(prompts.log.size(), 1u) << prompts.Texts().join("\n").toStdString();
        EXPECT_EQ(prompts.log[0].text, c.saveBox.isEmpty() ? c.box : c.saveBox);
        // The pack of a list it needs refuses as well: nothing is packed from a missing choice.
        for (const char* packed : {"\"[Frequency options]", "\"RF power", "\"Mode1 Shutdown Time"})
            if (c.box.startsWith(QLatin1String(packed))) {
                // For these three settings, calling the pack directly also throws ErrorMessage
                // instead of writing a guessed value.
                EXPECT_THROW(form->PackSide(true), ErrorMessage);
            }

        if (!c.pick)
            continue;
        // After the pick, the write's usual question is answered with mrOk, and the write must now
        // return true.
        c.pick(form);
        prompts.Clear();
        prompts.Answer(mrOk);
        EXPECT_TRUE(form->SendDataBtnClick()) << prompts.Texts().join("\n").toStdString();
    }
}
