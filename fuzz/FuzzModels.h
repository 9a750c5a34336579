#pragma once
// The fuzzed models as fuzz/FuzzModels.cmake lists them (the definition FUZZ_MODELS), held to the
// model catalogue: one entry for every row, with the row's receiver chip.
#include "device/board/ModelCatalog.h"

#ifndef FUZZ_MODELS
#error "FUZZ_MODELS: the fuzzed models of fuzz/FuzzModels.cmake as {name, row, receiver chip},..."
#endif

struct TFuzzModel {
    const char* name;
    int row;
    int rxRom;
};
constexpr TFuzzModel FuzzModels[] = {FUZZ_MODELS};
static_assert(ModelRowCheck<FirstRowNotHeldOnce(FuzzModels, [](const TFuzzModel& m) { return m.row; })>::Passes,
              "fuzz/FuzzModels.cmake: one entry for every model of the catalogue");
// The first entry's model whose receiver chip is not the catalogue's; RowCount for an entry of no
// model, RowNone when every chip is right.
constexpr TModelRow FirstModelOfAnotherChip()
{
    for (const TFuzzModel& m : FuzzModels) {
        if (m.row < 0 || m.row >= RowCount)
            return RowCount;
        if (ModelCatalog[size_t(m.row)].RxRom != m.rxRom)
            return TModelRow(m.row);
    }
    return RowNone;
}
static_assert(ModelRowCheck<FirstModelOfAnotherChip()>::Passes,
              "fuzz/FuzzModels.cmake: each model's receiver chip as the catalogue has it");
