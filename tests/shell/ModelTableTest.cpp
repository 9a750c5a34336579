// The main window's model table over every model of the catalogue: the boxes as designed,
// selection numbers, which attached board "next step" offers to read for which model and side, and
// the file "Open File" opens.
#include "ShellFixture.h"

#include "common/ParamFileFolder.h"
#include "device/board/CommFunitBoard.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/text/CommFunit.h"

#include <QDate>

namespace {

// Each model's box as designed, by model code: the pair text of its messages, its caption, and
// whether its hint is the pair text.
struct Designed {
    int code;
    QString pair;
    QString caption;
    bool hint;
};
const Designed Boxes[] = {
    {304, "Zorla 304/204", "Zorla 304/204", true},
    {307, "Zorla 307/207", "Zorla 307/207", true},
    {308, "Zorla 308/208", "Zorla 308/208", true},
    {312, "Zorla 312/212", "Zorla 312/212", true},
    {706, "VANTO", "VANTO", false},
    {1700, "Zorla 1700", "Zorla1700", false},
    {405, "Kovrania2", "Kovra 304", false},
};

const Designed* BoxOf(int code)
{
    for (const Designed& d : Boxes)
        if (d.code == code)
            return &d;
    return nullptr;
}

class ModelTable : public ShellTest, protected ParamFileFolder {};

} // namespace

TEST_F(ModelTable, SelectionNumbersPairTextsAndBoxes)
{
    EXPECT_EQ(ModelPairText(RowCount), QString());
    EXPECT_EQ(ModelPairText(RowNone), QString());
    for (const TModelFacts& m : ModelCatalog) {
        const Designed* d = BoxOf(m.ModelCode);
        ASSERT_NE(d, nullptr) << "no box given for " << m.ModelCode;
        EXPECT_EQ(ModelPairText(m.Row), d->pair) << m.ModelCode;
        EXPECT_EQ(Frm().ModelBox(m.Row)->Caption(), d->caption) << m.ModelCode;
        EXPECT_EQ(Frm().ModelBox(m.Row)->toolTip(), d->hint ? d->pair : QString()) << m.ModelCode;
        Frm().Setlect_Zorla_chkbox(m.ModelCode);
        EXPECT_EQ(Frm().GetSelectZorlaItem(), m.Row) << m.ModelCode;
        EXPECT_EQ(Frm().Rx_chkbox->isHidden(), !m.HasReceiver()) << m.ModelCode;
        if (!m.HasReceiver()) {
            EXPECT_TRUE(Frm().Tx_chkbox->Checked()) << m.ModelCode;
        }
        // Each selection number picks its model and side.
        for (bool tx : {false, true}) {
            if (!tx && !m.HasReceiver())
                continue;
            Frm().Setlect_Zorla_chkbox(m.Row == RowZorla308 ? 304 : 308);
            Frm().Setlect_RxTx_chkbox(!tx);
            Frm().SetSelectZorlaItem(std::uint8_t(tx ? m.TxSelectNum : m.RxSelectNum));
            EXPECT_EQ(Frm().GetSelectZorlaItem(), m.Row) << m.ModelCode << tx;
            EXPECT_EQ(Frm().Tx_chkbox->Checked(), tx) << m.ModelCode << tx;
        }
    }
}

// "next step" for each model and side against every known device-type word: the read is offered
// exactly for the model's own transmitter words, and on the receiver side for 0xAAAA with the
// model's receiver status.
TEST_F(ModelTable, NextStepAcceptsEachModelsOwnBoards)
{
    UseFakeEditors();
    prompts.Answer(mrCancel);
    std::vector<std::uint16_t> words = {0x0000, 0xFFFF, 0xFFFE};
    for (int w = 0; w <= 0xFFFF; ++w)
        if (IsValidEEID(std::uint16_t(w)))
            words.push_back(std::uint16_t(w));
    Frm().show();
    for (const TModelFacts& m : ModelCatalog)
        for (bool tx : {true, false}) {
            if (!tx && !m.HasReceiver())
                continue;
            for (std::uint16_t eeid : words)
                for (std::uint8_t status : {0x01, 0x03, 0x13}) {
                    prompts.Clear();
                    Frm().Setlect_Zorla_chkbox(m.ModelCode);
                    Frm().Setlect_RxTx_chkbox(tx);
                    ConnectedEEID = eeid;
                    LastBoardStatus = status;
                    Frm().OKBtnClick();
                    const bool own = m.OwnsTxEEID(eeid);
                    const bool offer = tx ? own : eeid == ReceiverEEID && status == m.RxStatus;
                    const bool error = !IsEmptyEEID(eeid) && (tx ? !own : eeid != ReceiverEEID);
                    EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), offer ? 1 : 0)
                        << m.ModelCode << tx << " " << std::hex << eeid << " " << int(status);
                    EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), error ? 1 : 0)
                        << m.ModelCode << tx << " " << std::hex << eeid << " " << int(status);
                }
        }
}

// "Open File" with a file of each side of each model (the side's simulator board as its editor
// saves it): the model and side get checked and the model's editor shows the file's image.
TEST_F(ModelTable, OpenFileOpensEachSidesFile)
{
    UseFakeEditors();
    Frm().show();
    for (const TModelFacts& m : ModelCatalog)
        for (bool tx : {true, false}) {
            if (!tx && !m.HasReceiver())
                continue;
            const auto scenario = std::find_if(sim::Scenarios().begin(), sim::Scenarios().end(),
                                               [&](const sim::Scenario& s) { return s.model == m.Row && s.tx == tx; });
            ASSERT_NE(scenario, sim::Scenarios().end()) << m.ModelCode << tx;
            const sim::Board& board = *scenario->board;
            const QString path = Path(qPrintable(scenario->name + ".ini"));
            Write(path, board.chip == sim::Board::Chip::Eeprom24LC04
                            ? ParamFileText(m.ModelCode, tx, board.bytes, QDate(2021, 10, 29))
                            : ParamFileText(m.ModelCode, tx, board.words, QDate(2021, 10, 29)));
            Frm().Setlect_Zorla_chkbox(m.Row == RowZorla308 ? 304 : 308);
            Frm().Setlect_RxTx_chkbox(!tx);
            editors.calls.clear();
            prompts.AnswerFile(path);
            Frm().OpenFileBtnClick();
            const std::string side = tx ? "TX" : "RX";
            EXPECT_EQ(editors.calls,
                      (std::vector<std::string>{"side:" + side,
                                                "file:" + side + ":" + QString::number(board.eeid(), 16).toStdString(),
                                                "page1", "shown"}))
                << m.ModelCode << tx;
            EXPECT_EQ(Frm().GetSelectZorlaItem(), m.Row) << m.ModelCode << tx;
            EXPECT_EQ(Frm().Tx_chkbox->Checked(), tx) << m.ModelCode << tx;
        }
}
