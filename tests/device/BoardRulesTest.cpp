// Device-type words, type kinds, counter texts and the board check.
#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/board/CommFunitBoard.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "sim/SimProgrammer.h"
#include "tests/common/RecordingPrompts.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace sim;

namespace {

class BoardRules : public ::testing::Test {
protected:
    // Runs before each test and sets only the MsgText slots that device names, counter texts and
    // the board check read. The expected strings below are built from these exact texts: slot 91,
    // then slot 126, then "status code= 01" gives the TxOnRx message. Changing a slot here means
    // changing those expectations.
    void SetUp() override
    {
        MsgText[17] = "EEPROM Data is Empty...";
        MsgText[80] = " Day";
        MsgText[81] = " Hours";
        MsgText[82] = " Min";
        MsgText[91] = "The connected type is not ";
        MsgText[122] = "Not connected to any Transmitter/Receiver device!";
        MsgText[124] = "USB programmer is not connected.";
        MsgText[126] = "Receiver";
        MsgText[127] = "Transmitter";
        MsgText[128] = "eeprom ID error!!";
    }
};

// Checks that each listed EEID is accepted and gets its name for status 0x01. A sweep of all 65536
// words then shows that no other word is accepted.
TEST_F(BoardRules, EveryKnownEEIDIsNamed)
{
    const QString tx = " Transmitter";
    struct Case {
        uint16_t eeid;
        QString name;
    };
    // Lists every accepted EEID with the name it yields for status 0x01. Accepted does not mean
    // named as a product: 0x0AA1 and 0x0AB1 still give the ID error text, and 0xAAAA gives the
    // not-connected message.
    const Case known[] = {
        {0x0404, Zorla304Text + tx},
        {0x04A4, Zorla304Text + tx + "(EN13849)"},
        {0x04B4, Zorla304Text + tx + "(900MHz)"},
        {0x0405, Zorla304Text + tx + "( Special Edition )"},
        {0x04A5, "Zorla 304/204 Transmitter(EN13849)( Special Edition )"},
        {0x04B5, Zorla304Text + tx + "(900MHz)( Special Edition )"},
        {0x0707, Zorla307Text + tx},
        {0x07A7, Zorla307Text + tx + "(EN13849)"},
        {0x07B7, Zorla307Text + tx + "(900MHz)"},
        {0x0706, VantoText + tx},
        {0x07A6, VantoText + tx + "(EN13849)"},
        {0x07B6, VantoText + tx + "(900MHz)"},
        {0x0808, "Zorla 308/208 Transmitter"},
        {0x08A8, Zorla308Text + tx + "(EN13849)"},
        {0x08B8, Zorla308Text + tx + "(900MHz)"},
        {0x0A01, "Zorla 1700 Transmitter"},
        {0x0AA1, "eeprom ID error!! (0x0AA1)"},
        {0x0AB1, "eeprom ID error!! (0x0AB1)"},
        {0x1212, Zorla312Text + tx},
        {0x12A2, Zorla312Text + tx + "(EN13849)"},
        {0x12B2, "Zorla 312/212 Transmitter(900MHz)"},
        {0x7777, "Zorla 200 Transmitter"},
        {0xAAAA, "Not connected to any Transmitter/Receiver device!"},
    };
    for (const Case& c : known) {
        // Streams the word in hex so that a failing row can be told apart from the others.
        EXPECT_TRUE(IsValidEEID(c.eeid)) << std::hex << c.eeid;
        EXPECT_EQ(DeviceTypeName(c.eeid, 0x01), c.name) << std::hex << c.eeid;
    }
    int valid = 0;
    // Uses an int counter so the loop can reach 0xFFFF and stop; a uint16_t counter would wrap to
    // 0 and never end.
    for (int w = 0; w <= 0xFFFF; ++w) {
        const uint16_t eeid = uint16_t(w);
        valid += IsValidEEID(eeid);
        if (!IsValidEEID(eeid) && !IsEmptyEEID(eeid)) {
            // Every word that is neither valid nor empty must fall back to slot 128 plus the word
            // as four padded hex digits, for example 0x00AB gives "(0x00AB)". ASSERT stops the
            // sweep at the first mismatch instead of reporting thousands of them.
            ASSERT_EQ(DeviceTypeName(eeid, 0x01), "eeprom ID error!! " + Format("(0x%4.4x)", {eeid})) << w;
        }
    }
    // Fails if any extra word anywhere in the range is accepted, even though the sweep never
    // checks that word's name.
    EXPECT_EQ(valid, int(std::size(known)));

    // With EEID 0xAAAA the second argument picks the text: 0x03 and 0x13 name receivers, while
    // 0x11 gives slot 122.
    EXPECT_EQ(DeviceTypeName(0xAAAA, 0x03), "Zorla 312/212 Receiver");
    EXPECT_EQ(DeviceTypeName(0xAAAA, 0x13), "Zorla 304/307/308 Receiver");
    EXPECT_EQ(DeviceTypeName(0xAAAA, 0x11), MsgText[122]);
    // 0x0000 and 0xFFFF are the empty words and give slot 17 for either status. 0xFFFE is an
    // ordinary error word.
    EXPECT_EQ(DeviceTypeName(0x0000, 0x01), "EEPROM Data is Empty...");
    EXPECT_EQ(DeviceTypeName(0xFFFF, 0x13), "EEPROM Data is Empty...");
    EXPECT_EQ(DeviceTypeName(0xFFFE, 0x01), "eeprom ID error!! (0xFFFE)");
    EXPECT_EQ(DeviceTypeName(0x00AB, 0x01), "eeprom ID error!! (0x00AB)");
    // 0x0809 sits next to the accepted 0x0808 and still falls to the error text.
    EXPECT_EQ(DeviceTypeName(0x0809, 0x01), "eeprom ID error!! (0x0809)");
    EXPECT_TRUE(IsEmptyEEID(0) && IsEmptyEEID(0xFFFF) && !IsEmptyEEID(0xFFFE));
}

TEST_F(BoardRules, TypeKinds)
{
    // Ids 0 to 3 all return the same three kinds; ids 4 and 6 below yield only "Normal".
    const QStringList all{"Normal", "EN13849", "915MHz FHSS"};
    for (uint8_t id : {0, 1, 2, 3})
        EXPECT_EQ(TypeKindNames(id), all);
    QComboBox box;
    // Starts the combo with a stale item, so the count of 1 shows that TypeKindNames replaces the
    // items rather than appending to them.
    box.addItem("old");
    TypeKindNames(4, &box);
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.itemText(0), "Normal");
    // Gives the list overload the same check: both old entries are gone afterwards.
    QStringList list{"a", "b"};
    TypeKindNames(6, list);
    EXPECT_EQ(list, QStringList{"Normal"});
}

