// Cell lists written and read back against the simulated programmer.
#include "device/link/ApiUSB.h"
#include "device/board/EEPROMLibs.h"
#include "device/text/Errors.h"
#include "device/windows/GaugeUnit1.h"
#include "device/text/CommOptionUnit.h"
#include "device/link/Pump.h"
#include "sim/SimProgrammer.h"

#include <QProgressBar>
#include <gtest/gtest.h>

using namespace sim;

namespace {

// Each test gets fixed message texts, starts from a reset gauge state, and can record the logical
// progress seen at each pump.
class EepromList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These entries are filled with known text because the tests below compare ErrMsg against
        // them. Entry 139 prefixes a failed list transfer, entry 14 is what an empty write
        // reports, and entry 13 is what an empty read reports.
        MsgText[13] = "read/retrieve error";
        MsgText[14] = "write-in error";
        MsgText[49] = "writing-in...";
        MsgText[50] = "reading...";
        MsgText[139] = "Data incompleted!";
        ResetGaugeState();
    }
    void TearDown() override
    {
        // The hook is cleared before the test's locals go away, because some hooks capture the
        // fixture or, as in the refusal test, a local by reference.
        SetPumpHook({});
        ResetGaugeState();
    }

    // A list of `n` cells at 0x80.. with values 0x10.., the way a codec builds one.
    static TEp24DataList List24(int n)
    {
        // For n = 3 this gives 0x80→0x10, 0x81→0x11 and 0x82→0x12, so cell k always holds 0x10 +
        // k.
        TEp24DataList list;
        for (int k = 0; k < n; ++k)
            list.Append(uint16_t(0x80 + k), uint8_t(0x10 + k));
        return list;
    }

    // Counts the logged requests that carry this command name and address, for example the W24
    // requests sent to 0x83 while a write is retried.
    static int CountRequests(const SimProgrammer& s, const QString& name, int address)
    {
        int n = 0;
        for (const HidReport& r : s.requests())
            if (CommandName(r) == name && CommandAddress(r) == address)
                ++n;
        return n;
    }

    // Progress seen at each per-cell pump.
    void RecordProgress()
    {
        // GaugeFrm is checked because the hook can fire when no window is shown. Progress()
        // returns the logical value and not the painted bar, so repaint coalescing does not change
        // what gets recorded.
        SetPumpHook([this](QEventLoop::ProcessEventsFlags flags) {
            if (flags == QEventLoop::AllEvents && GaugeFrm)
                progress.push_back(GaugeFrm->Progress());
        });
    }
    // Filled in call order, one entry per AllEvents pump.
    std::vector<int> progress;
};

TEST_F(EepromList, WritesAndVerifiesEveryCellThenReadsBack)
{
    // The blank board is filled with 0xFF, so any cell the list does not name can be seen to be
    // untouched.
    auto s = installSimulator(Board::blank24(0xFF));
    TEp24DataList list = List24(40);
    RecordProgress();

    // On failure the list's own error text is printed with the assertion.
    ASSERT_TRUE(list.WriteToUSB()) << list.ErrMsg.toStdString();
    // A finished transfer leaves no progress window behind.
    EXPECT_EQ(GaugeFrm, nullptr);
    EXPECT_EQ(TransferCancel, 0);
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(s->board().bytes[0x80 + k], 0x10 + k);
    // 0x7F comes just before the list and 0xA8 (0x80 + 40) just after it, so neither may change.
    EXPECT_EQ(s->board().bytes[0x7F], 0xFF);
    EXPECT_EQ(s->board().bytes[0xA8], 0xFF);
    // One W24 and one R24 per cell, in list order; progress once per cell, exact integers.
    EXPECT_EQ(s->requests().size(), 2u * 40);
    EXPECT_EQ(CommandName(s->requests()[0]), "W24");
    EXPECT_EQ(CommandName(s->requests()[1]), "R24");
    ASSERT_EQ(progress.size(), 40u);
    EXPECT_EQ(progress[0], 0);
    // The percentage is k * 100 / (n - 1), truncated. With n = 40, cell 1 gives 100 / 39 = 2.56,
    // which truncates to 2.
    EXPECT_EQ(progress[1], 2);    // 100 * 1 / 39
    EXPECT_EQ(progress[38], 97);  // 3800 / 39
    EXPECT_EQ(progress[39], 100);

    // The logs are cleared so the request count below covers only the read pass.
    s->clearLogs();
    TEp24DataList back;
    // back starts empty and takes its addresses from list, so it ends with 40 cells.
    ASSERT_TRUE(back.ReadComparisonForUSB(list)) << back.ErrMsg.toStdString();
    ASSERT_EQ(back.GetCount(), 40);
    EXPECT_EQ(back.Datas[5].ep_adr, 0x85);
    EXPECT_EQ(back.Datas[5].ep_dat, 0x15);
    // 40 requests means the read pass sends one read per cell and no writes.
    EXPECT_EQ(s->requests().size(), 40u);
}

