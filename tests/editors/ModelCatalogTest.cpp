// The model catalogue agrees with itself and with every unit that reads it.
#include "device/board/CommFunitBoard.h"
#include "device/board/ModelCatalog.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/common/TxMemoryMap.h"

#include <gtest/gtest.h>
#include <set>

TEST(ModelCatalog, RowsAreConsistent)
{
    std::set<int> codes, numbers, words;
    std::set<std::string> typeKeys, sections;
    for (int row = 0; row < RowCount; ++row) {
        const TModelFacts& m = ModelCatalog[size_t(row)];
        SCOPED_TRACE(m.TypeKey);
        EXPECT_TRUE(codes.insert(m.ModelCode).second);
        EXPECT_TRUE(typeKeys.insert(m.TypeKey).second);
        EXPECT_EQ(ModelOfCode(m.ModelCode), &m);
        EXPECT_EQ(ParamFileModelRow(m.ModelCode), row);
        EXPECT_EQ(TZorlaTypeRec::GetZorlaIdx(m.ModelCode), row);
        EXPECT_EQ(ModelPairText(row), *m.PairText);

        // Selection numbers, each used once, mapping back to the row and side.
        for (int number : {m.TxSelectNum, m.RxSelectNum}) {
            if (number == 0)
                continue;
            EXPECT_TRUE(numbers.insert(number).second) << number;
            EXPECT_EQ(ModelOfSelectNum(number), &m) << number;
            int r = -1;
            bool isTx = false;
            ASSERT_TRUE(SelectionToRow(number, r, isTx));
            EXPECT_EQ(r, row);
            EXPECT_EQ(isTx, number == m.TxSelectNum);
        }

        // The receiver facts hang together: number, status, section and chip.
        EXPECT_EQ(m.HasReceiver(), m.RxSection != nullptr);
        EXPECT_EQ(m.HasReceiver(), m.RxRom != 0);
        EXPECT_EQ(m.HasReceiver(), m.RxStatus != 0);
        if (m.HasReceiver()) {
            EXPECT_EQ(m.RxStatus, m.RxRom == 24 ? StatusRx24 : StatusRx93);
        }
        EXPECT_EQ(m.TxRom, 24);
        EXPECT_TRUE(sections.insert(m.TxSection).second);
        if (m.RxSection) {
            EXPECT_TRUE(sections.insert(m.RxSection).second);
        }

        // Own transmitter words: the normal kind first, then the kinds of the family's rule; no word
        // owned twice; each one valid, named with the row's board text, of its own row.
        const std::vector<std::uint16_t> own = OwnTxEEIDs(m);
        ASSERT_FALSE(own.empty());
        for (size_t k = 0; k < own.size(); ++k) {
            EXPECT_EQ(own[k], std::uint16_t(m.Family() << 8 | TxMap::ModelByteOfKind(m.ModelByte(), int(k))));
            EXPECT_TRUE(words.insert(own[k]).second) << std::hex << own[k];
            EXPECT_TRUE(IsValidEEID(own[k]));
            EXPECT_TRUE(DeviceTypeName(own[k], StatusTx24).startsWith(*m.BoardText + " ")) << std::hex << own[k];
            EXPECT_EQ(DeviceTypeName(own[k], StatusTx24).contains(SpecialEditionText), m.SpecialEdition);
            EXPECT_EQ(ModelOfTxEEID(own[k]), &m);
        }
        EXPECT_FALSE(m.OwnsTxEEID(0));
    }
    // The selection numbers run from 3 without a gap, one for each side of each model; no other
    // number (0, a transmitter-only model's receiver, included) selects anything.
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(*numbers.begin(), 3);
    EXPECT_EQ(*numbers.rbegin(), 2 + int(numbers.size()));
    for (int number = -1; number <= *numbers.rbegin() + 2; ++number) {
        int r = -7;
        bool isTx = false;
        EXPECT_EQ(SelectionToRow(number, r, isTx), numbers.count(number) == 1) << number;
        EXPECT_EQ(ModelOfSelectNum(number) != nullptr, numbers.count(number) == 1) << number;
    }

    // The other boards are valid and owned by no model; the receiver word is no transmitter's.
    for (const TOtherBoard& b : OtherBoards) {
        EXPECT_TRUE(IsValidEEID(b.EEID));
        EXPECT_EQ(ModelOfTxEEID(b.EEID), nullptr);
    }
    EXPECT_EQ(ModelOfTxEEID(ReceiverEEID), nullptr);
    EXPECT_EQ(ModelOfCode(300), nullptr);
}