TEST_F(BoardRules, CounterTexts)
{
    const struct {
        uint16_t raw;
        const char* text;
    } temps[] = {{0, "--"},          {0xFFFF, "--"},     {1, "< -30 ℃"},     {2214, "< -30 ℃"},
                 {2215, "-30 ℃"},    {2218, "-30 ℃"},    {2219, "-29 ℃"},    {2455, "0 ℃"},
                 {2456, "0 ℃"},      {2459, "0 ℃"},      {2460, "0 ℃"},      {3000, "67 ℃"},
                 {3261, "100 ℃"},    {3262, "100 ℃"},    {3266, "> 100 ℃"},  {0xFFFE, "> 100 ℃"}};
    for (const auto& t : temps)
        EXPECT_EQ(RawToTemperatureText(t.raw), QString::fromUtf8(t.text)) << t.raw;
    // Passes the low byte first, so the pair reads as raw 2455 and must match the raw table's
    // entry.
    EXPECT_EQ(TemperatureText(0x97, 0x09), QString::fromUtf8("0 ℃"));  // 0x0997 = 2455

    // MinutesToText splits the total into days, hours and minutes and appends slots 80 to 82 with
    // no separators. Zero parts are left out except the minutes: 0 prints "0 Min", and
    // 3*1440+5*60+7 = 4627 prints "3 Day5 Hours7 Min".
    EXPECT_EQ(MinutesToText(0), "0 Min");
    EXPECT_EQ(MinutesToText(1441), "1 Day1 Min");
    EXPECT_EQ(MinutesToText(61), "1 Hours1 Min");
    EXPECT_EQ(MinutesToText(3 * 1440 + 5 * 60 + 7), "3 Day5 Hours7 Min");
}

