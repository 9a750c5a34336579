// A fault at every exchange of a board read and of a board write, through every model's editor and
// side against the simulated programmer: the reply lost once, twice in a row, at every later try,
// the programmer unplugged and the board taken off. Each operation ends in exactly one way: its
// success, with the board read exactly (and written back unchanged) or written exactly, or an
// error box, with the image and the form of a read as they were. One file: the faults of the
// firmware-version cells (BoardFirmwareVersion, BoardFirmwareVersionChange) are faults of the same
// sweep on its fixture: the fault-free runs, a run under faults, the board, image and form compared.
#include "common/RecordingPrompts.h"
#include "device/board/ModelCatalog.h"
#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/windows/GaugeUnit1.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "editors/ModelEditors.h"
#include "editors/common/BoardFirmware.h"
#include "editors/common/FrameEditorAdapter.h"
#include "sim/SimProgrammer.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace sim;

namespace {

struct Side {
    std::string name;  // the model's type key and the side: "Zorla304Tx"
    int row;
    bool tx;
    bool firmwareFix;  // the 04.24 fix of byte 132
};

// ctest names the case by the model side, not by its bytes.
void PrintTo(const Side& s, std::ostream* os) { *os << s.name; }

// The transmitters whose editors apply the 04.24 fix, by their board profile.
bool HasFirmwareFix(int row) { return HasFirmware0424Fix(*ModelBoardProfile(row)); }

// Every side of every model in the catalogue.
std::vector<Side> AllSides()
{
    std::vector<Side> sides;
    for (const TModelFacts& m : ModelCatalog) {
        sides.push_back({std::string(m.TypeKey) + "Tx", m.Row, true, HasFirmwareFix(m.Row)});
        if (m.HasReceiver())
            sides.push_back({std::string(m.TypeKey) + "Rx", m.Row, false, false});
    }
    return sides;
}

// The faults tried at request k of a fault-free run: they hit the same command and cell after the
// same number of earlier requests to it.
std::vector<Fault> FaultsAt(const std::vector<HidReport>& requests, size_t k)
{
    const QString command = CommandName(requests[k]);
    const int address = CommandAddress(requests[k]);
    int earlier = 0;
    for (size_t i = 0; i < k; ++i)
        earlier += CommandName(requests[i]) == command && CommandAddress(requests[i]) == address;
    std::vector<Fault> out = {Fault::noReply(command).times(1), Fault::noReply(command).times(2),
                              Fault::noReply(command).always(), Fault::unplugged(command)};
    if (command != "BZ")  // the success beep comes after the board's last cell
        out.push_back(Fault::boardRemoved(command));
    for (Fault& f : out) {
        f.address = address;
        f.skip = earlier;
    }
    return out;
}

QString FaultName(const Fault& f)
{
    const QString kind = f.kind == FaultKind::Unplugged      ? QString("unplugged")
                       : f.kind == FaultKind::BoardRemoved ? QString("board removed")
                                                           : QString("no reply x%1").arg(f.count);
    return QString("%1 %2[%3] after %4").arg(kind, f.command).arg(f.address).arg(f.skip);
}

// What an operation showed: success boxes and error boxes (an exception counts as the
// application's error box).
struct Outcome {
    int successes = 0;
    int errors = 0;
};

Outcome Boxes(const RecordingPrompts& prompts, bool thrown)
{
    Outcome o;
    for (const PromptRecord& r : prompts.log) {
        if (r.kind == PromptKind::TimedDialog)
            ++(r.picture == 5 ? o.successes : o.errors);
        else if (r.kind == PromptKind::Message)  // the Kovra 304's plain success box
            ++o.successes;
        else if (r.kind == PromptKind::ErrorBox)
            ++o.errors;
    }
    o.errors += thrown;
    return o;
}

class BoardFaultSweep : public ::testing::TestWithParam<Side> {
protected:
    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        ResetGaugeState();
        StatusPollBusy = false;
        prompts.defaultAnswer = mrOk;
        editor = MakeFrameEditor(side.row);
        ASSERT_NE(editor, nullptr);
        form = static_cast<TFrameEditorAdapter*>(editor.get())->Editor();
        form->TxRx_is_Change(side.tx);
        model = {form->TxImage(), form->Rx93Image(), form->Rx24Image()};
        board = MakeBoard();
    }
    void TearDown() override
    {
        editor.reset();
        ResetGaugeState();
        ResetGroupIdBookkeeping();
        ResetDeviceValues();
    }

