/*
 * Tests drive the status monitor's poll routine, PollProgrammer, against a simulated USB
 * programmer and check what lands on the status bars, which global state it sets and which buzzer
 * patterns it plays. Each test plugs in a simulator with a board, or none, and builds the main
 * window with Frm(). It then calls PollProgrammer one tick at a time, reading or presetting
 * globals such as ConnectedEEID, PollErrorCount, StatusPollBusy and AutoSelectDone between ticks.
 * Faults injected on the simulator drive the error paths, and Count(s, cmd) tallies the requests
 * of one kind, which shows what a tick read.
 */
#include "ShellFixture.h"

#include "device/board/CommFunitBoard.h"
#include "device/link/Pump.h"
#include "shell/StatusBarUnit.h"

#include <climits>

using namespace sim;

namespace {

// Adds helpers that plug in an unconnected simulator and read the status bars' panels.
class StatusMonitor : public ShellTest {
protected:
    // A programmer just plugged in (not yet connected) with `board` on it.
    SimInstall Plug(std::optional<Board> board)
    {
        SimSetup setup;
        // Leaving the programmer unconnected makes the first PollProgrammer tick do the
        // connecting.
        setup.connect = false;
        return installSimulator(std::move(board), setup);
    }
    // The tests read panel 0 as the programmer line, 1 as TX or RX, 2 as the status byte in two
    // hex digits and 3 as the EEID in four.
    QString Panel(int i) { return Frm().StatusCodeBar->PanelText(i); }
    // The board description shown beside the status codes, or an error text.
    QString BoardText() { return Frm().MsgStatusPanel->PanelText(0); }
};

} // namespace

TEST_F(StatusMonitor, ProgrammerUnpluggedShowsNotConnectedWithVersionZero)
{
    auto s = Plug(Board::tx24(0x0808));
    s->unplug();
    Frm();
    // The version is preset to a stale value; the expected "(Ver0)" shows that a tick with the
    // programmer unplugged clears it.
    ProgrammerVersion = 0xFF;
    PollProgrammer();
    EXPECT_EQ(Panel(0), MsgText[124] + " (Ver0)");
    EXPECT_EQ(MsgText[124], "USB programmer is not connected.");
    EXPECT_EQ(Panel(1), "");
    EXPECT_EQ(Panel(2), "00");
    EXPECT_EQ(Panel(3), "0000");
    EXPECT_EQ(BoardText(), "Not connected to any Transmitter/Receiver device!");
    EXPECT_EQ(ConnectedEEID, 0);
    EXPECT_FALSE(StatusPollBusy);
    EXPECT_TRUE(s->buzzerLog().empty());
}

TEST_F(StatusMonitor, TransmitterIdentifiedOnceWithBoardBeepThenConnectBeep)
{
    auto s = Plug(Board::tx24(0x0808, 0x0424));
    Frm();
    // The first tick only plays BoardAttached, because the programmer's version is not yet known.
    PollProgrammer(); // connects, status 1, identifies, board beep
    EXPECT_EQ(ConnectedEEID, 0x0808);
    EXPECT_EQ(TxFirmwareVersion, 0x0424);
    EXPECT_EQ(LastBoardStatus, 0x01);
    ASSERT_EQ(s->buzzerLog().size(), 1u);
    EXPECT_EQ(s->buzzerLog()[0], BuzzerPatterns::BoardAttached);
    PollProgrammer(); // the programmer's version is known now: connect beep
    ASSERT_EQ(s->buzzerLog().size(), 2u);
    EXPECT_EQ(s->buzzerLog()[1], BuzzerPatterns::Connect);

    EXPECT_EQ(Panel(0), "USB programmer is connected. (Ver10)");
    EXPECT_EQ(Panel(1), "TX");
    // Status 0x01 is shown as two hex digits, and the EEID 0x0808 as four.
    EXPECT_EQ(Panel(2), "01");
    EXPECT_EQ(Panel(3), "0808");
    EXPECT_TRUE(BoardText().startsWith("Zorla 308/208 Transmitter")) << BoardText().toStdString();
    EXPECT_TRUE(BoardText().endsWith(" (version: 04.24)")) << BoardText().toStdString();

    // A known EEID is not read again; no further beeps.
    s->clearLogs();
    for (int i = 0; i < 5; ++i)
        PollProgrammer();
    // Once the EEID is known, ticks send only status requests (RS) and no R24 reads.
    EXPECT_EQ(Count(s, "R24"), 0);
    EXPECT_GE(Count(s, "RS"), 5);
    EXPECT_TRUE(s->buzzerLog().empty());
}

