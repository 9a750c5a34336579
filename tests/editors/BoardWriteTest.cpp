// The shared write sequence against the simulated programmer, through a minimal editor. One file:
// the checks before a write and the transfer share the fake editor and its board set-up.
#include "device/link/ApiUSB.h"
#include "device/windows/GaugeUnit1.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/link/Pump.h"
#include "editors/common/BoardWrite.h"
#include "sim/SimProgrammer.h"
#include "tests/editors/FakeBoardSession.h"

#include <gtest/gtest.h>

using namespace sim;

namespace {

// The cells of the Zorla308 transmitter list.
std::vector<int> TxListAddresses()
{
    std::vector<int> a = {9, 10, 11, 13, 38, 39};
    for (int k = 128; k < 146; ++k)
        a.push_back(k);
    for (int k = 192; k < 208; ++k)
        a.push_back(k);
    return a;
}

class BoardWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultMessages();
        ResetGaugeState();
        ResetGroupIdBookkeeping();
        prompts.defaultAnswer = mrOk;
    }
    void TearDown() override
    {
        SetPumpHook({});
        ResetGaugeState();
    }

    // A 308 transmitter as the editor read it: the form holds the board's bytes.
    SimInstall Attach(Board board)
    {
        for (int a = 16; a < 512; ++a)
            if (a != 136 && a != 137 && a != 0x8A && a != 0xF0 && a != 0xF1)
                board.bytes[size_t(a)] = quint8(a * 5 + 1);
        editor.txForm = board.bytes;
        editor.txForm[9] = 0x08;
        editor.txForm[13] = 0x08;
        LastGID = board.bytes[136];
        LastID = board.bytes[137];
        IDChangeCount = quint16(board.bytes[38] << 8 | board.bytes[39]);
        return installSimulator(board);
    }

    // A fresh editor on one side with its board attached: a transmitter as Attach gives it, a
    // receiver whose image and form hold the board's words.
    std::optional<SimInstall> AttachSide(bool tx, const Board& receiver = Board::rx93())
    {
        ResetGroupIdBookkeeping();
        editor = FakeBoardSession();
        editor.tx = tx;
        std::optional<SimInstall> s;
        if (tx) {
            s.emplace(Attach(Board::tx24(0x0808, 0x0428)));
        } else {
            s.emplace(installSimulator(receiver));
            editor.rxImage = editor.rxForm = (*s)->board().words;
        }
        return s;
    }

    static int Writes(const SimProgrammer& s)
    {
        int n = 0;
        for (const HidReport& r : s.requests())
            n += CommandName(r) == "W24" || CommandName(r) == "W93";
        return n;
    }

    RecordingPrompts prompts;
    FakeBoardSession editor;
};

TEST_F(BoardWrite, EditedTransmitterWritesOnlyTheListCells)
{
    auto s = Attach(Board::tx24(0x0808, 0x0428));
    const TEeprom24lc04 before = s->board().bytes;
    editor.txForm[136] = 0x21;          // new group ID and ID
    editor.txForm[137] = 0x07;
    editor.txForm[140] = 0x09;          // channel
    editor.txForm[200] = 'Q';           // memo
    editor.txForm[300] = 0x77;          // outside the list: never written
    const quint16 count = IDChangeCount;

    ASSERT_TRUE(BoardSendDataBtnClick(editor));

    TEeprom24lc04 expected = before;
    for (int a : TxListAddresses())
        expected[size_t(a)] = editor.txForm[size_t(a)];
    expected[10] = 0x12;                // previous group ID and ID
    expected[11] = 0x33;
    expected[38] = quint8((count + 1) >> 8);
    expected[39] = quint8(count + 1);
    EXPECT_EQ(s->board().bytes, expected);
    EXPECT_EQ(LastGID, 0x21);
    EXPECT_EQ(LastID, 0x07);
    EXPECT_EQ(IDChangeCount, count + 1);
    EXPECT_EQ(editor.frameLog, QStringList({"begin Write", "end Write"}));
    EXPECT_EQ(TimedBoxes(prompts),
              QStringList({"ask|Are you sure you want to write the data in Zorla 308/208 Transmitter?",
                           "ok|Zorla308 TX Writing|write-in data successfully|10"}));
}

