// Programmer commands against the simulated programmer, byte for byte on the wire.
#include "device/link/ApiUSB.h"
#include "device/link/Pump.h"
#include "sim/SimProgrammer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace sim;

namespace {

HidReport rep(std::initializer_list<int> bytes)
{
    HidReport r{};
    std::size_t i = 0;
    for (int b : bytes)
        r[i++] = std::uint8_t(b);
    return r;
}

} // namespace

// Request bytes, the number of requests (passes) and the virtual time each command spends when
// the programmer never answers: exactly the command table.
TEST(ApiUSBCommand, RequestsPassesAndTimeoutsWithoutReply)
{
    struct Case {
        const char* name;
        std::function<void()> run;
        HidReport request;
        std::size_t passes;
        qint64 ms;
    };
    const std::vector<Case> cases = {
        {"RS", [] { EXPECT_EQ(QueryStatus(), 0xFF); }, rep({0, 'R', 'S'}), 2, 2 * 3 * 50},
        {"RST", [] { ResetProgrammer(); }, rep({0, 'R', 'S', 'T'}), 1, 200},
        {"W24", [] { EXPECT_FALSE(Write24(0x1A5, 0x3C)); }, rep({0, 'W', '2', '4', 0x01, 0xA5, 0x3C}), 1, 5 * 100},
        {"R24", [] { std::uint8_t v = 7; EXPECT_FALSE(Read24(0x1A5, v)); EXPECT_EQ(v, 0); },
         rep({0, 'R', '2', '4', 0x01, 0xA5}), 1, 3 * 150},
        {"W93", [] { EXPECT_FALSE(Write93(0x25, 0xBEEF)); }, rep({0, 'W', '9', '3', 0x00, 0x25, 0xEF, 0xBE}), 2,
         2 * 3 * 150},
        {"R93", [] { std::uint16_t d = 7; EXPECT_FALSE(Read93(0x25, d)); EXPECT_EQ(d, 0); },
         rep({0, 'R', '9', '3', 0x00, 0x25}), 2, 2 * 3 * 100},
        {"BZ", [] { EXPECT_FALSE(Buzzer(1, 10, 5, 0x0164)); }, rep({0, 'B', 'Z', 1, 10, 5, 0x01, 0x64}), 1, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = installSimulator(Board::tx24());
        ProgrammerVersion = 10;
        s->addFault(Fault::noReply().always());
        const qint64 start = s->now();
        c.run();
        EXPECT_EQ(s->now() - start, c.ms);
        ASSERT_EQ(s->requests().size(), c.passes);
        for (const HidReport& r : s->requests())
            EXPECT_EQ(r, c.request);
    }
}

TEST(ApiUSBCommand, CellReadsAndWritesReachTheBoard)
{
    auto s = installSimulator(Board::tx24(0x08A8));
    std::uint8_t v = 0;
    ASSERT_TRUE(Read24(13, v));
    EXPECT_EQ(v, 0xA8);
    EXPECT_EQ(s->replies().back(), rep({0, 'R', '2', '4', 0x01, 0, 13, 0xA8, 0}));
    ASSERT_TRUE(Write24(0x1FF, 0x5A));
    EXPECT_EQ(s->board().bytes[0x1FF], 0x5A);
    EXPECT_TRUE(LastUsbError.isEmpty());

    auto r = installSimulator(Board::rx93());
    std::uint16_t d = 0;
    ASSERT_TRUE(Write93(40, 0x4241));
    EXPECT_EQ(r->board().words[40], 0x4241);
    ASSERT_TRUE(Read93(40, d));
    EXPECT_EQ(d, 0x4241);
    EXPECT_EQ(r->requests().size(), 2u);
}

// Each reply below breaks one acceptance rule: the command must not take it.
TEST(ApiUSBCommand, RepliesBreakingOneRuleAreRefused)
{
    struct Case {
        const char* command;
        HidReport reply;
    };
    const std::vector<Case> bad = {
        {"R24", rep({1, 'R', '2', '4', 0x01, 0, 9, 0x55, 0})},     // byte 0
        {"R24", rep({0, 'R', '2', '5', 0x01, 0, 9, 0x55, 0})},     // command echo
        {"R24", rep({0, 'R', '2', '4', 0x01, 0, 8, 0x55, 0})},     // address low
        {"R24", rep({0, 'R', '2', '4', 0x01, 1, 9, 0x55, 0})},     // address high
        {"R24", rep({0, 'R', '2', '4', 0x01, 0, 9, 0x55, 1})},     // byte 8
        {"R24", rep({0, 'R', '2', '4', 0x13, 0, 9, 0x55, 0})},     // status
        {"R24", rep({0, 'R', '2', '4', 0x05, 0, 9, 0x55, 0})},     // error bit
        {"W24", rep({0, 'W', '2', '4', 0x01, 0, 9, 0x56, 0})},     // value echo
        {"W24", rep({0, 'W', '2', '4', 0x01, 0, 9, 0x55, 2})},     // byte 8
        {"W24", rep({0, 'W', '2', '4', 0x21, 0, 9, 0x55, 0})},     // busy
        {"W24", rep({0, 'W', '2', '4', 0x11, 0, 9, 0x55, 0})},     // 93LC46 status
        {"R93", rep({0, 'R', '9', '3', 0x01, 0, 9, 0x34, 0x12})},  // 24LC04 status
        {"R93", rep({0, 'R', '9', '3', 0x13, 0, 8, 0x34, 0x12})},  // address
        {"R93", rep({0, 'R', '9', '4', 0x13, 0, 9, 0x34, 0x12})},  // command echo
        {"W93", rep({0, 'W', '9', '3', 0x13, 0, 9, 0x34, 0x13})},  // data high
        {"W93", rep({0, 'W', '9', '3', 0x13, 0, 9, 0x35, 0x12})},  // data low
        {"W93", rep({0, 'W', '9', '3', 0x1B, 0, 9, 0x34, 0x12})},  // write-failure bit
        {"BZ", rep({0, 'B', 'Z', 0x00})},                          // not finished
        {"BZ", rep({0, 'B', 'Y', 0x40})},                          // echo
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(QString("%1 %2").arg(c.command).arg(&c - bad.data()).toStdString());
        auto s = installSimulator(QString(c.command).endsWith("93") ? Board::rx93() : Board::tx24());
        ProgrammerVersion = 10;
        s->addFault(Fault::replace(c.command, c.reply).always());
        const QString cmd = c.command;
        std::uint8_t v = 0;
        std::uint16_t d = 0;
        bool ok = true;
        if (cmd == "R24")
            ok = Read24(9, v);
        else if (cmd == "W24")
            ok = Write24(9, 0x55);
        else if (cmd == "R93")
            ok = Read93(9, d);
        else if (cmd == "W93")
            ok = Write93(9, 0x1234);
        else
            ok = BeepMessage();
        EXPECT_FALSE(ok);
        EXPECT_EQ(v, 0);
        EXPECT_EQ(d, 0);
    }
}

TEST(ApiUSBCommand, AcceptedStatusesPerCommand)
{
    // The Zorla312 receiver (status 3) answers R24/W24; 0x11 answers R93/W93.
    auto s = installSimulator(Board::rx312());
    std::uint8_t v = 0;
    EXPECT_TRUE(Read24(9, v));
    EXPECT_EQ(v, 0xAA);
    EXPECT_TRUE(Write24(19, 10));
    auto r = installSimulator(Board::blank93(0x0000, 0x11));
    EXPECT_TRUE(Write93(3, 0x0102));
    std::uint16_t d = 0;
    EXPECT_TRUE(Read93(3, d));
    EXPECT_EQ(d, 0x0102);
}

// Status in byte 4 when the version (byte 8) lies in 2 to 99, else in byte 3.
TEST(ApiUSBCommand, QueryStatusLayoutSwitchesOnVersion)
{
    for (int version : {0, 1, 2, 50, 99, 100, 255}) {
        SCOPED_TRACE(version);
        auto s = installSimulator(Board::tx24());
        s->addFault(Fault::replace("RS", rep({0, 'R', 'S', 0x13, 0x01, 0, 0, 0, version})));
        const std::uint8_t expected = version >= 2 && version <= 99 ? 0x01 : 0x13;
        EXPECT_EQ(QueryStatus(), expected);
        EXPECT_EQ(ProgrammerVersion, version);
        EXPECT_EQ(s->requests().size(), 1u);
    }
}

TEST(ApiUSBCommand, QueryStatusEndsOnlyOnKnownStatuses)
{
    {
        // Busy all along: every read is made, both passes, the last status is the result.
        auto s = installSimulator(Board::tx24());
        s->addFault(Fault::busy("RS").always());
        s->addFault(Fault::duplicate("RS", 3).always());
        EXPECT_EQ(QueryStatus(), 0x21);
        EXPECT_EQ(s->requests().size(), 2u);
        EXPECT_EQ(s->replies().size(), 6u);
    }
    {
        // The first pass brings only busy: the second pass is sent and its status 1 ends it.
        auto s = installSimulator(Board::tx24());
        s->addFault(Fault::busy("RS"));
        EXPECT_EQ(QueryStatus(), 0x01);
        EXPECT_EQ(s->requests().size(), 2u);
    }
    {
        // No board: the first reply (status 0) ends QueryStatus, the retry still asks 4 times.
        auto s = installSimulator(std::nullopt);
        EXPECT_EQ(QueryStatus(), 0x00);
        EXPECT_EQ(s->requests().size(), 1u);
        EXPECT_EQ(QueryStatusRetry(), 0x00);
        EXPECT_EQ(s->requests().size(), 5u);
    }
    {
        auto s = installSimulator(Board::rx93());
        EXPECT_EQ(QueryStatusRetry(), 0x13);
        EXPECT_EQ(s->requests().size(), 1u);
    }
}

TEST(ApiUSBCommand, LateStrayAndDuplicatedRepliesAreSkipped)
{
    auto s = installSimulator(Board::tx24(0x08A8));
    std::uint8_t v = 0;
    // A reply later than the three reads stays queued ...
    s->addFault(Fault::late("R24", 500).at(9));
    EXPECT_FALSE(Read24(9, v));
    EXPECT_EQ(s->pendingReplies(), 1);
    s->advance(100);
    // ... and the next read skips it for its own answer.
    EXPECT_TRUE(Read24(13, v));
    EXPECT_EQ(v, 0xA8);
    EXPECT_EQ(s->replies().size(), 2u);
    EXPECT_EQ(s->replies()[0][6], 9);

    // A late reply within the reads is still the answer.
    s->addFault(Fault::late("R24", 200).at(9));
    EXPECT_TRUE(Read24(9, v));
    EXPECT_EQ(v, 0x08);

    s->addFault(Fault::stray("R24").at(9));
    EXPECT_TRUE(Read24(9, v));
    EXPECT_EQ(v, 0x08);

    s->addFault(Fault::duplicate("R24").at(9));
    EXPECT_TRUE(Read24(9, v));
    EXPECT_EQ(s->pendingReplies(), 1);
    EXPECT_TRUE(Read24(13, v));
    EXPECT_EQ(v, 0xA8);
    EXPECT_EQ(s->pendingReplies(), 0);

    // A stray reply of another command before the status.
    s->addFault(Fault::stray("RS"));
    EXPECT_EQ(QueryStatus(), 0x01);
}

TEST(ApiUSBCommand, Write24ErrorTexts)
{
    const QString noReply = "USB programmer write data fail...(I)\r\n"
                            "Maybe Encoder/Decoder boards are not connected to USB programmer.";
    auto s = installSimulator(Board::tx24());
    s->addFault(Fault::writeError("W24"));
    EXPECT_FALSE(Write24(0x80, 1));
    EXPECT_EQ(LastUsbError, "USB programmer write data fail...(II)");

    s->addFault(Fault::noReply("W24"));
    EXPECT_FALSE(Write24(0x80, 1));
    EXPECT_EQ(LastUsbError, noReply);

    // Every reply echoes with status 0x05: the status text stays.
    s->addFault(Fault::statusBits("W24", StatusReadFail));
    s->addFault(Fault::duplicate("W24", 5));
    EXPECT_FALSE(Write24(0x81, 1));
    EXPECT_EQ(LastUsbError, "Satus: 05  \r\nRead EEPROM Fail in USB programmer ~!\r\n");
    EXPECT_EQ(s->board().bytes[0x81], 0);

    // One error reply, then the next reply is awaited and accepted.
    s->addFault(Fault::foreign("W24", rep({0, 'W', '2', '4', 0x09, 0, 0x80, 1, 0})));
    EXPECT_TRUE(Write24(0x80, 1));
    EXPECT_EQ(s->board().bytes[0x80], 1);

    // A success clears the text of the previous command.
    EXPECT_TRUE(Write24(0x80, 2));
    EXPECT_TRUE(LastUsbError.isEmpty());
}

TEST(ApiUSBCommand, StatusTextLines)
{
    EXPECT_EQ(StatusText(0x01), "Satus: 01  \r\n");
    EXPECT_EQ(StatusText(0x2C), "Satus: 2C  \r\nNot connected to any Transmitter//Receiver device!\r\n"
                                "Read EEPROM Fail in USB programmer ~!\r\nWrite EEPROM Fail in USB programmer ~!\r\n"
                                "USB programmer is busy~!");
}

TEST(ApiUSBCommand, WriteVerifyTriesTwiceOnAMismatch)
{
    auto s = installSimulator(Board::tx24());
    s->addFault(Fault::silentWriteFail("W24").at(0x90));
    EXPECT_TRUE(WriteVerify24(0x90, 0x33));
    EXPECT_EQ(s->requestNames(), (std::vector<QString>{"W24", "R24", "W24", "R24"}));
    EXPECT_EQ(s->board().bytes[0x90], 0x33);

    s->clearLogs();
    s->addFault(Fault::silentWriteFail("W24").at(0x91).times(2));
    EXPECT_FALSE(WriteVerify24(0x91, 0x33));
    EXPECT_EQ(s->requests().size(), 4u);

    // A failed write: no readback, no second try.
    s->clearLogs();
    s->addFault(Fault::noReply("W24"));
    EXPECT_FALSE(WriteVerify24(0x92, 0x33));
    EXPECT_EQ(s->requestNames(), (std::vector<QString>{"W24"}));

    auto r = installSimulator(Board::rx93());
    EXPECT_TRUE(WriteVerify93(41, 0x4443));
    r->addFault(Fault::corruptRead("R93"));
    EXPECT_FALSE(WriteVerify93(42, 0x4645));
    EXPECT_EQ(r->requestNames(), (std::vector<QString>{"W93", "R93", "W93", "R93"}));
}

TEST(ApiUSBCommand, EEIDReads)
{
    {
        auto s = installSimulator(Board::tx24(0x12B2));
        EXPECT_EQ(ReadEEID24(), 0x12B2);
        EXPECT_EQ(ReadBoardEEID(), 0x12B2);
        s->addFault(Fault::noReply("R24").at(13).times(3));
        EXPECT_EQ(ReadEEID24(), 0xFFFE);
    }
    {
        auto s = installSimulator(Board::rx93(0x5C));
        EXPECT_EQ(ReadEEID93(), 0xAAAA);
        EXPECT_EQ(ReadBoardEEID(), 0xAAAA);
    }
    EXPECT_EQ(installSimulator(Board::rx312()).sim().board().eeid(), 0xAAAA);
    {
        auto s = installSimulator(Board::rx312());
        EXPECT_EQ(ReadBoardEEID(), 0xAAAA);
    }
    {
        // An erased chip reads 0xFFFF three times.
        auto s = installSimulator(Board::blank24(0xFF));
        EXPECT_EQ(ReadBoardEEID(), 0xFFFF);
        EXPECT_EQ(s->requestNames(), (std::vector<QString>{"RS", "R24", "R24", "R24", "R24", "R24", "R24"}));
    }
    {
        auto s = installSimulator(Board::blank93(0xFFFF));
        EXPECT_EQ(ReadBoardEEID(), 0xFFFF);
        EXPECT_EQ(s->requests().size(), 7u);
    }
    {
        auto s = installSimulator(Board::blank24(0x00));
        EXPECT_EQ(ReadBoardEEID(), 0x0000);
        EXPECT_EQ(s->requests().size(), 3u);
    }
    {
        auto s = installSimulator(std::nullopt);
        EXPECT_EQ(ReadBoardEEID(), 0xFFFF);
        EXPECT_EQ(s->requestNames(), (std::vector<QString>{"RS", "RS", "RS", "RS"}));
    }
}

TEST(ApiUSBCommand, SerialBandAndFirmware)
{
    auto s = installSimulator(Board::tx24(0x0808, 0x0424, 4, 0x2A0B0C0D));
    QString text = "x";
    EXPECT_TRUE(ReadSN8Text(text));
    EXPECT_EQ(text, "2A0B0C0D");
    const qint64 t0 = s->now();
    EXPECT_TRUE(ReadSN6Text(text));
    EXPECT_EQ(text, "0B0C0D");
    EXPECT_GE(s->now() - t0, 3);  // 1 ms between the four reads, on the virtual clock
    s->addFault(Fault::noReply("R24").at(2));
    EXPECT_FALSE(ReadSN8Text(text));
    EXPECT_TRUE(text.isEmpty());

    EXPECT_EQ(ReadBandByte(), 4);
    s->addFault(Fault::noReply("R24").at(0x8A));
    EXPECT_EQ(ReadBandByte(), 4);
    s->addFault(Fault::noReply("R24").at(0x8A).times(2));
    EXPECT_EQ(ReadBandByte(), 0xFF);

    EXPECT_EQ(ReadTxFirmwareVersion(), 0x0424);
    s->board().bytes[0xF1] = 0x2A;
    EXPECT_EQ(ReadTxFirmwareVersion(), 0);  // read, but not decimal
    EXPECT_EQ(ReadTxFirmwareWord(), 0x042A);
    // The word is read twice, 00.00 as any other.
    s->board().bytes[0xF0] = 0;
    s->board().bytes[0xF1] = 0;
    s->clearLogs();
    EXPECT_EQ(ReadTxFirmwareVersion(), 0);
    EXPECT_EQ(s->requestNames(), (std::vector<QString>{"R24", "R24", "R24", "R24"}));
    // A 00.00 that was read stays known when its second reading fails.
    s->addFault(Fault::noReply("R24").at(0xF0).after(1));
    EXPECT_EQ(ReadTxFirmwareVersion(), 0);
    // A failed try is tried once more; two failed tries give no version, not 0.
    s->board().bytes[0xF0] = 0x04;
    s->board().bytes[0xF1] = 0x28;
    s->addFault(Fault::noReply("R24").at(0xF1));
    EXPECT_EQ(ReadTxFirmwareVersion(), 0x0428);
    s->addFault(Fault::noReply("R24").at(0xF0));
    s->addFault(Fault::noReply("R24").at(0xF1));
    EXPECT_EQ(ReadTxFirmwareVersion(), std::nullopt);
    s->addFault(Fault::noReply("R24").at(0xF1).times(2));
    EXPECT_EQ(ReadTxFirmwareVersion(), std::nullopt);
    EXPECT_EQ(ReadTxFirmwareVersion(), 0x0428);
    // The two words must agree: wrong data bits at either try give no version; the same wrong
    // word at both tries is what the cells hold as far as the reads tell (0x04D7: not decimal).
    s->addFault(Fault::corruptRead("R24").at(0xF1));
    EXPECT_EQ(ReadTxFirmwareVersion(), std::nullopt);
    s->addFault(Fault::corruptRead("R24").at(0xF0).after(1));
    EXPECT_EQ(ReadTxFirmwareVersion(), std::nullopt);
    s->addFault(Fault::corruptRead("R24").at(0xF1).times(2));
    EXPECT_EQ(ReadTxFirmwareVersion(), 0);
}

TEST(ApiUSBCommand, BuzzerSoundsOnlyForVersions5To32)
{
    for (int version : {0, 4, 5, 32, 33, 0xFF}) {
        SCOPED_TRACE(version);
        auto s = installSimulator(Board::tx24(), SimSetup{true, true, std::uint8_t(version)});
        EXPECT_EQ(ProgrammerVersion, version);
        const bool sounds = version >= 5 && version <= 32;
        EXPECT_EQ(BeepError(), sounds);
        EXPECT_EQ(BuzzerOff(), sounds);
        if (sounds) {
            EXPECT_EQ(s->requests(), (std::vector<HidReport>{rep({0, 'B', 'Z', 1, 10, 5, 0, 100}),
                                                              rep({0, 'B', 'Z', 0})}));
            EXPECT_EQ(s->buzzerLog(), (std::vector<BuzzerPattern>{BuzzerPatterns::Error, BuzzerPatterns::Off}));
        } else {
            EXPECT_TRUE(s->requests().empty());
        }
    }
    auto s = installSimulator(Board::tx24());
    BeepConnect();
    BeepBoardAttached();
    BeepSuccess();
    BeepMessage();
    EXPECT_EQ(s->buzzerLog(), (std::vector<BuzzerPattern>{BuzzerPatterns::Connect, BuzzerPatterns::BoardAttached,
                                                           BuzzerPatterns::Success, BuzzerPatterns::Message}));
    EXPECT_EQ(s->buzzerLog()[1], (BuzzerPattern{1, 5, 5, 2}));
}

// A command reached through the pump while another waits for its replies is refused; a buzzer
// pattern is sent after the outer command.
TEST(ApiUSBCommand, OneExchangeAtATime)
{
    auto s = installSimulator(Board::tx24(0x0808));
    bool nested = false;
    std::uint8_t innerValue = 0xEE;
    bool innerOk = true;
    std::uint8_t innerStatus = 0;
    PumpHook old = SetPumpHook([&](QEventLoop::ProcessEventsFlags flags) {
        EXPECT_TRUE(flags.testFlag(QEventLoop::ExcludeUserInputEvents));
        if (nested || !UsbExchangeRunning())
            return;
        nested = true;
        innerOk = Read24(13, innerValue);
        innerStatus = QueryStatus();
        EXPECT_TRUE(BeepMessage());
    });
    std::uint8_t v = 0;
    s->addFault(Fault::stray("R24").at(9));  // the outer read pumps while it waits
    EXPECT_TRUE(Read24(9, v));
    SetPumpHook(old);
    EXPECT_TRUE(nested);
    EXPECT_EQ(v, 0x08);
    EXPECT_FALSE(innerOk);
    EXPECT_EQ(innerValue, 0);
    EXPECT_EQ(innerStatus, 0xFF);
    EXPECT_EQ(s->requestNames(), (std::vector<QString>{"R24", "BZ"}));
    EXPECT_EQ(s->buzzerLog(), (std::vector<BuzzerPattern>{BuzzerPatterns::Message}));
    EXPECT_FALSE(UsbExchangeRunning());
}

TEST(ApiUSBCommand, QueryStatusSwallowsExceptionsFromThePump)
{
    auto s = installSimulator(Board::tx24());
    PumpHook old = SetPumpHook([](QEventLoop::ProcessEventsFlags) { throw std::runtime_error("boom"); });
    EXPECT_NO_THROW(EXPECT_EQ(QueryStatus(), 0xFF));
    SetPumpHook(old);
    EXPECT_FALSE(UsbExchangeRunning());
    EXPECT_EQ(QueryStatus(), 0x01);
}

TEST(ApiUSBCommand, ResetDeviceValuesRestoresStartValues)
{
    ProgrammerVersion = 7;
    TransferCancel = 1;
    StatusPollBusy = true;
    TxFirmwareVersion = 0x0424;
    LastUsbError = "x";
    LastBoardStatus = 1;
    ConnectedEEID = 0x0808;
    ResetDeviceValues();
    EXPECT_EQ(ProgrammerVersion, 0);
    EXPECT_EQ(TransferCancel, 0);
    EXPECT_FALSE(StatusPollBusy);
    EXPECT_EQ(TxFirmwareVersion, 0);
    EXPECT_TRUE(LastUsbError.isEmpty());
    EXPECT_EQ(LastBoardStatus, 0xFF);
    EXPECT_EQ(ConnectedEEID, 0);
}
