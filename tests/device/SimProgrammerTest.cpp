// The simulated programmer's presets, scenarios and fault bookkeeping.
#include "device/link/ApiUSB.h"
#include "device/link/myusbhid.h"
#include "sim/SimProgrammer.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace sim;

TEST(SimProgrammer, PresetsCarryPlausibleBoards)
{
    // The tx24 arguments land in the image: 0x0808 is the eeid with 0x08 at bytes 9 and 13, 0x0424
    // goes high byte then low into 0xF0 and 0xF1, 4 goes to 0x8A, and 0x21100042 starts at byte 0
    // with 0x21 and ends at byte 3 with 0x42.
    const Board tx = Board::tx24(0x0808, 0x0424, 4, 0x21100042);
    EXPECT_EQ(tx.status, 0x01);
    EXPECT_EQ(tx.eeid(), 0x0808);
    EXPECT_EQ(tx.bytes[9], 0x08);
    EXPECT_EQ(tx.bytes[13], 0x08);
    EXPECT_EQ(tx.bytes[0x8A], 4);
    EXPECT_EQ(tx.bytes[0xF0], 0x04);
    EXPECT_EQ(tx.bytes[0xF1], 0x24);
    EXPECT_EQ(tx.bytes[0], 0x21);
    EXPECT_EQ(tx.bytes[3], 0x42);

    const Board r312 = Board::rx312();
    EXPECT_EQ(r312.status, 0x03);
    EXPECT_EQ(r312.eeid(), 0xAAAA);
    EXPECT_EQ(r312.chip, Board::Chip::Eeprom24LC04);

    // The 93-chip receiver holds 16-bit words: the argument 0x5C becomes the high byte of word 4
    // beside 0xAA in the low byte, and word 6 also has 0xAA as its low byte.
    const Board r93 = Board::rx93(0x5C);
    EXPECT_EQ(r93.status, 0x13);
    EXPECT_EQ(r93.eeid(), 0xAAAA);
    EXPECT_EQ(r93.words[4], 0x5CAA);
    EXPECT_EQ(r93.words[6] & 0xFF, 0xAA);

    // A blank board's eeid follows its fill value: 0xFF gives 0xFFFF and 0x00 gives 0x0000, while
    // the 93 blank takes a whole word.
    EXPECT_EQ(Board::blank24(0xFF).eeid(), 0xFFFF);
    EXPECT_EQ(Board::blank24(0x00).eeid(), 0x0000);
    EXPECT_EQ(Board::blank93(0xFFFF).eeid(), 0xFFFF);
}

