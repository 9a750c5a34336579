#pragma once
// The sides the editor benchmark runs: one side of one model's editor and the board the simulator
// holds for it (the board of `--simulate=SCENARIO`). Held to the model catalogue where it is
// compiled; the plain build compiles it too (BenchSidesCheck.cpp), benchmarks or not.
#include "device/board/ModelCatalog.h"

#include <iterator>

struct Side {
    const char* name;
    int row;
    bool tx;
    const char* scenario;
};

constexpr Side Sides[] = {
    {"308Tx", RowZorla308, true, "308tx"},         {"308Rx", RowZorla308, false, "308rx"},
    {"312Tx", RowZorla312, true, "312tx"},         {"312Rx", RowZorla312, false, "312rx"},
    {"304Tx", RowZorla304, true, "304tx"},         {"304Rx", RowZorla304, false, "304rx"},
    {"307Tx", RowZorla307, true, "307tx"},         {"307Rx", RowZorla307, false, "307rx"},
    {"VantoTx", RowZorlaVanto, true, "vantotx"},   {"VantoRx", RowZorlaVanto, false, "vantorx"},
    {"Kovra304Tx", RowZKovra304, true, "kovratx"}, {"1700Tx", RowZorla1700, true, "1700tx"},
};

// The first model whose transmitter is not once in Sides, or its receiver not once where it has one
// (none where it has none); RowCount for a side of no model; RowNone when every side is there once.
constexpr TModelRow FirstModelWithoutItsSides()
{
    size_t sides = 0;
    for (const TModelFacts& m : ModelCatalog) {
        int tx = 0, rx = 0;
        for (const Side& s : Sides)
            if (s.row == m.Row)
                ++(s.tx ? tx : rx);
        if (tx != 1 || rx != (m.HasReceiver() ? 1 : 0))
            return m.Row;
        sides += m.HasReceiver() ? 2 : 1;
    }
    return sides == std::size(Sides) ? RowNone : RowCount;
}
static_assert(ModelRowCheck<FirstModelWithoutItsSides()>::Passes,
              "a row of the benchmark for every side of every model");