    // The side's default image as a board of its own: serial, date and firmware 04.24 of a
    // programmed transmitter, a memo the defaults do not have, and on a transmitter with the 04.24
    // fix the one bit of byte 132 that the fix moves.
    Board MakeBoard() const
    {
        const char memo[] = "SWEEP";
        if (side.tx) {
            Board b = Board::tx24(0x0808, 0x0424);
            for (int a = 8; a < 512; ++a)
                if (a != 0xF0 && a != 0xF1)
                    b.bytes[size_t(a)] = (*model.txImage)[size_t(a)];
            for (int k = 0; k < 5; ++k)
                b.bytes[size_t(192 + k)] = quint8(memo[k]);
            b.bytes[140] = 1;  // channel 1 (the defaults hold none)
            if (side.firmwareFix)
                b.bytes[132] = quint8((b.bytes[132] & ~0xC0) | 0x40);
            return b;
        }
        if (model.rx24Image) {
            Board b = Board::rx312();
            for (int a = 8; a < 512; ++a)
                if (a != 9 && a != 13)
                    b.bytes[size_t(a)] = (*model.rx24Image)[size_t(a)];
            for (int k = 0; k < 5; ++k)
                b.bytes[size_t(192 + k)] = quint8(memo[k]);
            return b;
        }
        Board b = Board::rx93(0x5C);
        const TEeprom93lc46& image = *model.rx93Image;
        b.words[5] = image[5];
        b.words[6] = quint16((image[6] & 0xFF00) | 0xAA);
        for (int w = 7; w < 64; ++w)
            b.words[size_t(w)] = image[size_t(w)];
        b.words[40] = quint16('W' << 8 | 'S');
        b.words[41] = quint16('E' << 8 | 'E');
        b.words[42] = quint16('P');
        for (int w = 43; w < 48; ++w)
            b.words[size_t(w)] = 0;
        return b;
    }