TEST_F(EepromList, SilentWriteFailureIsCaughtAndRetried)
{
    auto s = installSimulator(Board::blank24(0xFF));
    // The first three writes of cell 0x83 do not stick: the verified write retries once itself,
    // the list tries the cell again, and the counter starts from 0 for the next cell.
    s->addFault(Fault::silentWriteFail("W24").at(0x83).times(3));
    TEp24DataList list = List24(6);
    ASSERT_TRUE(list.WriteToUSB()) << list.ErrMsg.toStdString();
    // One verified write makes up to two tries. The list's first attempt spends tries 1 and 2,
    // both failing. The retry spends try 3, which fails, and try 4, which sticks, so 0x83 receives
    // 4 writes.
    EXPECT_EQ(CountRequests(*s, "W24", 0x83), 4);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(s->board().bytes[0x80 + k], 0x10 + k);
}

TEST_F(EepromList, CellThatKeepsFailingStopsAfterSixAttempts)
{
    auto s = installSimulator(Board::blank24(0xFF));
    // 0x90 is cell 16 of the 20, and it never holds a write.
    s->addFault(Fault::silentWriteFail("W24").at(0x90).always());
    TEp24DataList list = List24(20);
    EXPECT_FALSE(list.WriteToUSB());
    // The message names the failing cell with three hex digits after "ox".
    EXPECT_EQ(list.ErrMsg, MsgText[139] + "\r\nWirte to ROM[ox090] error...");
    // 6 attempts of 2 tries each make 12 writes.
    EXPECT_EQ(CountRequests(*s, "W24", 0x90), 12);  // six verified writes of two tries each
    EXPECT_EQ(CountRequests(*s, "W24", 0x91), 0);   // nothing after it
    // Cell 0x8F (0x10 + 15 = 0x1F) was written before the failure and keeps its value.
    EXPECT_EQ(s->board().bytes[0x8F], 0x1F);         // no rollback
    EXPECT_EQ(GaugeFrm, nullptr);
}

// The device drops out while 0x85 is being written. The link stays down afterwards, so the
// following read pass fails on its very first cell.
TEST_F(EepromList, UnpluggingMidTransferEndsInAnError)
{
    auto s = installSimulator(Board::blank24(0xFF));
    s->addFault(Fault::unplugged("W24").at(0x85));
    TEp24DataList list = List24(10);
    EXPECT_FALSE(list.WriteToUSB());
    EXPECT_EQ(list.ErrMsg, MsgText[139] + "\r\nWirte to ROM[ox085] error...");

    TEp24DataList back;
    EXPECT_FALSE(back.ReadComparisonForUSB(list));
    // The read error names 0x080, the list's first address, because no read succeeds at all.
    EXPECT_EQ(back.ErrMsg, MsgText[139] + "\r\nRead ROM[ox080] error...");
}

