// The shared read sequence against the simulated programmer, through a minimal editor.
#include "device/link/ApiUSB.h"
#include "device/text/Format.h"
#include "device/windows/GaugeUnit1.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/link/Pump.h"
#include "editors/common/BoardRead.h"
#include "sim/SimProgrammer.h"
#include "tests/editors/FakeBoardSession.h"

#include <gtest/gtest.h>

using namespace sim;

namespace {

// Tests the shared read sequence, BoardReadDataBtnClick, through FakeBoardSession, a minimal
// editor that records its image, its form, its unpack count and the begin and end of its frame.
// Prompts go to RecordingPrompts and are compared as "kind|title|text|ticks" strings. SetUp loads
// the default messages and resets the gauge and the group-ID bookkeeping, and each test installs a
// simulated board and may add wire faults. A successful read must leave every board cell in the
// image, GaugePercent at 100 and an "ok" box. A failed read must leave the old 0xEE image, no
// unpack and a gauge under 100.
class BoardRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultMessages();
        ResetGaugeState();
        ResetGroupIdBookkeeping();
    }
    void TearDown() override
    {
        SetPumpHook({});
        ResetGaugeState();
    }

    // A transmitter with recognisable bytes everywhere.
    static Board Tx(quint16 eeid = 0x0808, quint16 firmware = 0x0423)
    {
        Board b = Board::tx24(eeid, firmware);
        // Cells 16 to 511 get the pattern a*7+3, kept to its low byte (cell 16 gives 0x73, cell
        // 300 gives 0x37), so a cell read from the wrong address shows. Cells below 16 and the
        // skipped addresses keep what Board::tx24 set.
        for (int a = 16; a < 512; ++a)
            if (a != 136 && a != 137 && a != 0x8A && a != 0xF0 && a != 0xF1)
                b.bytes[size_t(a)] = quint8(a * 7 + 3);
        // Bytes 38 and 39 are the ID change counter, high byte first, which gives 0x0102.
        b.bytes[38] = 0x01;
        b.bytes[39] = 0x02;
        return b;
    }

    RecordingPrompts prompts;
    FakeBoardSession editor;
};

TEST_F(BoardRead, TransmitterReadFillsImageAndFormAndRemembersIds)
{
    Board board = Tx(0x0808, 0x0424);
    board.bytes[132] = 0x40;  // straight layout only: firmware 04.24 keeps it in bit 7
    auto s = installSimulator(board);

    ASSERT_TRUE(BoardReadDataBtnClick(editor));

    TEeprom24lc04 expected = board.bytes;
    // The read turns byte 132 from 0x40 into 0x80, so the image and the form both differ from the
    // board at that one byte.
    expected[132] = 0x80;
    EXPECT_EQ(editor.txImage, expected);
    EXPECT_EQ(editor.txForm, expected);
    EXPECT_EQ(LastGID, 0x12);
    EXPECT_EQ(LastID, 0x33);
    EXPECT_EQ(IDChangeCount, 0x0102);
    EXPECT_EQ(TxFirmwareVersion, 0x0424);
    EXPECT_EQ(ConnectedEEID, 0x0808);
    EXPECT_EQ(GaugePercent, 100);
    EXPECT_EQ(GaugeFrm, nullptr);
    EXPECT_EQ(editor.frameLog, QStringList({"begin Read", "end Read"}));
    // A showing editor's success box stays for 4 ticks; the hidden one in the next test gets 2.
    EXPECT_EQ(TimedBoxes(prompts), QStringList({"ok|Zorla308 TX Reading|read/retrieve data successfully|4"}));
}

