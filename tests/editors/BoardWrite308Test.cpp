// Writing a board through the Zorla308 editor against the simulated programmer: what the form
// decides (its list cells, its gate conditions, its serial, its pack). The sequence itself is
// tested through the fake session (BoardWriteTest.cpp).
#include "Zorla308Fixture.h"
#include "tests/editors/ModelEditorRows.h"

#include "device/text/CommFunit.h"
#include "device/windows/GaugeUnit1.h"
#include "device/link/Pump.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "editors/common/TxMemoryMap.h"
#include "shell/controls/MyRadioGroup.h"
#include "sim/SimProgrammer.h"

#include <QComboBox>
#include <set>

using namespace sim;

namespace {

// Counts both the transmitter (W24) and receiver (W93) write requests the programmer received;
// each match adds the bool as 1, so a refused write leaves 0.
int Writes(const SimProgrammer& s)
{
    int n = 0;
    for (const HidReport& r : s.requests())
        n += CommandName(r) == "W24" || CommandName(r) == "W93";
    return n;
}

// Runs every write through the real Zorla308 form on the simulated programmer. SetUp makes every
// unqueued question answer OK, so a write proceeds unless a test queues other answers. TearDown
// clears the pump hook and gauge state before the base fixture's teardown.
class BoardWrite308 : public Zorla308Fixture {
protected:
    void SetUp() override
    {
        Zorla308Fixture::SetUp();
        prompts.defaultAnswer = mrOk;
    }
    void TearDown() override
    {
        SetPumpHook({});
        ResetGaugeState();
        Zorla308Fixture::TearDown();
    }

    // A 308 transmitter with the editor's default settings, read into the editor.
    // `eeid`: the board's device type after the read (another board put on the programmer).
    SimInstall ReadBoard(quint16 eeid = 0x0808, quint16 firmware = 0x0428, quint16 readEeid = 0x0808)
    {
        // Fills Zorla308TxRom, whose settings range is then copied onto the board, so the read
        // gives the form the default settings that the list-cell check below compares with.
        Set_Zorla308TxRom_Default(nullptr);
        Board b = Board::tx24(readEeid, firmware);
        for (int a = TxMap::Settings; a < TxMap::Settings + TxMap::SettingsLength; ++a)
            b.bytes[size_t(a)] = Zorla308TxRom[size_t(a)];
        // History seeds: after a write with a new ID, the previous group ID and ID should read
        // 0x12 and 0x07, and the counter's low byte should step from 0x09 to 0x0A.
        b.bytes[TxMap::GID] = 0x12;
        b.bytes[TxMap::ID] = 0x07;
        b.bytes[TxMap::Channel] = 5;
        b.bytes[TxMap::IDChangeTimes + 1] = 0x09;
        // Cells 300-319 hold their address's low byte (300 gives 0x2C); they are outside the list,
        // so a write must leave them as they are.
        for (int a = 300; a < 320; ++a)
            b.bytes[size_t(a)] = quint8(a);
        auto s = installSimulator(b);
        // The read sees readEeid; rewriting cells 9 and 13 afterwards with eeid's high and low
        // bytes (0x0707 gives 0x07, 0x07) makes the write meet a different device type.
        EXPECT_TRUE(form->ReadDataBtnClick());
        s->board().bytes[9] = quint8(eeid >> 8);
        s->board().bytes[13] = quint8(eeid);
        // Clears the read's requests and dialogs so each test counts only what its write produced.
        s->clearLogs();
        prompts.Clear();
        return s;
    }