TEST_F(EepromList, ProgressWindowCancelStopsAtTheNextCell)
{
    auto s = installSimulator(Board::blank24(0xFF));
    // With 11 cells the progress is k * 100 / 10, so it reads 50 when cell 5 (0x85) is done.
    TEp24DataList list = List24(11);  // progress 0, 10, 20 ... 100
    // The user closes the window once it shows 50 %.
    SetPumpHook([](QEventLoop::ProcessEventsFlags flags) {
        // The visibility check keeps the hook from closing a window that is already hidden.
        if (flags == QEventLoop::AllEvents && GaugeFrm && GaugeFrm->isVisible() && GaugeFrm->Progress() == 50)
            GaugeFrm->close();
    });
    // Closing at 50 % is accepted and cancels the transfer. Cell 0x85 was already written, and the
    // list stops at the next cell, 0x86, which it reports as the failure.
    EXPECT_FALSE(list.WriteToUSB());
    EXPECT_EQ(list.ErrMsg, MsgText[139] + "\r\nWirte to ROM[ox086] error...");
    EXPECT_EQ(s->board().bytes[0x85], 0x15);
    EXPECT_EQ(s->board().bytes[0x86], 0xFF);
    EXPECT_EQ(TransferCancel, 1);
    EXPECT_EQ(GaugeFrm, nullptr);
}

// In the 71..97 % band a close is refused, so the transfer runs to its end.
TEST_F(EepromList, ProgressWindowRefusesToCloseLate)
{
    auto s = installSimulator(Board::blank24(0xFF));
    TEp24DataList list = List24(11);
    bool refused = false;
    SetPumpHook([&](QEventLoop::ProcessEventsFlags flags) {
        // Progress 80 is reached after cell 8 of 11; close() returns false there.
        if (flags == QEventLoop::AllEvents && GaugeFrm && GaugeFrm->Progress() == 80)
            refused = !GaugeFrm->close();
    });
    EXPECT_TRUE(list.WriteToUSB()) << list.ErrMsg.toStdString();
    EXPECT_TRUE(refused);
    EXPECT_EQ(TransferCancel, 0);
}

TEST_F(EepromList, CorruptedReadFailsTheComparison)
{
    auto s = installSimulator(Board::blank24(0xFF));
    TEp24DataList list = List24(40);
    ASSERT_TRUE(list.WriteToUSB());
    // The fault is added only after a clean write, so only the readback sees corrupted data.
    s->addFault(Fault::corruptRead("R24").at(0x90));
    TEp24DataList back;
    // CopyNullDataTo gives back the list's addresses with zero data, so it reads exactly the cells
    // that were written.
    list.CopyNullDataTo(back);
    EXPECT_FALSE(back.ReadComparisonForUSB(list));
    // The expected written byte is 0x10 + 16 = 0x20. The value shown as read is whatever the fault
    // returns.
    EXPECT_EQ(back.ErrMsg, "write address check error ~~\r\n"
                           "Read[090]=DF<>write[090]=20Please check usb tool's wire ...");
    // A failed comparison also sets TransferCancel and closes the window.
    EXPECT_EQ(TransferCancel, 1);
    EXPECT_EQ(GaugeFrm, nullptr);
}