TEST(SimProgrammer, Scenarios)
{
    struct Case {
        const char* name;
        bool board;
        std::uint16_t eeid;
        std::uint8_t status;
    };
    // Each row gives a scenario name, whether it yields a board, and the eeid and status that
    // board must carry; "none" is a known name that yields no board.
    for (const Case& c : {Case{"308tx", true, 0x0808, 1}, Case{"308RX", true, 0xAAAA, 0x13},
                          Case{"312tx", true, 0x1212, 1}, Case{"312rx", true, 0xAAAA, 3},
                          Case{"304tx", true, 0x0404, 1}, Case{"307tx", true, 0x0707, 1},
                          Case{"vantotx", true, 0x0706, 1}, Case{"kovratx", true, 0x0405, 1},
                          Case{"1700tx", true, 0x0A01, 1}, Case{"none", false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        bool known = false;
        const std::optional<Board> b = ScenarioBoard(c.name, &known);
        EXPECT_TRUE(known);
        ASSERT_EQ(b.has_value(), c.board);
        if (b) {
            EXPECT_EQ(b->eeid(), c.eeid);
            EXPECT_EQ(b->status, c.status);
        }
    }
    // Both flags start true so the test sees them cleared: an unknown name yields no board and
    // clears known, and "unplugged" is known but clears plugged.
    bool known = true, plugged = true;
    EXPECT_FALSE(ScenarioBoard("999tx", &known).has_value());
    EXPECT_FALSE(known);
    ScenarioBoard("unplugged", &known, &plugged);
    EXPECT_TRUE(known);
    EXPECT_FALSE(plugged);
}

TEST(SimProgrammer, InstallFromEnvironment)
{
    qunsetenv("ZORLA_SIMULATOR");
    EXPECT_FALSE(InstallSimulatorFromEnvironment());
    qputenv("ZORLA_SIMULATOR", "312rx");
    ASSERT_TRUE(InstallSimulatorFromEnvironment());
    // The variable can be removed once the simulator is installed, because the backend stays until
    // SetHidBackend(nullptr) drops it; after that the programmer reads as detached.
    qunsetenv("ZORLA_SIMULATOR");
    EXPECT_TRUE(ConnectProgrammer());
    EXPECT_EQ(GetDevicePath(), "sim:programmer");
    SetHidBackend(nullptr);
    EXPECT_FALSE(IsProgrammerAttached());
}

TEST(SimProgrammer, FaultsCountPerMatchingRequest)
{
    auto s = installSimulator(Board::tx24(0x0808));
    std::uint8_t v = 0;
    // The fault matches only R24 requests to address 13 and fires twice, so the first two reads at
    // 13 fail and the third succeeds once the count is spent.
    s->addFault(Fault::noReply("R24").at(13).times(2));
    EXPECT_TRUE(Read24(9, v));    // another address: untouched
    EXPECT_FALSE(Read24(13, v));
    EXPECT_FALSE(Read24(13, v));
    EXPECT_TRUE(Read24(13, v));
    // With always() the busy fault fails every request until clearFaults runs, and QueryStatus
    // reports 0x21 while it is active.
    s->addFault(Fault::busy().always());
    EXPECT_FALSE(Read24(9, v));
    EXPECT_EQ(QueryStatus(), 0x21);
    s->clearFaults();
    EXPECT_TRUE(Read24(9, v));

    // Writes that fail or report errors leave the cell alone.
    s->addFault(Fault::statusBits("W24", StatusWriteFail));
    EXPECT_FALSE(Write24(0x20, 0x77));
    EXPECT_EQ(s->board().bytes[0x20], 0);
    // The corrupted read still reports success, but it returns 0xF7 in place of the board's 0x08
    // at byte 9.
    s->addFault(Fault::corruptRead("R24"));
    EXPECT_TRUE(Read24(9, v));
    EXPECT_EQ(v, 0xF7);
}

TEST(SimProgrammer, TheHandleRestoresThePreviousBackend)
{
    auto outer = installSimulator(Board::tx24(0x0808));
    {
        auto inner = installSimulator(Board::rx93());
        EXPECT_EQ(QueryStatus(), 0x13);
    }
    EXPECT_FALSE(IsProgrammerAttached());  // the link was closed with the inner simulator
    // Leaving the inner scope makes the outer simulator the backend again, but the link has to be
    // reconnected before its board, status 0x01, can answer.
    EXPECT_TRUE(ConnectProgrammer());
    EXPECT_EQ(QueryStatus(), 0x01);
}

// In real time a reply is due its latency after the request, not after the read that asks for
// it: the host's own work in between overlaps the programmer's. The bounds are generous; only
// the lower one is exact.
TEST(SimProgrammer, RealTimeReplyIsDueItsLatencyAfterTheRequest)
{
    SimProgrammer s(Board::tx24(), SimProgrammer::Clock::RealTime);
    s.setLatencyMs(40);
    auto conn = s.open(s.enumerate(UsbVID, UsbPID).front());
    ASSERT_TRUE(conn);
    // The request names R24 with address 9 at index 5, and the reply echoes that address at index
    // 6.
    const HidReport request{0, 'R', '2', '4', 0, 9, 0, 0, 0};
    HidReport reply{};
    QElapsedTimer t;

    t.start();
    ASSERT_EQ(conn->write(request, 100), HidIoResult::Ok);
    ASSERT_EQ(conn->read(reply, 200), HidIoResult::Ok);
    EXPECT_GE(t.nsecsElapsed(), 40'000'000);  // never before it is due
    EXPECT_EQ(reply[6], 9);  // the address echoed

    // In the second round the host sleeps 60 ms, which is past the 40 ms latency, so the read must
    // return almost at once; the 30 ms bound allows for scheduling.
    t.start();
    ASSERT_EQ(conn->write(request, 100), HidIoResult::Ok);
    QThread::msleep(60);  // the host busy past the latency
    const qint64 beforeRead = t.nsecsElapsed();
    ASSERT_EQ(conn->read(reply, 200), HidIoResult::Ok);
    EXPECT_LT(t.nsecsElapsed() - beforeRead, 30'000'000);  // no second wait of 40 ms
}
