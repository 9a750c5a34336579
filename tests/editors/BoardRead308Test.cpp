// Reading a board through the Zorla308 editor against the simulated programmer.
#include "Zorla308Fixture.h"

#include "device/text/CommFunit.h"
#include "device/windows/GaugeUnit1.h"
#include "device/link/Pump.h"
#include "editors/common/TxMemoryMap.h"
#include "sim/SimProgrammer.h"

#include <QComboBox>

using namespace sim;

namespace {

// Tests click the Zorla308 editor's read button against a simulated programmer loaded with a
// board. They then check the ROM image, the form's fields, the gauge and the timed prompts. Tx308
// builds a transmitter from the editor's default settings plus a few values of its own, and each
// test installs the simulator before clicking read. Fault and cancel cases check that a failed
// read leaves the image and the form as they were. TearDown clears the pump hook and the gauge
// state before the fixture's own teardown, so no test's hook or progress is seen by the next.
class BoardRead308 : public Zorla308Fixture {
protected:
    void TearDown() override
    {
        // A pump hook left in place would keep a lambda that captures a finished test's local
        // counter.
        SetPumpHook({});
        ResetGaugeState();
        Zorla308Fixture::TearDown();
    }

    // A 308 transmitter whose settings are the editor's defaults with a group ID, ID, channel,
    // memo and counter of its own.
    static Board Tx308(quint16 firmware = 0x0428)
    {
        // The defaults land in Zorla308TxRom only so the settings range can be copied from there;
        // the ROM is zeroed again at the end, so after a read an equal image can only have come
        // from the board.
        Set_Zorla308TxRom_Default(nullptr);
        Board b = Board::tx24(0x0808, firmware);
        for (int a = TxMap::Settings; a < TxMap::Settings + TxMap::SettingsLength; ++a)
            b.bytes[size_t(a)] = Zorla308TxRom[size_t(a)];
        b.bytes[TxMap::GID] = 0x12;
        b.bytes[TxMap::ID] = 0x07;
        b.bytes[TxMap::Channel] = 5;
        // The counter takes two bytes, high byte first: 0x00 then 0x09 makes IDChangeCount 9 after
        // the read.
        b.bytes[TxMap::IDChangeTimes] = 0x00;
        b.bytes[TxMap::IDChangeTimes + 1] = 0x09;
        for (int k = 0; k < 4; ++k)
            b.bytes[size_t(TxMap::Memo + k)] = quint8("ABCD"[k]);
        Zorla308TxRom.fill(0);
        return b;
    }
};

TEST_F(BoardRead308, TransmitterBoardShownInTheForm)
{
    const Board board = Tx308();
    auto s = installSimulator(board);

    ASSERT_TRUE(form->ReadDataBtnClick());

    EXPECT_EQ(Zorla308TxRom, board.bytes);
    EXPECT_EQ(form->SN_MEdit1->text(), "21100042");
    EXPECT_EQ(form->GID_Combo1->text(), "12");
    // The ID byte 0x07 appears in binary, eight digits wide.
    EXPECT_EQ(form->ID_Combo1->text(), "00000111");
    // Channel 5 appears as two digits, "05".
    EXPECT_EQ(form->CH_Combo->currentText(), "05");
    EXPECT_EQ(form->Customer_Memo->text(), "ABCD");
    // 0x0808 is the EEID that Board::tx24 was given in Tx308.
    EXPECT_EQ(form->GetEEID_MEdit(), 0x0808);
    EXPECT_EQ(IDChangeCount, 9);
    EXPECT_EQ(GaugePercent, 100);
    EXPECT_TRUE(form->ReadDataBtn->isEnabled());
    EXPECT_TRUE(form->MainPanel1->isEnabled());
    // The form packs back to the board's settings.
    Zorla308Frm_To_TxRom(form.get());
    // Every settings byte must survive the round trip from board to form and back; the streamed
    // address names the first byte that differs.
    for (int a = TxMap::Settings; a < TxMap::Settings + TxMap::SettingsLength; ++a)
        EXPECT_EQ(Zorla308TxRom[size_t(a)], board.bytes[size_t(a)]) << a;
    ASSERT_EQ(prompts.Count(PromptKind::TimedDialog), 1);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->ticks, 2);  // the editor is not showing
}