TEST_F(BoardRead, ReceiverReadAndHiddenEditorSuccessBox)
{
    Board board = Board::rx93(0x5C);
    for (int w = 7; w < 64; ++w)
        board.words[size_t(w)] = quint16(w * 0x0101 + 1);
    // The low byte of word 5, 0x77, is remembered as LastID.
    board.words[5] = 0x1177;
    auto s = installSimulator(board);
    editor.tx = false;
    editor.showing = false;
    // The counter is preset to 9, so the check for 0 shows that a receiver read resets it.
    IDChangeCount = 9;

    ASSERT_TRUE(BoardReadDataBtnClick(editor));

    EXPECT_EQ(editor.rxImage, board.words);
    EXPECT_EQ(editor.rxForm, board.words);
    EXPECT_EQ(LastGID, 0x5C);
    EXPECT_EQ(LastID, 0x77);
    EXPECT_EQ(IDChangeCount, 0);
    EXPECT_EQ(GaugePercent, 100);
    EXPECT_EQ(TimedBoxes(prompts), QStringList({"ok|Zorla308 RX Reading|read/retrieve data successfully|2"}));
}

// Failures in a row at one cell: up to the limit the read goes on, one more stops it with the
// cell's address and changes nothing; a failing last cell never leaves 100 behind.
TEST_F(BoardRead, FailureLimitPerCell)
{
    struct Case {
        int address;
        int failures;
        bool completes;
    };
    // Three failures in a row at cell 300 are tolerated and four are not; cell 511 checks that a
    // failing last cell still stops the read. The trace value reads as address*10+failures, for
    // example 3004.
    for (const Case c : {Case{300, 3, true}, Case{300, 4, false}, Case{511, 4, false}}) {
        SCOPED_TRACE(c.address * 10 + c.failures);
        ResetGroupIdBookkeeping();
        prompts.Clear();
        editor = FakeBoardSession();
        // 0xEE marks the old image, so any cell the read wrote shows up.
        editor.txImage.fill(0xEE);
        editor.txForm.fill(0xEE);
        auto s = installSimulator(Tx());
        s->addFault(Fault::noReply("R24").at(c.address).times(c.failures));

        EXPECT_EQ(BoardReadDataBtnClick(editor), c.completes);

        if (c.completes) {
            EXPECT_EQ(editor.txImage, s->board().bytes);
            EXPECT_EQ(GaugePercent, 100);
            continue;
        }
        // %4.4x prints the address as four hex digits: 300 gives "012C" and 511 gives "01FF".
        const QString text = Format("Data incompleted!\r\nRead for ox%4.4x error...", {c.address});
        EXPECT_EQ(TimedBoxes(prompts), QStringList({"err|Zorla308 TX Reading|" + text + "|999"}));
        EXPECT_LT(GaugePercent, 100);
        EXPECT_EQ(editor.txImage[0], 0xEE);
        EXPECT_EQ(editor.txImage[511], 0xEE);
        EXPECT_EQ(editor.unpacks, 0);
        // Group IDs are remembered only on success, so the reset value 0 stays.
        EXPECT_EQ(LastGID, 0);
        EXPECT_EQ(GaugeFrm, nullptr);
        EXPECT_EQ(editor.frameLog, QStringList({"begin Read", "end Read"}));
    }
}

TEST_F(BoardRead, ProgrammerUnpluggedMidReadChangesNothing)
{
    auto s = installSimulator(Tx());
    // Unplugged at cell 200, the box reports 0x00C8.
    s->addFault(Fault::unplugged("R24").at(200));
    editor.txImage.fill(0xEE);

    EXPECT_FALSE(BoardReadDataBtnClick(editor));

    EXPECT_EQ(TimedBoxes(prompts),
              QStringList({"err|Zorla308 TX Reading|Data incompleted!\r\nRead for ox00C8 error...|999"}));
    EXPECT_EQ(editor.txImage[0], 0xEE);
    EXPECT_EQ(editor.unpacks, 0);
    EXPECT_LT(GaugePercent, 100);
}

TEST_F(BoardRead, ClosingTheProgressWindowCancels)
{
    auto s = installSimulator(Tx());
    int pumps = 0;
    SetPumpHook([&](QEventLoop::ProcessEventsFlags flags) {
        if (flags == QEventLoop::AllEvents && ++pumps == 100 && GaugeFrm)
            GaugeFrm->close();  // at 19 %: the close rules set TransferCancel
    });

    EXPECT_FALSE(BoardReadDataBtnClick(editor));

    EXPECT_EQ(TimedBoxes(prompts),
              QStringList({"err|Zorla308 TX Reading|Data incompleted!\r\nRead for ox0064 error...|999"}));
    EXPECT_EQ(editor.unpacks, 0);
    EXPECT_LT(GaugePercent, 100);
    EXPECT_EQ(TransferCancel, 1);
}