// The board text shows a transmitter's version cells as they are, for every model; cells that could
// not be read show no version. TxFirmwareVersion keeps its meaning: 0 for cells that are not BCD.
TEST_F(StatusMonitor, BoardTextShowsTheVersionCellsAsTheyAre)
{
    // Each case gives the catalog row, the raw version cells, whether their reads fail, the
    // expected board-text suffix and the expected TxFirmwareVersion. For example, cells 0x010A
    // show as "01.0A", but the version stays 0 because 0A is not BCD.
    struct Case {
        const char* what;
        int row;
        std::uint16_t cells;
        bool unreadable;
        const char* suffix;
        std::uint16_t version;
    } cases[] = {
        {"308 at 04.24", RowZorla308, 0x0424, false, " (version: 04.24)", 0x0424},
        {"1700 with 01 0A", RowZorla1700, 0x010A, false, " (version: 01.0A)", 0},
        {"308 with 04 2A", RowZorla308, 0x042A, false, " (version: 04.2A)", 0},
        {"308 whose version cells do not answer", RowZorla308, 0x0424, true, "", 0},
    };
    for (const Case& c : cases) {
        // The globals are reset so that one case's identified board does not carry into the next.
        ResetDeviceValues();
        ResetStatusMonitorState();
        // The EEID comes from the row's first transmitter EEID, so DeviceTypeName names that
        // model.
        const std::uint16_t eeid = ModelCatalog[size_t(c.row)].TxEEIDs[0];
        auto s = Plug(Board::tx24(eeid, c.cells));
        if (c.unreadable)
            s->addFault(Fault::noReply("R24").at(0xF0).always());
        Frm();
        // All three ticks must show the same text, so the text does not change once identification
        // is done.
        for (int tick = 0; tick < 3; ++tick) { // identified on the first two, then kept
            PollProgrammer();
            EXPECT_EQ(BoardText().toStdString(), (DeviceTypeName(eeid, 0x01) + c.suffix).toStdString())
                << c.what << ", tick " << tick;
            EXPECT_EQ(TxFirmwareVersion, c.version) << c.what;
        }
    }
}

TEST_F(StatusMonitor, BoardRemovedAndAttachedAgainIsIdentifiedAfresh)
{
    auto s = Plug(Board::tx24(0x0808));
    Frm();
    PollProgrammer();
    PollProgrammer();
    // Preset so the test can show that removing the board clears it.
    AutoSelectDone = true;
    s->removeBoard();
    PollProgrammer();
    EXPECT_EQ(ConnectedEEID, 0);
    EXPECT_EQ(TxFirmwareVersion, 0);
    EXPECT_FALSE(AutoSelectDone);
    EXPECT_EQ(BoardText(), MsgText[122]);
    EXPECT_EQ(Panel(1), "");
    EXPECT_EQ(Panel(2), "00");

    s->insertBoard(Board::tx24(0x12A2, 0x0500));
    // Logs are cleared so the R24 count and the beeps cover only the tick after the new board goes
    // in.
    s->clearLogs();
    PollProgrammer();
    EXPECT_EQ(ConnectedEEID, 0x12A2);
    EXPECT_EQ(TxFirmwareVersion, 0x0500);
    EXPECT_GT(Count(s, "R24"), 0);
    ASSERT_EQ(s->buzzerLog().size(), 1u);
    EXPECT_EQ(s->buzzerLog()[0], BuzzerPatterns::BoardAttached);
}