    // The side's image and what the form shows of it.
    QString State() const
    {
        QByteArray bytes;
        if (side.tx || model.rx24Image) {
            const TEeprom24lc04& image = side.tx ? *model.txImage : *model.rx24Image;
            bytes = QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size()));
        } else {
            bytes = QByteArray(reinterpret_cast<const char*>(model.rx93Image->data()), int(sizeof(TEeprom93lc46)));
        }
        return QString::fromLatin1(bytes.toHex()) + "|" + form->Customer_Memo->text() + "|" + form->GID_Combo1->text()
             + "|" + form->ID_Combo1->text() + "|" + form->SN_MEdit1->text();
    }

    // Runs the read or the write; an exception is the application's error box (its text in
    // thrownText).
    bool Run(bool read, bool& thrown)
    {
        prompts.Clear();
        thrown = false;
        thrownText.clear();
        try {
            return read ? form->ReadDataBtnClick() : form->SendDataBtnClick();
        } catch (const ErrorMessage& e) {
            thrown = true;
            thrownText = e.text();
            return false;
        }
    }

    // The text of the error box the last run ended with.
    QString ErrorText() const
    {
        const PromptRecord* box = prompts.Last(PromptKind::TimedDialog);
        return box ? box->text : thrownText;
    }

    // The read or the write against the board with `fault`: it ends either in its success and no
    // error box, or in an error box and no success box.
    bool RunWithFault(bool read, const Fault& fault, std::optional<SimInstall>& s)
    {
        s.emplace(installSimulator(board));
        (*s)->addFault(fault);
        bool thrown = false;
        const bool done = Run(read, thrown);
        const Outcome boxes = Boxes(prompts, thrown);
        if (done) {
            EXPECT_EQ(boxes.errors, 0);
            EXPECT_TRUE(boxes.successes > 0 || read) << "a write that succeeded said nothing";
        } else {
            EXPECT_GT(boxes.errors, 0);
            EXPECT_EQ(boxes.successes, 0);
        }
        return done;
    }

    bool BoardAsBuilt(SimProgrammer& s) const
    {
        return s.hasBoard() && s.board().bytes == board.bytes && s.board().words == board.words;
    }

    // The fault-free read (the image and form it gives) and write of the board.
    void CleanRuns()
    {
        auto s = installSimulator(board);
        bool thrown = false;
        ASSERT_TRUE(Run(true, thrown));
        ASSERT_EQ(Boxes(prompts, thrown).errors, 0);
        readRequests = s->requests();
        readState = State();
        ASSERT_TRUE(form->Customer_Memo->text() == "SWEEP");
        afterRead = {LastGID, LastID, IDChangeCount, TxFirmwareVersion,
                     side.tx ? *model.txImage : model.rx24Image ? *model.rx24Image : TEeprom24lc04{},
                     model.rx93Image && !side.tx ? *model.rx93Image : TEeprom93lc46{}};
        s->clearLogs();
        ASSERT_TRUE(Run(false, thrown));
        // The form as read writes the board back as it was: byte 132 of a 04.24 board included.
        ASSERT_TRUE(BoardAsBuilt(*s));
        writeRequests = s->requests();
    }

    void RestoreAfterRead()
    {
        LastGID = afterRead.gid;
        LastID = afterRead.id;
        IDChangeCount = afterRead.count;
        TxFirmwareVersion = afterRead.firmware;
        if (side.tx)
            *model.txImage = afterRead.image24;
        else if (model.rx24Image)
            *model.rx24Image = afterRead.image24;
        else
            *model.rx93Image = afterRead.image93;
        form->UnpackSide(side.tx); // a read since may have left the form otherwise
        if (side.tx)
            form->MarkTxImageFromBoard();
    }

    const Side side = GetParam();
    RecordingPrompts prompts;
    std::unique_ptr<IModelEditor> editor;
    TModelEditorFrm* form = nullptr;
    struct {
        TEeprom24lc04* txImage;
        TEeprom93lc46* rx93Image;
        TEeprom24lc04* rx24Image;
    } model{};  // the editor's images
    Board board;
    QString thrownText;
    std::vector<HidReport> readRequests, writeRequests;
    QString readState;
    // What the fault-free read left, for each write to start from.
    struct {
        quint8 gid, id;
        quint16 count, firmware;
        TEeprom24lc04 image24;
        TEeprom93lc46 image93;
    } afterRead{};
};

TEST_P(BoardFaultSweep, EveryReadEndsInSuccessOrAnErrorBox)
{
    ASSERT_NO_FATAL_FAILURE(CleanRuns());
    for (size_t k = 0; k < readRequests.size(); ++k) {
        for (const Fault& fault : FaultsAt(readRequests, k)) {
            SCOPED_TRACE(FaultName(fault).toStdString());
            form->TxRx_is_Change(side.tx);  // the defaults in image and form
            ResetGroupIdBookkeeping();
            TxFirmwareVersion = 0;
            const QString before = State();
            std::optional<SimInstall> s;

            if (!RunWithFault(true, fault, s)) {
                EXPECT_LT(GaugePercent, 100);
                EXPECT_TRUE(State() == before) << "a read that did not complete changed the editor";
                continue;
            }
            EXPECT_EQ(GaugePercent, 100);
            EXPECT_TRUE(State() == readState) << "a read reported complete shows another image";
            // Written back unchanged, with no fault left, the board stays as it was.
            (*s)->clearFaults();
            if (!(*s)->pluggedIn()) {  // by the success beep
                (*s)->plugIn();
                ConnectProgrammer();
            }
            bool thrown = false;
            ASSERT_TRUE(Run(false, thrown));
            EXPECT_TRUE(BoardAsBuilt(**s)) << "an unchanged form wrote a changed board";
        }
    }
}