// Boards the editor does not read: the refusal, no cell read, GaugePercent 0.
TEST_F(BoardRead, RefusedBoards)
{
    struct Case {
        const char* name;
        std::optional<Board> board;
        bool tx;
        QStringList boxes;
    };
    // The refusal title keeps its inner and trailing spaces exactly.
    const QString title = "err|Zorla 308 Reading |";
    const std::vector<Case> cases = {
        {"another model", Tx(0x07A7), true,
         {title + "The connected type is not for  Zorla 308/208 Transmitter!!|999"}},
        {"foreign receiver", [] { Board b = Board::rx93(); b.words[4] = 0x1255; return b; }(), false,
         {title + "The connected type is not for  Zorla 308/208 Receiver!!|999"}},
        {"24LC04 receiver", Board::rx312(), false, {title + "not  Zorla 308/208 Receiver!!|999"}},
        {"no board", std::nullopt, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.Clear();
        editor.tx = c.tx;
        // The preset 100 shows that a refusal puts the gauge back to 0.
        GaugePercent = 100;
        auto s = installSimulator(c.board);

        EXPECT_FALSE(BoardReadDataBtnClick(editor));

        if (c.board)
            EXPECT_EQ(TimedBoxes(prompts), c.boxes);
        else
            EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 1);  // the board check's own report
        EXPECT_EQ(GaugePercent, 0);
        EXPECT_EQ(editor.unpacks, 0);
        int cellReads = 0;
        // Reads at addresses up to 13 belong to the identity check, since the device type is at
        // 13, so only reads above that count as cell reads.
        for (const HidReport& r : s->requests())
            if ((CommandName(r) == "R24" || CommandName(r) == "R93") && CommandAddress(r) > 13)
                ++cellReads;
        EXPECT_EQ(cellReads, 0);
    }
}

// The device type or the firmware version unread: the read did not happen, and says so under the
// read's title; a version read on its second try is a version.
TEST_F(BoardRead, UnreadIdentityEndsWithAnErrorBox)
{
    struct Case {
        const char* name;
        Fault fault;
        QString text;  // empty: the read completes
    };
    const QString incomplete = "err|Zorla308 TX Reading|Data incompleted!\r\n";
    const std::vector<Case> cases = {
        {"version: one lost reply", Fault::noReply("R24").at(0xF0), ""},
        {"version: two lost replies", Fault::noReply("R24").at(0xF0).times(2), incomplete + "Read for ox00F0 error...|999"},
        {"version: every reply lost", Fault::noReply("R24").at(0xF1).always(), incomplete + "Read for ox00F0 error...|999"},
        {"device type unreadable", Fault::noReply("R24").at(13).always(), incomplete + "eeprom ID error!!|999"},
        {"programmer unplugged", Fault::unplugged("R24").at(9), incomplete + "USB programmer is not connected.|999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.Clear();
        editor = FakeBoardSession();
        editor.txImage.fill(0xEE);
        Board board = Tx(0x0808, 0x0424);
        board.bytes[132] = 0x40;
        auto s = installSimulator(board);
        s->addFault(c.fault);

        EXPECT_EQ(BoardReadDataBtnClick(editor), c.text.isEmpty());

        if (c.text.isEmpty()) {
            EXPECT_EQ(editor.txImage[132], 0x80);  // the 04.24 fix
            EXPECT_EQ(GaugePercent, 100);
            continue;
        }
        EXPECT_EQ(TimedBoxes(prompts), QStringList({c.text}));
        EXPECT_EQ(editor.txImage[132], 0xEE);
        EXPECT_EQ(editor.unpacks, 0);
        EXPECT_LT(GaugePercent, 100);
    }
}

TEST_F(BoardRead, UnpackFailurePutsThePreviousImageBack)
{
    auto s = installSimulator(Tx());
    editor.txImage.fill(0xEE);
    // The unpack exception leaves BoardReadDataBtnClick unhandled, yet the old image must be back
    // and no timed box shown.
    editor.unpackThrows = true;

    EXPECT_THROW(BoardReadDataBtnClick(editor), ErrorMessage);

    TEeprom24lc04 old;
    old.fill(0xEE);
    EXPECT_EQ(editor.txImage, old);
    EXPECT_LT(GaugePercent, 100);
    EXPECT_EQ(LastGID, 0);
    EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 0);
    EXPECT_EQ(editor.frameLog, QStringList({"begin Read", "end Read"}));  // the frame closes on the throw
}

