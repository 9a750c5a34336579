/*
 * Runtime lookups over the catalogue: a model's nonzero transmitter words, the pair text of a
 * bounds-checked row, and the row and side of a selection number, with isTx true only for the
 * transmitter number.
 */
#include "device/board/ModelCatalog.h"

std::vector<std::uint16_t> OwnTxEEIDs(const TModelFacts& model)
{
    std::vector<std::uint16_t> words;
    for (std::uint16_t eeid : model.TxEEIDs)
        if (eeid != 0)
            words.push_back(eeid);
    return words;
}

QString ModelPairText(int row)
{
    return row >= 0 && row < RowCount ? *ModelCatalog[size_t(row)].PairText : QString();
}

bool SelectionToRow(int slectNum, int& row, bool& isTx)
{
    const TModelFacts* m = ModelOfSelectNum(slectNum);
    if (!m)
        return false;
    row = m->Row;
    isTx = m->TxSelectNum == slectNum;
    return true;
}
