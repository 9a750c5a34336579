// The main window's model table over every model: selection numbers, pair texts, box Tags, and
// which attached board "next step" offers to read for which model and side.
#include "ShellFixture.h"

#include "device/text/CommFunit.h"
#include "device/board/CommFunitBoard.h"

namespace {

struct Row {
    int row;
    int tag;
    int txNumber;
    int rxNumber; // 0: transmitter only
    QString pair;
    std::vector<std::uint16_t> txEEIDs;
    std::uint8_t rxStatus; // 0: no receiver
    QString caption;       // the model box
    bool hint;             // the box's hint is the pair text
};

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        {RowZorla304, 304, 7, 8, "Zorla 304/204", {0x0404, 0x04A4, 0x04B4}, 0x13, "Zorla 304/204", true},
        {RowZorla307, 307, 9, 10, "Zorla 307/207", {0x0707, 0x07A7, 0x07B7}, 0x13, "Zorla 307/207", true},
        {RowZorla308, 308, 3, 4, "Zorla 308/208", {0x0808, 0x08A8, 0x08B8}, 0x13, "Zorla 308/208", true},
        {RowZorla312, 312, 5, 6, "Zorla 312/212", {0x1212, 0x12A2, 0x12B2}, 0x03, "Zorla 312/212", true},
        {RowZorlaVanto, 706, 11, 12, "VANTO", {0x0706, 0x07A6, 0x07B6}, 0x13, "VANTO", false},
        {RowZorla1700, 1700, 14, 0, "Zorla 1700", {0x0A01}, 0, "Zorla1700", false},
        {RowZKovra304, 405, 13, 0, "Kovrania2", {0x0405, 0x04A5, 0x04B5}, 0, "Kovra 304", false},
    };
    return rows;
}

class ModelTable : public ShellTest {};

} // namespace

TEST_F(ModelTable, SelectionNumbersPairTextsAndBoxes)
{
    ASSERT_TRUE(HoldsEveryRowOnce(Rows(), [](const Row& r) { return r.row; })) << "a row of the table for every model";
    for (int number = -1; number <= 20; ++number) {
        int row = -7;
        bool isTx = false;
        const Row* want = nullptr;
        for (const Row& r : Rows())
            if (r.txNumber == number || (r.rxNumber != 0 && r.rxNumber == number))
                want = &r;
        ASSERT_EQ(SelectionToRow(number, row, isTx), want != nullptr) << number;
        if (want) {
            EXPECT_EQ(row, want->row) << number;
            EXPECT_EQ(isTx, want->txNumber == number) << number;
        }
    }
    EXPECT_EQ(ModelPairText(RowCount), QString());
    EXPECT_EQ(ModelPairText(RowNone), QString());
    for (const Row& r : Rows()) {
        EXPECT_EQ(ModelPairText(r.row), r.pair) << r.tag;
        EXPECT_EQ(Frm().ModelBox(r.row)->Caption(), r.caption) << r.tag;
        EXPECT_EQ(Frm().ModelBox(r.row)->toolTip(), r.hint ? r.pair : QString()) << r.tag;
        Frm().Setlect_Zorla_chkbox(r.tag);
        EXPECT_EQ(Frm().GetSelectZorlaItem(), r.row) << r.tag;
        EXPECT_EQ(Frm().Rx_chkbox->isHidden(), r.rxNumber == 0) << r.tag;
        if (r.rxNumber == 0) {
            EXPECT_TRUE(Frm().Tx_chkbox->Checked()) << r.tag;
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
    for (const Row& r : Rows())
        for (bool tx : {true, false}) {
            if (!tx && r.rxNumber == 0)
                continue;
            for (std::uint16_t eeid : words)
                for (std::uint8_t status : {0x01, 0x03, 0x13}) {
                    prompts.Clear();
                    Frm().Setlect_Zorla_chkbox(r.tag);
                    Frm().Setlect_RxTx_chkbox(tx);
                    ConnectedEEID = eeid;
                    LastBoardStatus = status;
                    Frm().OKBtnClick();
                    const bool own = std::find(r.txEEIDs.begin(), r.txEEIDs.end(), eeid) != r.txEEIDs.end();
                    const bool offer = tx ? own : eeid == 0xAAAA && status == r.rxStatus;
                    const bool error = !IsEmptyEEID(eeid) && (tx ? !own : eeid != 0xAAAA);
                    EXPECT_EQ(prompts.Count(PromptKind::MessageDlg), offer ? 1 : 0)
                        << r.tag << tx << " " << std::hex << eeid << " " << int(status);
                    EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), error ? 1 : 0)
                        << r.tag << tx << " " << std::hex << eeid << " " << int(status);
                }
        }
}