// An image the editor refuses after its unpack: the previous image back in the image and the form,
// no success.
TEST_F(BoardRead, RefusedImagePutsThePreviousImageBackIntoTheForm)
{
    for (const bool tx : {true, false}) {
        SCOPED_TRACE(tx ? "transmitter" : "receiver");
        prompts.Clear();
        ResetGroupIdBookkeeping();
        editor = FakeBoardSession();
        editor.tx = tx;
        // After the unpack, the editor rejects the image, so the read unpacks the old image again
        // and reports nothing.
        editor.imageRefused = true;
        editor.txImage.fill(0xEE);
        editor.rxImage.fill(0xEEEE);
        auto s = installSimulator(tx ? Tx() : Board::rx93(0x5C));

        EXPECT_FALSE(BoardReadDataBtnClick(editor));

        TEeprom24lc04 oldTx;
        oldTx.fill(0xEE);
        TEeprom93lc46 oldRx;
        oldRx.fill(0xEEEE);
        EXPECT_EQ(editor.txImage, oldTx);
        EXPECT_EQ(editor.rxImage, oldRx);
        if (tx)
            EXPECT_EQ(editor.txForm, oldTx);
        else
            EXPECT_EQ(editor.rxForm, oldRx);
        EXPECT_EQ(editor.unpacks, 2);  // the board's image, then the previous one
        EXPECT_EQ(LastGID, 0);
        EXPECT_LT(GaugePercent, 100);
        EXPECT_TRUE(TimedBoxes(prompts).isEmpty());
        EXPECT_EQ(editor.frameLog, QStringList({"begin Read", "end Read"}));
    }
}

// A model that reports by exception and shows its own success.
struct OwnReportsEditor : FakeBoardSession {
    QStringList log;
    // The bool is formatted as a number, so a transmitter logs "success 1".
    void ReportReadSuccess(bool isTx) override { log << QString("success %1").arg(isTx); }
    void ReportReadError(TReadError kind, const QString&, const QString& text) override
    {
        // The prefix tells a refusal from a stopped read, so a test can see which path reported.
        throw ErrorMessage((kind == TReadError::Refused ? "refused: " : "stopped: ") + text);
    }
};

// Models that skip cells, report by exception or show their own success.
TEST_F(BoardRead, ModelHooks)
{
    auto s = installSimulator(Tx());
    OwnReportsEditor model;
    // Cells from 256 up are skipped, so there are fewer than 300 R24 requests and cell 300 keeps
    // the image's 0.
    model.profile.skipReadAddress = [](int a) { return a >= 256; };

    ASSERT_TRUE(BoardReadDataBtnClick(model));

    int cellReads = 0;
    for (const HidReport& r : s->requests())
        cellReads += CommandName(r) == "R24";
    EXPECT_LT(cellReads, 300);
    EXPECT_EQ(model.txImage[255], s->board().bytes[255]);
    EXPECT_EQ(model.txImage[300], 0);
    EXPECT_EQ(GaugePercent, 100);
    EXPECT_EQ(model.log, QStringList({"success 1"}));
    EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 0);

    // Four failures at cell 20 pass the limit of three; the stop arrives as this model's
    // exception, naming 0x0014, and still closes the gauge and the frame.
    s->addFault(Fault::noReply("R24").at(20).times(4));
    try {
        BoardReadDataBtnClick(model);
        ADD_FAILURE() << "no exception";
    } catch (const ErrorMessage& e) {
        EXPECT_EQ(e.text(), "stopped: Data incompleted!\r\nRead for ox0014 error...");
    }
    EXPECT_LT(GaugePercent, 100);
    EXPECT_EQ(GaugeFrm, nullptr);
    EXPECT_EQ(model.frameLog.last(), "end Read");
    // With byte 9 changed, the read ends in an error, which this model throws instead of showing a
    // box.
    s->board().bytes[9] = 0x07;
    EXPECT_THROW(BoardReadDataBtnClick(model), ErrorMessage);
    EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 0);
}

