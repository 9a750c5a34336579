// The Zorla304 and Zorla307 editors' refusals of a board: each ends the read or write with the
// model's own title and text for 999 ticks and leaves the board as it was.
#include "Zorla304Fixture.h"

#include "device/text/CommFunit.h"
#include "editors/zorla304_307/Zorla307Unit1.h"
#include "sim/SimProgrammer.h"

namespace {

// One refusal to check: which editor and side to open, whether to press write or read, the board
// and faults to install, and the title and text expected of the last timed dialog.
struct RefusalCase {
    const char* name;
    int model;                       // 304 or 307
    bool tx;                         // the editor's side
    bool write;                      // "Writing-in", else "Reading"
    sim::Board board;
    // Applied to the freshly installed simulator before the button is pressed, so a fault only
    // affects its own case.
    std::function<void(sim::SimProgrammer&)> faults;
    QString title;
    // A function, so the expected text is built only when each case is checked rather than when
    // the table is built.
    std::function<QString()> text;
};

// Any model other than 304 gets a TZorla307Frm; the caller owns the editor through the returned
// pointer.
std::unique_ptr<TModelEditorFrm> MakeForm(int model)
{
    if (model == 304)
        return std::make_unique<TZorla304Frm>();
    return std::make_unique<TZorla307Frm>();
}

} // namespace

// The 304 fixture gives the recorded prompts and fresh shared values; each case opens its own editor.
TEST_F(Zorla304Fixture, BoardRefusalsOf304And307NameTheModelAndWriteNothing)
{
    // For cases whose refusal comes from the board's own contents, with no transfer fault.
    const auto none = [](sim::SimProgrammer&) {};
    // Reads of addresses 0 to 3 fail 50 times each, so the editor cannot get the serial number and
    // reports that instead of continuing.
    const auto noSerial = [](sim::SimProgrammer& s) {
        for (int a = 0; a < 4; ++a)
            s.addFault(sim::Fault::noReply("R24").at(a).times(50));
    };
    // Shared by the 304 and 307 band cases, whose boards are built with the same band argument.
    const QString bandText = QStringLiteral("BAND Diffence!! (Source: 418 MHz => Target:433 MHz)");
    // The editors show serial 00000000 (the default image), so a board of serial 0 is "null".
    const std::vector<RefusalCase> cases = {
        {"304: another model's transmitter", 304, true, true, sim::Board::tx24(0x0808), none,
         "Zorla 304 Transmitter", [] { return MsgText[91] + Zorla304Text + "!"; }},
        {"304: a kind-2 transmitter under kind 0", 304, true, true, sim::Board::tx24(0x04B4), none,
         "Zorla 304 Transmitter", [] { return QStringLiteral("EEPROM ID Diffence!\r\n(Transmitter TypeID Diffence!)"); }},
        {"304: another band", 304, true, true, sim::Board::tx24(0x0404, 0x0424, 8), none, "",
         [bandText] { return bandText; }},
        {"304: serial unreadable", 304, true, true, sim::Board::tx24(0x0404), noSerial, "Zorla 304 Transmitter",
         [] { return QStringLiteral("Get SerialNumber data fail~ "); }},
        {"304: null serial", 304, true, true, sim::Board::tx24(0x0404, 0x0424, 4, 0), none, "",
         [] { return QStringLiteral("SerialNumber is null ~~ "); }},
        {"304: receiver with a 24LC04 written", 304, false, true, sim::Board::rx312(), none, "Zorla 304 Receiver",
         [] { return MsgText[52] + "Zorla304 " + MsgText[126]; }},
        {"304: receiver with a 24LC04 read", 304, false, false, sim::Board::rx312(), none, "Z304 Rx Reading",
         [] { return MsgText[52] + "Zorla304 " + MsgText[126]; }},
        {"304: receiver of another device type read", 304, false, false, sim::Board::blank93(0x0000), none,
         "Z304 Rx Reading", [] { return MsgText[100] + " " + Zorla304Text + " " + MsgText[126] + "!!"; }},

        {"307: another model's transmitter", 307, true, true, sim::Board::tx24(0x0808), none,
         "Zorla 307 Transmitter", [] { return MsgText[91] + Zorla307Text + "!"; }},
        {"307: a kind-1 transmitter under kind 0", 307, true, true, sim::Board::tx24(0x07A7), none, "Zorla 307",
         [] { return QStringLiteral("EEPROM ID Diffence!"); }},
        {"307: another band", 307, true, true, sim::Board::tx24(0x0707, 0x0424, 8), none, "",
         [bandText] { return bandText; }},
        {"307: serial unreadable", 307, true, true, sim::Board::tx24(0x0707), noSerial, "",
         [] { return QStringLiteral("Get SerialNumber data fail~ "); }},
        {"307: null serial", 307, true, true, sim::Board::tx24(0x0707, 0x0424, 4, 0), none, "",
         [] { return QStringLiteral("SerialNumber is null ~~ "); }},
        {"307: receiver with a 24LC04 written", 307, false, true, sim::Board::rx312(), none, "Zorla307",
         [] { return MsgText[52] + "Zorla307 " + MsgText[126]; }},
        {"307: receiver with a 24LC04 read", 307, false, false, sim::Board::rx312(), none, "Zorla 307 RX",
         [] { return MsgText[52] + "Zorla307 " + MsgText[126]; }},
        {"307: receiver of another device type read", 307, false, false, sim::Board::blank93(0x0000), none,
         "Zorla 307 RX", [] { return MsgText[100] + " " + Zorla307Text + " " + MsgText[126] + "!!"; }},
        {"307: a 304 transmitter read", 307, true, false, sim::Board::tx24(0x0404), none,
         "Zorla 307 Transmitter", [] { return MsgText[100] + " " + Zorla307Text + " " + MsgText[127] + "!!"; }},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the fixture's own editor so that only this case's editor is alive while the case
        // runs.
        form.reset();
        std::unique_ptr<TModelEditorFrm> editor = MakeForm(c.model);
        // Sets the side before showing, so the pressed button acts on the transmitter or the
        // receiver as the case names.
        editor->TxRx_is_Change(c.tx);
        editor->show();
        // A new simulator for each case, so faults and logs never carry over from the previous
        // one.
        auto s = sim::installSimulator(c.board);
        c.faults(*s);
        // Copied before the press and compared on both bytes and words afterwards, so neither kind
        // of board storage may change on a refusal.
        const sim::Board before = s->board();
        prompts.Clear();
        EXPECT_FALSE(c.write ? editor->SendDataBtnClick() : editor->ReadDataBtnClick());
        // Only the last timed dialog is checked; a question box may come before it, as in the band
        // cases.
        const PromptRecord* r = prompts.Last(PromptKind::TimedDialog);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->title, c.title);
        EXPECT_EQ(r->text, c.text());
        EXPECT_EQ(r->ticks, 999);
        EXPECT_EQ(s->board().bytes, before.bytes);
        EXPECT_EQ(s->board().words, before.words);
        // Closes without the closing question, so no extra prompt is recorded before the next case
        // makes its own editor.
        editor->CloseWithoutQuestion();
    }
}