    bool Write() { return form->SendDataBtnClick(); }
};

// GID text is hex ("21" gives 0x21), ID text is 8 binary digits ("00000001" gives 0x01), and
// channel index 8 is stored as 9.
TEST_F(BoardWrite308, EditedTransmitterWrittenOnlyInTheListCells)
{
    auto s = ReadBoard();
    const TEeprom24lc04 before = s->board().bytes;
    form->GID_Combo1->setText("21");
    form->ID_Combo1->setText("00000001");
    form->CH_Combo->setCurrentIndex(8);
    form->Customer_Memo->setText("Crane 7");

    ASSERT_TRUE(Write());

    // The packed image in every list cell, the previous group ID and ID and the counter in theirs.
    const std::vector<int> listed = TxListAddresses();
    const std::set<int> list(listed.begin(), listed.end());
    // Cells outside the list must keep the board's bytes; the history cells 10, 11, 38 and 39 are
    // skipped here and checked below.
    for (int a = 0; a < 512; ++a) {
        if (!list.count(a)) {
            EXPECT_EQ(s->board().bytes[size_t(a)], before[size_t(a)]) << a;
        } else if (a != 10 && a != 11 && a != 38 && a != 39) {
            EXPECT_EQ(s->board().bytes[size_t(a)], Zorla308TxRom[size_t(a)]) << a;
        }
    }
    EXPECT_EQ(s->board().bytes[TxMap::GID], 0x21);
    EXPECT_EQ(s->board().bytes[TxMap::ID], 0x01);
    EXPECT_EQ(s->board().bytes[TxMap::Channel], 9);
    EXPECT_EQ(s->board().bytes[TxMap::Memo], 'C');
    EXPECT_EQ(s->board().bytes[TxMap::PrevGID], 0x12);
    EXPECT_EQ(s->board().bytes[TxMap::PrevID], 0x07);
    EXPECT_EQ(s->board().bytes[TxMap::IDChangeTimes + 1], 0x0A);
    // Only the "Are you sure" question appears: the form's serial matches the board's, so no
    // serial question is asked.
    EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), 1);  // "Are you sure ..."
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, "Zorla308 TX Writing");
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->text, MsgText[16]);
    EXPECT_TRUE(form->SendDataBtn->isEnabled());
    EXPECT_TRUE(form->MainPanel1->isEnabled());
}

TEST_F(BoardWrite308, RefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        quint16 eeid;
        quint16 firmware;
        std::function<void(TZorla308Frm&, SimProgrammer&)> setup;
        QString title;
        QString text;
        quint16 readEeid = 0x0808;
    };
    // The board's firmware after the read.
    const auto firmware = [](SimProgrammer& s, quint8 minor) { s.board().bytes[0xF1] = minor; };
    // Each case gives the device type the write meets, the firmware, an optional form or board
    // change, and the expected error box; the band case's empty title is what the form shows.
    const std::vector<Case> cases = {
        {"another model", 0x0707, 0x0428, {}, "Zorla 308", MsgText[91] + Zorla308Text + "!"},
        {"another 308 kind", 0x08A8, 0x0428, {}, "Zorla 308", "EEPROM ID Diffence!"},
        {"band", 0x0808, 0x0428, [](TZorla308Frm&, SimProgrammer& s) { s.board().bytes[0x8A] = 8; }, "",
         "BAND Diffence!! (Source: 418 MHz => Target:433 MHz)"},
        {"unreadable serial", 0x0808, 0x0428,
         [](TZorla308Frm&, SimProgrammer& s) { s.addFault(Fault::noReply("R24").at(2).always()); }, "Zorla 308",
         "Get SerialNumber data fail~ "},
        {"custom mode-1 time on 04.23", 0x0808, 0x0423,
         [](TZorla308Frm& f, SimProgrammer&) {
             // Mode 1 with a custom shutdown time makes the 04.24 gate apply, so firmware 04.23 is
             // refused.
             f.Mode_RGp->SetItemIndex(1);
             f.Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetCustomIndex(0));
         },
         "Zorla 308", "[Advanced Mode1 Shutdown Time] Function, \r\nTransmitter firmware version 04.23 < 04.24"},
        {"pushbutton wake on 04.22", 0x08A8, 0x0428,
         [&](TZorla308Frm& f, SimProgrammer& s) {
             f.StartBtnWakup_Chk->setChecked(true);
             // Byte 0xF1 is set after the read, so the gate sees firmware 04.22 while the read saw
             // 04.28.
             firmware(s, 0x22);
         },
         "Zorla 308", "[Assign 7th pushbutton wake] Function, \r\nTransmitter firmware version 04.22 < 04.23", 0x08A8},
        {"safety wake on 04.27", 0x0808, 0x0428,
         [&](TZorla308Frm& f, SimProgrammer& s) {
             f.SafeBtnWake_M0_Chk->setChecked(true);
             firmware(s, 0x27);
         },
         "Zorla 308", "[safety button wake] Function, \r\nTransmitter firmware version 04.27 < 04.28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = ReadBoard(c.eeid, c.firmware, c.readEeid);
        if (c.setup)
            c.setup(*form, *s);
        // Type kind follows the EEID the read saw: 0x08A8 gives kind 1, which the 7th-pushbutton
        // gate needs.
        ASSERT_EQ(form->TypeKind(), c.readEeid == 0x08A8 ? 1 : 0);
        // A refused write must leave the ID bookkeeping as it was.
        const quint8 lastId = LastID;

        EXPECT_FALSE(Write());

        EXPECT_EQ(Writes(*s), 0);
        ASSERT_NE(prompts.Last(PromptKind::TimedDialog), nullptr);
        EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, c.title);
        EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->text, c.text);
        EXPECT_EQ(LastID, lastId);
        EXPECT_TRUE(form->MainPanel1->isEnabled());
    }
}