TEST_P(BoardFaultSweep, EveryWriteEndsInSuccessOrAnErrorBox)
{
    ASSERT_NO_FATAL_FAILURE(CleanRuns());
    for (size_t k = 0; k < writeRequests.size(); ++k) {
        for (const Fault& fault : FaultsAt(writeRequests, k)) {
            SCOPED_TRACE(FaultName(fault).toStdString());
            RestoreAfterRead();
            std::optional<SimInstall> s;
            if (RunWithFault(false, fault, s)) {
                EXPECT_TRUE(BoardAsBuilt(**s)) << "a write reported successful left another board";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllModels, BoardFaultSweep, ::testing::ValuesIn(AllSides()),
                         [](const ::testing::TestParamInfo<Side>& info) { return info.param.name; });

// The sides of AllSides for which `keep` holds.
std::vector<Side> SidesWhere(bool (*keep)(const Side&))
{
    std::vector<Side> sides;
    for (const Side& s : AllSides())
        if (keep(s))
            sides.push_back(s);
    return sides;
}

class BoardFirmwareVersion : public BoardFaultSweep {};

// The refusal of a write to the board the form was read from, whose version is another now.
const QString kVersionChanged = QStringLiteral(
    "The transmitter's firmware version is not the one this form was read from. Read the transmitter again.");

// A reply with wrong data bits to a read of the version cells (0xF0, 0xF1), at one try or at that
// try and the next, anywhere in a read or a write: the read shows the board as it is or ends
// unfinished; the write leaves the board as the form shows it, and a refusal says why.
TEST_P(BoardFirmwareVersion, CorruptedVersionReplyNeverGivesAWrongBoard)
{
    ASSERT_NO_FATAL_FAILURE(CleanRuns());
    for (const bool read : {true, false}) {
        const std::vector<HidReport>& requests = read ? readRequests : writeRequests;
        int versionReads = 0;
        for (size_t k = 0; k < requests.size(); ++k) {
            const int address = CommandAddress(requests[k]);
            if (CommandName(requests[k]) != "R24" || (address != 0xF0 && address != 0xF1))
                continue;
            ++versionReads;
            for (const int times : {1, 2}) {
                Fault fault = FaultsAt(requests, k).front();
                fault.kind = FaultKind::CorruptRead;
                fault.count = times;
                SCOPED_TRACE(QString("%1: corrupted x%2 R24[%3] after %4")
                                 .arg(read ? "read" : "write").arg(times).arg(address).arg(fault.skip).toStdString());
                std::optional<SimInstall> s;
                if (read) {
                    form->TxRx_is_Change(true);
                    ResetGroupIdBookkeeping();
                    TxFirmwareVersion = 0;
                    const QString before = State();
                    if (RunWithFault(true, fault, s)) {
                        EXPECT_TRUE(State() == readState) << "a read reported complete shows another image";
                        continue;
                    }
                    EXPECT_TRUE(State() == before) << "a read that did not complete changed the editor";
                    EXPECT_EQ(TxFirmwareVersion, 0); // unknown, or (kept local) not set
                } else {
                    RestoreAfterRead();
                    if (RunWithFault(false, fault, s)) {
                        EXPECT_TRUE(BoardAsBuilt(**s)) << "a write reported successful left another board";
                        continue;
                    }
                    EXPECT_TRUE(BoardAsBuilt(**s)) << "a refused write changed the board";
                }
                EXPECT_TRUE(ErrorText().contains("\r\nRead for ox00F0 error...")) << ErrorText().toStdString();
            }
        }
        // Every read confirms the version; a write reads it where the profile has gates or re-reads.
        EXPECT_EQ(versionReads > 0, read || WriteReadsFirmwareVersion(form->BoardProfile()));
    }
}

// A version cell that answers the same wrong bits at every try, which no confirmation can tell from
// the board's, during the read or during the write. Where the 04.24 fix moves a bit of byte 132 by
// the version, the form is never written to the board it was read from with another version than
// that read saw: the write is refused before anything is written and asks for a new read. Other
// models write as usual.
TEST_P(BoardFirmwareVersion, VersionCellWrongAtEveryTry)
{
    ASSERT_NO_FATAL_FAILURE(CleanRuns());
    const TBoardProfile& profile = form->BoardProfile();
    for (const int address : {0xF0, 0xF1}) {
        for (const bool inRead : {true, false}) {
            SCOPED_TRACE(QString("R24[%1] wrong at every try in the %2")
                             .arg(address)
                             .arg(inRead ? "read" : "write")
                             .toStdString());
            auto s = installSimulator(board);
            s->addFault(Fault::corruptRead("R24").at(address).always());
            bool thrown = false;
            if (inRead) {
                form->TxRx_is_Change(true);
                ASSERT_TRUE(Run(true, thrown)) << ErrorText().toStdString();
                s->clearFaults();
            } else {
                RestoreAfterRead();
            }
            const bool written = Run(false, thrown);
            EXPECT_TRUE(BoardAsBuilt(*s)) << "the board changed";
            if (side.firmwareFix) {
                EXPECT_FALSE(written);
                const PromptRecord* box = prompts.Last(PromptKind::TimedDialog);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->title, profile.titles.write.tx);
                EXPECT_EQ(box->text, kVersionChanged);
                const std::vector<QString> names = s->requestNames();
                EXPECT_EQ(std::count(names.begin(), names.end(), QString("W24")), 0);
            } else {
                EXPECT_TRUE(written) << ErrorText().toStdString();
            }
        }
    }
}

// Version cells that read the same word every time, one that is not decimal: version 0, so the
// read and the write leave byte 132 as the board holds it.
TEST_P(BoardFirmwareVersion, NonDecimalVersionIsVersionZero)
{
    board.bytes[0xF1] = 0x2A;
    ASSERT_NO_FATAL_FAILURE(CleanRuns());  // read, and the form written back leaves the board as it was
    EXPECT_EQ(afterRead.firmware, 0);
    EXPECT_EQ(afterRead.image24[132], board.bytes[132]);
}

INSTANTIATE_TEST_SUITE_P(Transmitters, BoardFirmwareVersion,
                         ::testing::ValuesIn(SidesWhere([](const Side& s) { return s.tx; })),
                         [](const ::testing::TestParamInfo<Side>& info) { return info.param.name; });

class BoardFirmwareVersionChange : public BoardFaultSweep {};

// After a read at 04.24 the board answers 04.23. Only the board that read came from is refused:
// another board (its serial question answered) and a parameter file opened since write as before.
TEST_P(BoardFirmwareVersionChange, OnlyTheBoardReadIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(CleanRuns());
    const struct {
        const char* name;
        bool otherBoard;
        bool fileOpened;
        bool refused;
    } cases[] = {
        {"the board read", false, false, true},
        {"another board", true, false, false},
        {"the board read, a file opened since", false, true, false},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("tx.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreAfterRead();
        if (c.fileOpened) {
            QString error;
            ASSERT_TRUE(form->SaveRomFile(file, &error)) << error.toStdString();
            ASSERT_TRUE(form->LoadRomFile(file)); // as "Open" does: the file's image, its serial included
            form->UnpackSide(true);
        }
        Board target = board;
        target.bytes[0xF1] = 0x23;
        if (c.otherBoard)
            target.bytes[3] ^= 0x01; // serial
        auto s = installSimulator(target);
        bool thrown = false;
        EXPECT_EQ(Run(false, thrown), !c.refused) << ErrorText().toStdString();
        const bool asked = prompts.Last(PromptKind::MessageDlg) != nullptr
                           && prompts.Last(PromptKind::MessageDlg)->text.contains("SerialNumber");
        EXPECT_EQ(asked, c.otherBoard);
        if (c.refused) {
            EXPECT_TRUE(s->board().bytes == target.bytes);
            const PromptRecord* box = prompts.Last(PromptKind::TimedDialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->title, form->BoardProfile().titles.write.tx);
            EXPECT_EQ(box->text, kVersionChanged);
        }
    }
}

// The transmitters whose read and write follow the firmware version (the 04.24 fix).
INSTANTIATE_TEST_SUITE_P(FirmwareFixModels, BoardFirmwareVersionChange,
                         ::testing::ValuesIn(SidesWhere([](const Side& s) { return s.firmwareFix; })),
                         [](const ::testing::TestParamInfo<Side>& info) { return info.param.name; });

} // namespace