TEST_F(BoardRead308, ReceiverBoardShownInTheForm)
{
    Set_Zorla308RxRom_Default(nullptr);
    // Receiver words 7 to 9 are copied from the default receiver ROM, and word 40 is set on top of
    // them.
    Board board = Board::rx93(0x3C);
    for (int w = 7; w < 10; ++w)
        board.words[size_t(w)] = Zorla308RxRom[size_t(w)];
    // The memo is read low byte first: the word 0x7978 ('y' high, 'x' low) shows as "xy".
    board.words[40] = quint16('y' << 8 | 'x');
    // The form is switched to the receiver side before the read, so the click reads the 93-series
    // words.
    form->TxRx_is_Change(false);
    auto s = installSimulator(board);

    ASSERT_TRUE(form->ReadDataBtnClick());

    EXPECT_EQ(Zorla308RxRom, board.words);
    EXPECT_EQ(form->GID_Combo1->text(), "3C");
    EXPECT_EQ(form->Customer_Memo->text(), "xy");
    EXPECT_EQ(LastGID, 0x3C);
    // A receiver read leaves the ID change counter at 0.
    EXPECT_EQ(IDChangeCount, 0);
}

TEST_F(BoardRead308, AnotherModelRefused)
{
    // EEID 0x07A7 is not a 308, so the read is refused before any cell is read: the group ID stays
    // unchanged and the gauge stays at 0.
    auto s = installSimulator(Board::tx24(0x07A7));
    const QString gid = form->GID_Combo1->text();

    EXPECT_FALSE(form->ReadDataBtnClick());

    ASSERT_EQ(prompts.Count(PromptKind::TimedDialog), 1);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->text, MsgText[100] + " " + Zorla308Text + " " + MsgText[127] + "!!");
    EXPECT_EQ(form->GID_Combo1->text(), gid);
    EXPECT_EQ(GaugePercent, 0);
}

TEST_F(BoardRead308, UnpluggedMidReadLeavesImageAndForm)
{
    auto s = installSimulator(Tx308());
    // The programmer disappears at cell 300, and the error box names that cell in hex, 300 =
    // 0x012C.
    s->addFault(Fault::unplugged("R24").at(300));
    const TEeprom24lc04 image = Zorla308TxRom;
    const QString gid = form->GID_Combo1->text();

    EXPECT_FALSE(form->ReadDataBtnClick());

    EXPECT_EQ(Zorla308TxRom, image);
    EXPECT_EQ(form->GID_Combo1->text(), gid);
    EXPECT_LT(GaugePercent, 100);
    ASSERT_EQ(prompts.Count(PromptKind::TimedDialog), 1);
    EXPECT_EQ(prompts.Last(PromptKind::TimedDialog)->title, "Zorla308 TX Reading");
    EXPECT_TRUE(prompts.Last(PromptKind::TimedDialog)->text.endsWith("Read for ox012C error..."));
    EXPECT_TRUE(form->MainPanel1->isEnabled());
    // Even on a failure, the read must leave the status polling free and the panel enabled.
    EXPECT_FALSE(StatusPollBusy);
}

TEST_F(BoardRead308, ClosingTheProgressWindowCancels)
{
    auto s = installSimulator(Tx308());
    const TEeprom24lc04 image = Zorla308TxRom;
    int pumps = 0;
    // The gauge window is closed at the 200th full event pump; the error then names cell 0x00C8,
    // that is 200.
    SetPumpHook([&](QEventLoop::ProcessEventsFlags flags) {
        if (flags == QEventLoop::AllEvents && ++pumps == 200 && GaugeFrm)
            GaugeFrm->close();
    });

    EXPECT_FALSE(form->ReadDataBtnClick());
    // The hook is cleared before the checks, so no later pump can close a window.
    SetPumpHook({});

    EXPECT_EQ(Zorla308TxRom, image);
    EXPECT_LT(GaugePercent, 100);
    ASSERT_EQ(prompts.Count(PromptKind::TimedDialog), 1);
    EXPECT_TRUE(prompts.Last(PromptKind::TimedDialog)->text.endsWith("Read for ox00C8 error..."));
    EXPECT_TRUE(form->ReadDataBtn->isEnabled());
}

} // namespace