// The form's serial differs from the board's 21100042; the second queued answer goes to the serial
// question, and only OK lets the write send anything.
TEST_F(BoardWrite308, SerialQuestionDecides)
{
    for (const int answer : {mrCancel, mrOk}) {
        auto s = ReadBoard();
        form->SN_MEdit1->setText("21100099");
        prompts.Answer(mrOk);      // "Are you sure ..."
        prompts.Answer(answer);    // the serial question

        EXPECT_EQ(Write(), answer == mrOk);

        EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), 2);
        EXPECT_EQ(prompts.Last(PromptKind::MessageDlg)->text,
                  "SerialNumber Diffence!!\r\n(21100099 <> Target:21100042)\r\nContinue or cancel  ?");
        EXPECT_EQ(Writes(*s) > 0, answer == mrOk);
    }
}

TEST_F(BoardWrite308, PackErrorStopsTheWrite)
{
    auto s = ReadBoard();
    // The pack's ErrorMessage leaves SendDataBtnClick uncaught, yet the panel and button must be
    // enabled again afterwards.
    form->ID_Combo1->setText("0102"); // not 8 binary digits

    EXPECT_THROW(Write(), ErrorMessage);

    EXPECT_EQ(Writes(*s), 0);
    EXPECT_TRUE(form->MainPanel1->isEnabled());
    EXPECT_TRUE(form->SendDataBtn->isEnabled());
}

TEST_F(BoardWrite308, ReceiverWritten)
{
    Set_Zorla308RxRom_Default(nullptr);
    Board board = Board::rx93(0x3C);
    for (int w = 7; w < 10; ++w)
        board.words[size_t(w)] = Zorla308RxRom[size_t(w)];
    // Switches the form to the receiver before the board is installed and read.
    form->TxRx_is_Change(false);
    auto s = installSimulator(board);
    ASSERT_TRUE(form->ReadDataBtnClick());
    form->GID_Combo1->setText("4D");

    ASSERT_TRUE(Write());

    // Word 4's high byte is the new group ID; word 5's high byte keeps the board's earlier group
    // ID 0x3C.
    EXPECT_EQ(s->board().words[4] >> 8, 0x4D);
    EXPECT_EQ(s->board().words[5] >> 8, 0x3C);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, "Zorla308 RX Writing");
}

} // namespace