TEST_F(EepromList, WordListPacksHighWordsAndReadsBackItsOwnAddresses)
{
    // The word board starts as all 0xFFFF, and the values below have their top bit set.
    auto s = installSimulator(Board::blank93(0xFFFF));
    TEp93DataList list;
    list.Create();
    list.Append(4, 0x80AA);
    list.Append(6, 0xFFFE);
    list.Append(63, 0x8000);
    ASSERT_TRUE(list.WriteToUSB()) << list.ErrMsg.toStdString();
    EXPECT_EQ(s->board().words[4], 0x80AA);
    EXPECT_EQ(s->board().words[6], 0xFFFE);
    EXPECT_EQ(s->board().words[63], 0x8000);

    TEp93DataList back;  // the caller did not copy the addresses: the readback does
    ASSERT_TRUE(back.ReadComparisonForUSB(list)) << back.ErrMsg.toStdString();
    EXPECT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.Datas[2].ep_adr, 63);
    EXPECT_EQ(back.Datas[2].ep_dat, 0x8000);

    // The fault corrupts only the read of word 6.
    s->addFault(Fault::corruptRead("R93").at(6));
    EXPECT_FALSE(back.ReadComparisonForUSB(list));
    // In this message the read value has two hex digits and the written value four.
    EXPECT_EQ(back.ErrMsg, "write address check error ~~\r\nRead[006]=01<>write[006]=FFFEPlease check usb tool's wire ...");

    s->addFault(Fault::silentWriteFail("W93").at(63).always());
    // The board already holds 0x8000 at 63. A silent failure that left 0x8000 would still match,
    // so the data is changed to make verification catch it.
    list.Datas[2].ep_dat = 0x1234;
    EXPECT_FALSE(list.WriteToUSB());
    // The word-list message names the address as four hex digits, 63 = 003F, with no "ROM[...]".
    EXPECT_EQ(list.ErrMsg, MsgText[139] + "\r\nWirte to ox003F error...");
}

// Empty lists fail at once with the texts set in SetUp, and neither kind of list sends any
// request.
TEST_F(EepromList, EmptyAndSingleCellLists)
{
    auto s = installSimulator(Board::blank24(0xFF));
    TEp24DataList empty;
    EXPECT_FALSE(empty.WriteToUSB());
    EXPECT_EQ(empty.ErrMsg, MsgText[14]);
    TEp24DataList back;
    EXPECT_FALSE(back.ReadComparisonForUSB(empty));
    EXPECT_EQ(back.ErrMsg, MsgText[13]);
    TEp93DataList empty93, back93;
    EXPECT_FALSE(empty93.WriteToUSB());
    EXPECT_FALSE(back93.ReadComparisonForUSB(empty93));
    EXPECT_TRUE(s->requests().empty());

    TEp24DataList one = List24(1);
    RecordProgress();
    EXPECT_TRUE(one.WriteToUSB());
    EXPECT_TRUE(back.ReadComparisonForUSB(one));
    // Each pass gives 100 for its one cell, because a one-cell list counts as complete rather than
    // 0 %.
    EXPECT_EQ(progress, (std::vector<int>{100, 100}));
}

TEST_F(EepromList, ListOperations)
{
    TEp24DataList list;
    // Append returns the new count, and an address above 0xFF is accepted.
    EXPECT_EQ(list.Append(0x1FF, 0xAB), 1);
    EXPECT_EQ(list.Append(0x010, 0xCD), 2);
    TEp24DataList copy;
    copy.Append(7, 7);
    copy.ErrMsg = "old";
    // CopyNullDataTo replaces the target's cells rather than adding to them: 2 cells, not 3. It
    // copies the addresses, zeroes the data and clears ErrMsg.
    list.CopyNullDataTo(copy);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.Datas[0].ep_adr, 0x1FF);
    EXPECT_EQ(copy.Datas[0].ep_dat, 0);
    EXPECT_EQ(copy.Datas[1].ep_adr, 0x010);
    EXPECT_TRUE(copy.ErrMsg.isEmpty());

    // Growing with SetCount fills the new cells with address 0. Once the list is at
    // EpDataListMaxCount, both Append and a larger SetCount throw RangeError.
    list.SetCount(EpDataListMaxCount);
    EXPECT_EQ(list.Datas.back().ep_adr, 0);
    EXPECT_THROW(list.Append(1, 1), RangeError);
    EXPECT_THROW(list.SetCount(EpDataListMaxCount + 1), RangeError);
    list.ErrMsg = "x";
    // Clear also empties ErrMsg.
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.ErrMsg.isEmpty());
}

} // namespace