TEST_F(BoardWrite, FirmwareFixAppliedToTheWrittenImage)
{
    auto s = Attach(Board::tx24(0x0808, 0x0424));
    editor.txForm[132] = 0x40;

    ASSERT_TRUE(BoardSendDataBtnClick(editor));
    EXPECT_EQ(s->board().bytes[132], 0x80);
    EXPECT_EQ(TxFirmwareVersion, 0x0424);
}

// A version that cannot be read (both tries fail) is no version: a write that needs it (the 04.24
// fix, a gate that applies) writes nothing; one that does not goes on.
TEST_F(BoardWrite, UnreadableFirmwareVersion)
{
    struct Case {
        const char* name;
        int skip;         // version reads let through before the replies to byte 0xF0 are lost
        bool fix;         // the model has the 04.24 fix
        bool customTime;  // the 04.24 gate applies
        bool written;
    };
    const Case cases[] = {
        {"at the gates", 0, true, false, false},
        {"before the write", 2, true, false, false},  // the gates read the word twice
        {"gates only, none applies", 0, false, false, true},
        {"gates only, one applies", 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.Clear();
        ResetGroupIdBookkeeping();
        editor = FakeBoardSession();
        auto s = Attach(Board::tx24(0x0808, 0x0424));
        editor.txForm[132] = 0x40;
        editor.mode = 1;
        editor.customMode1 = c.customTime;
        s->addFault(Fault::noReply("R24").at(0xF0).after(c.skip).times(2));
        editor.profile.firmware.use = c.fix ? TFirmwareUse::Fix0424 : TFirmwareUse::RereadOnly;
        const TEeprom24lc04 before = s->board().bytes;

        EXPECT_EQ(BoardSendDataBtnClick(editor), c.written);

        if (c.written) {
            EXPECT_EQ(TimedBoxes(prompts).last(), "ok|Zorla308 TX Writing|write-in data successfully|10");
            continue;
        }
        EXPECT_EQ(s->board().bytes, before);
        EXPECT_EQ(TimedBoxes(prompts).last(), "err|Zorla308 TX Writing|write-in error\r\nRead for ox00F0 error...|999");
    }
}

// After a verified write the image holds the history the board now has: a second write of the
// same form keeps it instead of putting the board's older history back.
TEST_F(BoardWrite, SecondWriteKeepsTheWrittenHistory)
{
    for (const bool tx : {true, false}) {
        SCOPED_TRACE(tx ? "transmitter" : "receiver");
        std::optional<SimInstall> s = AttachSide(tx, Board::rx93(0x12));
        if (tx) {
            editor.txForm[136] = 0x21;  // new group ID and ID
            editor.txForm[137] = 0x07;
        } else {
            LastGID = 0x12;
            editor.rxForm[4] = quint16(0x66 << 8 | 0xAA);
        }
        ASSERT_TRUE(BoardSendDataBtnClick(editor));
        const Board first = (*s)->board();

        ASSERT_TRUE(BoardSendDataBtnClick(editor));

        EXPECT_EQ((*s)->board().bytes, first.bytes);
        EXPECT_EQ((*s)->board().words, first.words);
        if (tx) {
            EXPECT_EQ(editor.txImage[10], 0x12);
            EXPECT_EQ(editor.txImage[11], 0x33);
            EXPECT_EQ(editor.txImage[39], first.bytes[39]);
        } else {
            EXPECT_EQ(editor.rxImage[5] >> 8, 0x12);
        }
    }
}

TEST_F(BoardWrite, ReceiverWritesItsWordsAfterTheQuestion)
{
    Board board = Board::rx93(0x12);
    for (int w = 7; w < 64; ++w)
        board.words[size_t(w)] = quint16(w * 0x0303);
    auto s = installSimulator(board);
    editor.tx = false;
    editor.rxForm = board.words;
    editor.rxForm[4] = quint16(0x66 << 8 | 0xAA);  // new group ID
    editor.rxForm[41] = 0x4142;
    editor.rxForm[20] = 0x9999;                    // outside the list
    LastGID = 0x12;

    ASSERT_TRUE(BoardSendDataBtnClick(editor));

    TEeprom93lc46 expected = board.words;
    for (int w : {4, 6, 7, 8, 9, 40, 41, 42, 43, 44, 45, 46, 47})
        expected[size_t(w)] = editor.rxForm[size_t(w)];
    expected[5] = quint16(0x12 << 8 | (board.words[5] & 0xFF));
    EXPECT_EQ(s->board().words, expected);
    EXPECT_EQ(LastGID, 0x66);
    EXPECT_EQ(TimedBoxes(prompts),
              QStringList({"ask|Are you sure you want to write the data in Zorla 308/208 Receiver?",
                           "ok|Zorla308 RX Writing|write-in data successfully|10"}));
}

// Every check that stops the write before a cell is written: what the user sees.
TEST_F(BoardWrite, RefusalsWriteNothing)
{
    struct Case {
        const char* name;
        std::function<Board()> board;
        std::function<void(FakeBoardSession&, SimProgrammer&)> setup;
        QStringList boxes;
    };
    const auto tx = [](quint16 eeid, quint16 fw) { return [=] { return Board::tx24(eeid, fw); }; };
    const auto none = [](FakeBoardSession&, SimProgrammer&) {};
    const QString ask = "ask|Are you sure you want to write the data in Zorla 308/208 Transmitter?";
    const std::vector<Case> cases = {
        {"another model", tx(0x0707, 0x0428), none,
         {"err|Zorla 308|The connected type is not Zorla 308/208!|999"}},
        {"another 308 kind", tx(0x08A8, 0x0428), none, {"err|Zorla 308|EEPROM ID Diffence!|999"}},
        {"user cancels", tx(0x0808, 0x0428), [](FakeBoardSession&, SimProgrammer&) {}, {ask}},
        {"band", tx(0x0808, 0x0428), [](FakeBoardSession& e, SimProgrammer&) { e.band = 8; },
         {ask, "err||BAND Diffence!! (Source: 433 MHz => Target:418 MHz)|999"}},
        {"unreadable serial", tx(0x0808, 0x0428),
         [](FakeBoardSession&, SimProgrammer& s) { s.addFault(Fault::noReply("R24").at(0).always()); },
         {ask, "err|Zorla 308|Get SerialNumber data fail~ |999"}},
        {"null serial", [] { return Board::tx24(0x0808, 0x0428, 4, 0xFFFFFFFF); },
         [](FakeBoardSession& e, SimProgrammer&) { e.serial = "FFFFFFFF"; },
         {ask, "err|Zorla 308|SerialNumber is null ~~ |999"}},
        {"different serial, cancel", tx(0x0808, 0x0428),
         [](FakeBoardSession& e, SimProgrammer&) { e.serial = "21100099"; },
         {ask, "ask|SerialNumber Diffence!!\r\n(21100099 <> Target:21100042)\r\nContinue or cancel  ?"}},
        {"wake gate", tx(0x0808, 0x0422),
         [](FakeBoardSession& e, SimProgrammer&) { e.kind = 1; e.mode = 1; e.wake7 = true; },
         {"err|Zorla 308|[Assign 7th pushbutton wake] Function, \r\nTransmitter firmware version 04.22 < 04.23|999"}},
        {"safety gate", tx(0x0808, 0x0427),
         [](FakeBoardSession& e, SimProgrammer&) { e.safetyWake = true; },
         {"err|Zorla 308|[safety button wake] Function, \r\nTransmitter firmware version 04.27 < 04.28|999"}},
        {"custom time gate", tx(0x0808, 0x0423),
         [](FakeBoardSession& e, SimProgrammer&) { e.mode = 1; e.customMode1 = true; },
         {"err|Zorla 308|[Advanced Mode1 Shutdown Time] Function, \r\nTransmitter firmware version 04.23 < 04.24|999"}},
        {"receiver with a 24LC04", [] { return Board::rx312(); },
         [](FakeBoardSession& e, SimProgrammer&) { e.tx = false; },
         {"err|Zorla308 |not Zorla308 Receiver|999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.Clear();
        editor = FakeBoardSession();
        auto s = Attach(c.board());
        const quint8 gid = LastGID;
        c.setup(editor, *s);
        if (QString(c.name).contains("cancel"))
            prompts.defaultAnswer = mrCancel;
        if (QString(c.name) == "different serial, cancel") {
            prompts.Answer(mrOk);
            prompts.Answer(mrCancel);
        }

        EXPECT_FALSE(BoardSendDataBtnClick(editor));

        EXPECT_EQ(TimedBoxes(prompts), c.boxes);
        EXPECT_EQ(Writes(*s), 0);
        EXPECT_EQ(LastGID, gid);
        EXPECT_EQ(editor.frameLog, QStringList({"begin Write", "end Write"}));
        prompts.defaultAnswer = mrOk;
    }
}

// Boards written: a blank chip without the question, a different serial after the question, the
// gates when the firmware is new enough, a band the editor cannot check (kind 2).
TEST_F(BoardWrite, BoardsWritten)
{
    struct Case {
        const char* name;
        std::function<Board()> board;
        std::function<void(FakeBoardSession&)> setup;
        int questions;
    };
    const std::vector<Case> cases = {
        {"blank chip", [] { Board b = Board::tx24(0xFFFF, 0x0428); return b; }, [](FakeBoardSession&) {}, 0},
        {"different serial", [] { return Board::tx24(0x0808, 0x0428); },
         [](FakeBoardSession& e) { e.serial = "21100099"; }, 2},
        {"gates at their firmware", [] { return Board::tx24(0x0808, 0x0424); },
         [](FakeBoardSession& e) { e.kind = 1; e.mode = 1; e.wake7 = true; e.customMode1 = true; }, 1},
        {"kind 2 on an unreadable band", [] { Board b = Board::tx24(0x0808, 0x0428); b.bytes[0x8A] = 0xFF; return b; },
         [](FakeBoardSession& e) { e.kind = 2; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.Clear();
        editor = FakeBoardSession();
        auto s = Attach(c.board());
        c.setup(editor);

        EXPECT_TRUE(BoardSendDataBtnClick(editor));

        EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), c.questions);
        EXPECT_EQ(s->board().bytes[140], editor.txForm[140]);
        EXPECT_EQ(TimedBoxes(prompts).last(), "ok|Zorla308 TX Writing|write-in data successfully|10");
    }
}

// A model with a transmitter check before the board check and its own transfer.
struct OwnTransferEditor : FakeBoardSession {
    bool precheck = false;
    int transfers = 0;
    bool TxWritePrecheck() override { return precheck; }
    bool TxWriteTransfer() override { return ++transfers > 0; }
};

// A transmitter check before the board check, and a model's own transfer in place of the list.
TEST_F(BoardWrite, ModelHooks)
{
    auto s = Attach(Board::tx24(0x0808, 0x0428));
    OwnTransferEditor model;
    model.txForm = editor.txForm;
    EXPECT_FALSE(BoardSendDataBtnClick(model));
    EXPECT_TRUE(s->requests().empty());

    model.precheck = true;
    EXPECT_TRUE(BoardSendDataBtnClick(model));
    EXPECT_EQ(model.transfers, 1);
    EXPECT_EQ(Writes(*s), 0);
}

// A write list that the model cannot build: "function error" under the write's title, nothing
// written, the group-ID bookkeeping as it was.
TEST_F(BoardWrite, WriteListFailureWritesNothing)
{
    for (const bool tx : {true, false}) {
        SCOPED_TRACE(tx ? "transmitter" : "receiver");
        prompts.Clear();
        std::optional<SimInstall> s = AttachSide(tx, Board::rx93(0x12));
        if (tx)
            editor.txForm[137] = 0x35;  // a new ID: the list counts one change
        else
            editor.rxForm[4] = quint16(0x66 << 8 | 0xAA);
        editor.listFails = true;
        const quint8 gid = LastGID, id = LastID;
        const quint16 count = IDChangeCount;

        EXPECT_FALSE(BoardSendDataBtnClick(editor));

        EXPECT_EQ(Writes(**s), 0);
        EXPECT_EQ(TimedBoxes(prompts).last(), tx ? "err|Zorla308 TX Writing|z308ep_TX_to_z308Tx_ep24datas function error|999"
                                                 : "err|Zorla308 RX Writing|Get_ep93datas_for_z308ep_RX function error|999");
        EXPECT_EQ(LastGID, gid);
        EXPECT_EQ(LastID, id);
        EXPECT_EQ(IDChangeCount, count);
    }
}

// When a gate applies: its condition over the form's type kind, mode and the fact it reads (start
// wake, safety wake, custom mode-1 time). A gate that applies refuses firmware 04.23 < 04.24.
TEST_F(BoardWrite, GateConditions)
{
    using C = TGateCondition;
    struct Case {
        C condition;
        int kind, mode;
        bool fact;
        bool applies;
    };
    const Case cases[] = {
        {C::StartWakeInMode1, 1, 1, true, true},   {C::StartWakeInMode1, 2, 1, true, true},
        {C::StartWakeInMode1, 0, 1, true, false},  {C::StartWakeInMode1, 1, 0, true, false},
        {C::StartWakeInMode1, 1, 1, false, false}, {C::SafetyWakeInMode0, 0, 0, true, true},
        {C::SafetyWakeInMode0, 1, 0, true, false}, {C::SafetyWakeInMode0, 0, 1, true, false},
        {C::SafetyWakeInMode0, 0, 0, false, false}, {C::CustomTimeInMode1, 2, 1, true, true},
        {C::CustomTimeInMode1, 0, 0, true, false}, {C::CustomTimeInMode1, 0, 1, false, false},
        {C::CustomTime, 0, 0, true, true},         {C::CustomTime, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.condition) << " kind " << c.kind << " mode " << c.mode << " fact " << c.fact);
        prompts.Clear();
        editor = FakeBoardSession();
        auto s = Attach(Board::tx24(0x0808, 0x0423));
        editor.profile.firmware.gates = {{"[Test] Function", 0x0424, c.condition}};
        editor.kind = c.kind;
        editor.mode = c.mode;
        editor.wake7 = editor.safetyWake = editor.customMode1 = c.fact;

        EXPECT_EQ(BoardSendDataBtnClick(editor), !c.applies);

        if (c.applies) {
            EXPECT_EQ(TimedBoxes(prompts),
                      QStringList({"err|Zorla 308|[Test] Function, \r\nTransmitter firmware version 04.23 < 04.24|999"}));
            EXPECT_EQ(Writes(*s), 0);
        } else {
            EXPECT_EQ(TimedBoxes(prompts).last(), "ok|Zorla308 TX Writing|write-in data successfully|10");
        }
    }
}

TEST_F(BoardWrite, PackErrorStopsBeforeAnythingIsWritten)
{
    auto s = Attach(Board::tx24(0x0808, 0x0428));
    editor.packThrows = true;

    EXPECT_THROW(BoardSendDataBtnClick(editor), ErrorMessage);

    EXPECT_EQ(Writes(*s), 0);
    EXPECT_EQ(editor.frameLog, QStringList({"begin Write", "end Write"}));
}

// A write that fails (programmer unplugged, readback mismatch) is reported, never as success, and
// keeps the history bookkeeping: the retry writes the same previous-ID and counter bytes.
TEST_F(BoardWrite, FailedWriteReportedAndRetryWritesTheSameHistory)
{
    for (const bool readback : {false, true}) {
        SCOPED_TRACE(readback ? "readback mismatch" : "unplugged");
        prompts.Clear();
        editor = FakeBoardSession();
        auto s = Attach(Board::tx24(0x0808, 0x0428));
        editor.txForm[137] = 0x35;  // a new ID: the list counts one change
        const quint16 count = IDChangeCount;
        if (readback) {
            // The list's 40 cells written and verified; then one readback read comes back wrong.
            SetPumpHook([&, armed = false](QEventLoop::ProcessEventsFlags) mutable {
                if (!armed && Writes(*s) == 40) {
                    armed = true;
                    s->addFault(Fault::corruptRead("R24").at(140).times(1));
                }
            });
        } else {
            s->addFault(Fault::unplugged("W24").at(128));
        }

        EXPECT_FALSE(BoardSendDataBtnClick(editor));
        SetPumpHook({});

        const QStringList boxes = TimedBoxes(prompts);
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_TRUE(boxes.last().startsWith("err|Zorla308 TX Writing|")) << boxes.last().toStdString();
        EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 1);
        EXPECT_EQ(LastID, 0x33);
        EXPECT_EQ(IDChangeCount, count);

        s->clearFaults();
        if (!readback) {
            s->plugIn();
            ConnectProgrammer();
        }
        prompts.Clear();
        ASSERT_TRUE(BoardSendDataBtnClick(editor)) << TimedBoxes(prompts).join("\n").toStdString();
        EXPECT_EQ(s->board().bytes[11], 0x33);
        EXPECT_EQ(s->board().bytes[39], quint8(count + 1));
        EXPECT_EQ(IDChangeCount, count + 1);
    }
}

} // namespace

