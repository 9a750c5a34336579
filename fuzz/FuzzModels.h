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
static_assert(HoldsEveryRowOnce(FuzzModels, [](const TFuzzModel& m) { return m.row; }),
              "fuzz/FuzzModels.cmake: one entry for every model of the catalogue");
static_assert(
    [] {
        for (const TFuzzModel& m : FuzzModels)
            if (m.row < 0 || m.row >= RowCount || ModelCatalog[size_t(m.row)].RxRom != m.rxRom)
                return false;
        return true;
    }(),
    "fuzz/FuzzModels.cmake: each model's receiver chip as the catalogue has it");