// One row of the board-check table. board nullopt installs no board, plugged false unplugs the
// programmer, side is the side the caller expects, and error holds the expected timed-dialog text.
struct CheckCase {
    const char* name;
    std::optional<Board> board;
    bool plugged;
    uint8_t side;
    bool ok;
    uint8_t status;
    QString error;  // empty when no error is shown
};

// Inherits BoardRules so its SetUp fills the MsgText slots before each parameter runs.
class BoardCheck : public BoardRules, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(BoardCheck, ByStatus)
{
    const CheckCase& c = GetParam();
    auto s = installSimulator(c.board);
    if (!c.plugged)
        s->unplug();
    RecordingPrompts prompts;
    uint8_t status = 0;
    EXPECT_EQ(CheckTxRxBoard(c.side, status), c.ok);
    EXPECT_EQ(status, c.status);
    // Expects the status both in the out-parameter and in the global LastBoardStatus, so the two
    // must stay in step.
    EXPECT_EQ(LastBoardStatus, c.status);
    if (c.error.isEmpty()) {
        // With no expected error, no prompt of any kind may be recorded.
        EXPECT_TRUE(prompts.log.empty());
    } else {
        const PromptRecord* r = prompts.Last(PromptKind::TimedDialog);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->title, "Check Tx/Rx Board code");
        EXPECT_EQ(r->text, c.error);
        EXPECT_EQ(r->ticks, 60);
    }
    // The simple variant must agree on the result. It runs after the prompt checks, so whatever it
    // prompts is not examined.
    EXPECT_EQ(CheckTxRxBoardSimple(c.side), c.ok);
}

// The not-connected text with its line break; each fallback error below appends "Status Code=XX ".
const QString NotConnected = "Not connected to any Transmitter/Receiver device!\r\n";

// Statuses 0x01, 0x03 and 0x13 pass only on their own side; the other side gets slot 91 plus the
// expected side's name and "status code= ". Status 0x11 and no board get the not-connected text,
// and unplugged gives 0xFF with the programmer message. The lambda names each instance after the
// row's name field.
INSTANTIATE_TEST_SUITE_P(
    Statuses, BoardCheck,
    ::testing::Values(
        CheckCase{"TxOnTx", Board::tx24(), true, TxSide, true, 0x01, {}},
        CheckCase{"TxOnRx", Board::tx24(), true, RxSide, false, 0x01,
                  "The connected type is not Receiverstatus code= 01"},
        CheckCase{"Rx312OnRx", Board::rx312(), true, RxSide, true, 0x03, {}},
        CheckCase{"Rx312OnTx", Board::rx312(), true, TxSide, false, 0x03,
                  "The connected type is not Transmitterstatus code= 03"},
        CheckCase{"Rx93OnRx", Board::rx93(), true, RxSide, true, 0x13, {}},
        CheckCase{"Rx93OnTx", Board::rx93(), true, TxSide, false, 0x13,
                  "The connected type is not Transmitterstatus code= 13"},
        CheckCase{"Odd93", Board::blank93(0xFFFF, 0x11), true, TxSide, false, 0x11, NotConnected + "Status Code=11 "},
        CheckCase{"NoBoard", std::nullopt, true, RxSide, false, 0x00, NotConnected + "Status Code=00 "},
        CheckCase{"Unplugged", Board::tx24(), false, TxSide, false, 0xFF, "USB programmer is not connected."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardRules, CheckWithErrorBitsAndNoReplies)
{
    auto s = installSimulator(Board::tx24());
    RecordingPrompts prompts;
    // Makes every RS reply also carry bit 0x04, so tx24's 0x01 becomes 0x05, which is not a known
    // status and falls to the not-connected text.
    s->addFault(Fault::statusBits("RS", 0x04).always());
    uint8_t status = 0;
    EXPECT_FALSE(CheckTxRxBoard(TxSide, status));
    EXPECT_EQ(status, 0x05);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->text, NotConnected + "Status Code=05 ");

    // Clears the status-bits fault first so it does not combine with the no-reply fault.
    s->clearFaults();
    s->addFault(Fault::noReply("RS").always());
    EXPECT_FALSE(CheckTxRxBoard(TxSide, status));
    // With no reply the status is 0xFF, the same value as unplugged, yet the message is the
    // not-connected one rather than the programmer one.
    EXPECT_EQ(status, 0xFF);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->text, NotConnected + "Status Code=FF ");
}

} // namespace