TEST_F(StatusMonitor, ReceiverAndOddStatuses)
{
    {
        // This receiver board reports EEID 0xAAAA with status 0x13 and is read with R93 requests.
        auto s = Plug(Board::rx93());
        Frm();
        PollProgrammer();
        EXPECT_EQ(ConnectedEEID, 0xAAAA);
        EXPECT_EQ(Panel(1), "RX");
        EXPECT_EQ(Panel(2), "13");
        EXPECT_EQ(Panel(3), "AAAA");
        EXPECT_FALSE(BoardText().contains("version")) << BoardText().toStdString();
        EXPECT_GT(Count(s, "R93"), 0);
    }
    ResetStatusMonitorState();
    {
        // A 93LC46 on the transmitter side (status 0x11): nothing is read, examined every tick.
        Board b = Board::rx93();
        // A status of 0x11 is never identified: no EEID read, no attach count, but panel 2 still
        // shows the status.
        b.status = 0x11;
        auto s = Plug(b);
        PollProgrammer();
        PollProgrammer();
        EXPECT_EQ(ConnectedEEID, 0);
        EXPECT_EQ(BoardAttachCount, 0);
        EXPECT_EQ(Count(s, "R93") + Count(s, "R24"), 0);
        EXPECT_EQ(Panel(2), "11");
    }
}

TEST_F(StatusMonitor, SilentProgrammerCountsErrorsAndResetsTheCountAtThree)
{
    auto s = Plug(Board::tx24(0x0808));
    Frm();
    PollProgrammer();
    // After one good tick, RS never answers again, so every following tick is an error tick.
    s->addFault(Fault::noReply("RS").always());
    PollProgrammer();
    EXPECT_EQ(Panel(2), "00");
    EXPECT_EQ(BoardText(), "Read EEPROM Fail in USB programmer...");
    EXPECT_EQ(ConnectedEEID, 0);
    EXPECT_EQ(PollErrorCount, 1);
    PollProgrammer();
    EXPECT_EQ(PollErrorCount, 2);
    PollProgrammer();
    // The count runs 1, 2 and then drops to 0 on the third error tick; panel 0 still says
    // connected, with version 0.
    EXPECT_EQ(PollErrorCount, 0); // the third error tick resets it
    EXPECT_EQ(Panel(0), "USB programmer is connected. (Ver0)");
}

TEST_F(StatusMonitor, ErrorStatusTexts)
{
    struct Case { std::uint8_t bits; const char* text; };
    const Case cases[] = {
        {0x04, "Read EEPROM Fail in USB programmer..."},
        {0x08, "Write EEPROM Fail in USB programmer..."},
        {0x20, "USB programmer is busy~!"},
        {0x40, "USB Command finally~!"},
        {0x80, "unknown status code error~!"},
    };
    for (const Case& c : cases) {
        auto s = Plug(Board::tx24(0x0808));
        // Each case forces exactly one error bit into every RS reply and expects its own text.
        s->addFault(Fault::statusBits("RS", c.bits).always());
        Frm();
        PollProgrammer();
        // The monitor forgets the board on an error status: no version follows the text, although
        // the status keeps its board bit.
        EXPECT_EQ(BoardText().toStdString(), c.text);
        EXPECT_EQ(ConnectedEEID, 0);
    }
}

TEST_F(StatusMonitor, BusyTickDoesNothingAndTickKeepsUserInputOut)
{
    auto s = Plug(Board::tx24(0x0808));
    Frm();
    // With the busy flag set, a tick sends no request and leaves the panel untouched.
    StatusPollBusy = true;
    PollProgrammer();
    EXPECT_TRUE(s->requests().empty());
    EXPECT_EQ(Panel(0), "");
    StatusPollBusy = false;

    bool userInputPumped = false;
    // The hook records whether any event pump during a tick lets user input through, and checks
    // that the busy flag is held while it pumps.
    PumpHook old = SetPumpHook([&](QEventLoop::ProcessEventsFlags f) {
        userInputPumped = userInputPumped || !f.testFlag(QEventLoop::ExcludeUserInputEvents);
        EXPECT_TRUE(StatusPollBusy); // a nested tick would return at once
    });
    PollProgrammer();
    // The previous hook is restored so later tests pump events normally.
    SetPumpHook(old);
    EXPECT_FALSE(userInputPumped);
    EXPECT_FALSE(StatusPollBusy);
}