TEST_F(BoardRead, OperationThatMayNotStartDoesNothing)
{
    auto s = installSimulator(Tx());
    // An operation that may not start sends no request at all and resets the gauge from the preset
    // 100 to 0.
    editor.operationRefused = true;
    GaugePercent = 100;

    EXPECT_FALSE(BoardReadDataBtnClick(editor));

    EXPECT_EQ(GaugePercent, 0);
    EXPECT_TRUE(s->requests().empty());
}

} // namespace

// Whatever goes wrong on the wire (short of a programmer that returns wrong data), a read reports
// success only with the board's every cell in the image; otherwise image and GaugePercent show no
// read.
TEST_F(BoardRead, WireFaultsNeverGiveAWrongImage)
{
    for (const bool tx : {true, false}) {
        const QString read = tx ? "R24" : "R93";
        // The faulted cell is 300 on the transmitter and word 41 on the receiver.
        const int cell = tx ? 300 : 41;
        const std::vector<Fault> kinds = {
            Fault::noReply(read),
            Fault::late(read, 600),
            Fault::late(read, 120),
            Fault::stray(read),
            Fault::duplicate(read, 3),
            Fault::busy(read),
            Fault::statusBits(read, StatusReadFail),
            Fault::writeError(read),
            Fault::boardRemoved(read),
            Fault::unplugged(read),
            Fault::noReply("RS"),
            Fault::late("RS", 400),
            Fault::stray("RS"),
            Fault::foreign(read, HidReport{0, 'R', '9', '3', 0x13, 0, 40, 0x77, 0x77}),  // another cell's
        };
        for (const Fault& kind : kinds) {
            // Each kind is tried once, four times (past the per-cell limit of three) and with
            // count -1.
            for (const int count : {1, 4, -1}) {
                Fault fault = kind;
                fault.count = count;
                // Faults on RS are not tied to an address; only the cell reads are aimed at the
                // faulted cell.
                if (fault.command != "RS")
                    fault.address = cell;
                SCOPED_TRACE(QString("%1 kind %2 %3 x%4").arg(tx ? "tx" : "rx").arg(int(fault.kind))
                                 .arg(fault.command).arg(count).toStdString());
                prompts.Clear();
                ResetGroupIdBookkeeping();
                editor = FakeBoardSession();
                editor.tx = tx;
                editor.txImage.fill(0xEE);
                editor.rxImage.fill(0xEEEE);
                Board board = tx ? Tx() : Board::rx93(0x5C);
                // Receiver words 10 to 63 get w*0x0305, so word 41 holds 0x7BCD. The foreign
                // reply's 0x7777 for word 40 would therefore show if it were taken for cell 41.
                for (int w = 10; !tx && w < 64; ++w)
                    board.words[size_t(w)] = quint16(w * 0x0305);
                auto s = installSimulator(board);
                s->addFault(fault);

                const bool complete = BoardReadDataBtnClick(editor);

                const QStringList boxes = TimedBoxes(prompts);
                // Completion, a gauge at 100 and a final "ok" box must always come together; no
                // fault may give one without the others.
                EXPECT_EQ(GaugePercent == 100, complete);
                EXPECT_EQ(!boxes.isEmpty() && boxes.last().startsWith("ok|"), complete);
                if (complete) {
                    if (tx)
                        EXPECT_EQ(editor.txImage, board.bytes);
                    else
                        EXPECT_EQ(editor.rxImage, board.words);
                } else {
                    // On failure, neither image may be touched: there is no unpack, and the first
                    // cell of each keeps its 0xEE marker.
                    EXPECT_EQ(editor.unpacks, 0);
                    EXPECT_EQ(editor.txImage[0], 0xEE);
                    EXPECT_EQ(editor.rxImage[0], 0xEEEE);
                }
            }
        }
    }
}