namespace {

// Faults on the wire, each for one request, for three requests and for every matching request.
std::vector<Fault> WireFaults(const QString& write, const QString& read, int listCell)
{
    const std::vector<Fault> kinds = {
        Fault::noReply(write),
        Fault::noReply(read),
        Fault::late(write, 600),
        Fault::late(read, 600),
        Fault::late(read, 120),
        Fault::stray(write),
        Fault::stray(read),
        Fault::duplicate(read, 3),
        Fault::busy(write),
        Fault::statusBits(write, StatusWriteFail),
        Fault::silentWriteFail(write),
        Fault::corruptRead(read),
        Fault::writeError(write),
        Fault::boardRemoved(write),
        Fault::unplugged(read),
        Fault::noReply("RS"),
        Fault::stray("RS"),
        Fault::foreign(read, HidReport{0, 'R', '2', '4', 1, 0, 0, 0x77, 0}),
    };
    std::vector<Fault> out;
    for (const Fault& k : kinds)
        for (const int count : {1, 3, -1}) {
            Fault f = k;
            f.count = count;
            if (f.command != "RS")
                f.address = listCell;
            out.push_back(f);
        }
    return out;
}

} // namespace

// Whatever goes wrong on the wire, a write reports success only when every cell of its list holds
// its value on the board; everything else ends in an error box.
TEST_F(BoardWrite, WireFaultsNeverReportedAsSuccess)
{
    for (const bool tx : {true, false}) {
        for (const Fault& fault : WireFaults(tx ? "W24" : "W93", tx ? "R24" : "R93", tx ? 140 : 41)) {
            SCOPED_TRACE(QString("%1 kind %2 %3 x%4").arg(tx ? "tx" : "rx").arg(int(fault.kind)).arg(fault.command)
                             .arg(fault.count).toStdString());
            prompts.Clear();
            std::optional<SimInstall> s = AttachSide(tx);
            if (tx) {
                editor.txForm[140] ^= 0x5A;
                editor.txForm[200] ^= 0x5A;
            } else {
                editor.rxForm[41] = 0x4142;
                editor.rxForm[45] = 0x8001;
            }
            (*s)->addFault(fault);

            const bool written = BoardSendDataBtnClick(editor);

            const QStringList boxes = TimedBoxes(prompts);
            ASSERT_FALSE(boxes.isEmpty());
            EXPECT_EQ(boxes.last().startsWith("ok|"), written) << boxes.last().toStdString();
            if (!written) {
                EXPECT_TRUE(boxes.last().startsWith("err|")) << boxes.last().toStdString();
                continue;
            }
            ASSERT_TRUE((*s)->hasBoard());
            ASSERT_FALSE(editor.listed.empty());
            for (const auto& [address, value] : editor.listed)
                EXPECT_EQ(tx ? int((*s)->board().bytes[size_t(address)]) : int((*s)->board().words[size_t(address)]),
                          value)
                    << address;
        }
    }
}