TEST_F(StatusMonitor, OpenEditorGetsTextsWithoutVersionAndBusyFlagSurvivesAnException)
{
    auto s = Plug(Board::tx24(0x0808, 0x0424));
    FakeEditor editor(editors, RowZorla308);
    {
        TOpenEditorScope open(&editor);
        // Frm() is never called here, so the two texts reach only the open editor's status bar.
        PollProgrammer(); // no main window: only the editor's bar
        ASSERT_EQ(editors.statusTexts.size(), 2);
        EXPECT_EQ(editors.statusTexts[0], MsgText[125]);
        EXPECT_TRUE(editors.statusTexts[1].endsWith(" (version: 04.24)"));
    }

    // This editor throws from SetStatusText, to show that the exception leaves PollProgrammer and
    // the busy flag is still cleared.
    class Throwing : public FakeEditor {
    public:
        using FakeEditor::FakeEditor;
        void SetStatusText(const QStringList&) override { throw std::runtime_error("bar gone"); }
    } throwing(editors, RowZorla308);
    TOpenEditorScope open(&throwing);
    EXPECT_THROW(PollProgrammer(), std::runtime_error);
    EXPECT_FALSE(StatusPollBusy);
}

TEST_F(StatusMonitor, CountersSaturateInsteadOfOverflowing)
{
    auto s = Plug(std::nullopt);
    // With no board the status is 0, which counts as an error tick; at INT_MAX the count stays put
    // instead of wrapping.
    PollErrorCount = INT_MAX;
    PollProgrammer(); // no board: status 0 counts an error, but never resets
    EXPECT_EQ(PollErrorCount, INT_MAX);
}

TEST_F(StatusMonitor, EnableAndStartResetTheBoardAndTheTimer)
{
    // Creating the monitor starts its timer at once, with a 250 ms interval.
    CreateStatusMonitor();
    ASSERT_NE(UsbStatusTimer, nullptr);
    EXPECT_TRUE(UsbStatusTimer->isActive());
    EXPECT_EQ(UsbStatusTimer->interval(), 250);
    EnableStatusMonitor(0);
    EXPECT_FALSE(UsbStatusTimer->isActive());
    ConnectedEEID = 0x0808;
    BoardAttachCount = 2;
    ProgrammerVersion = 10;
    PollErrorCount = 2;
    // An unknown mode leaves the timer stopped and the board state untouched.
    EnableStatusMonitor(7); // no such mode
    EXPECT_FALSE(UsbStatusTimer->isActive());
    EXPECT_EQ(ConnectedEEID, 0x0808);
    // Mode 1 restarts the timer and zeroes the EEID, the attach count, the version and the error
    // count.
    EnableStatusMonitor(1);
    EXPECT_TRUE(UsbStatusTimer->isActive());
    EXPECT_EQ(ConnectedEEID, 0);
    EXPECT_EQ(BoardAttachCount, 0);
    EXPECT_EQ(ProgrammerVersion, 0);
    EXPECT_EQ(PollErrorCount, 0);
    DestroyStatusMonitor();
    EXPECT_EQ(UsbStatusTimer, nullptr);
    // After DestroyStatusMonitor there is no timer, so enabling does nothing and
    // StartStatusMonitor returns false.
    EnableStatusMonitor(1); // no timer: nothing
    EXPECT_FALSE(StartStatusMonitor());
}

TEST_F(StatusMonitor, MainWindowFollowsTheBoardOncePerShowing)
{
    auto s = Plug(Board::tx24(0x0707));
    Frm().show();
    // The user's choice (312, receiver side) is set before the tick, so the expected row 307 and
    // the TX box show that the board overrode it.
    Frm().Setlect_Zorla_chkbox(312);
    Frm().Setlect_RxTx_chkbox(false);
    PollProgrammer();
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla307);
    EXPECT_TRUE(Frm().Tx_chkbox->Checked());
    EXPECT_TRUE(AutoSelectDone);

    // AutoSelectDone is now true, so later ticks keep the user's selection.
    Frm().Setlect_Zorla_chkbox(304); // the user's choice stands while the board stays
    PollProgrammer();
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla304);

    Frm().hide();
    // Hiding and showing the window again lets the next tick follow the board once more.
    Frm().show(); // shown anew: follows the board again
    PollProgrammer();
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla307);

    Frm().Setlect_Zorla_chkbox(304);
    Frm().hide();
    AutoSelectDone = false;
    // AutoSelectDone is cleared, yet the hidden window keeps 304.
    PollProgrammer(); // hidden main window: never auto-selected
    EXPECT_EQ(Frm().GetSelectZorlaItem(), RowZorla304);
}
