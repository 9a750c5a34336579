// Board transfers through the program against the simulated programmer answering in real time,
// next to a bare loop that sends the same requests straight through the HID backend (the link's
// own cost). Prints its figures as "name: value" lines after Google Benchmark's table.
#include "BenchRuns.h"

#include "device/link/ApiUSB.h"
#include "device/board/EEPROMLibs.h"
#include "device/windows/GaugeUnit1.h"
#include "device/text/CommOptionUnit.h"
#include "device/link/Pump.h"
#include "sim/SimProgrammer.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace sim;

namespace {

constexpr int CellCount24 = 512;
constexpr int WriteListCells = 40;

// A full 24LC04 read the way the editors do it: one Read24 per cell, progress window shown,
// pumping per cell.
bool ReadAll24(TEeprom24lc04& image)
{
    bool ok = true;
    TransferCancel = 0;
    ShowGauge(MsgText[50], clTeal);
    for (int a = 0; a < CellCount24 && ok; ++a) {
        GaugePercent = CellPercent(a, CellCount24);
        SetGauge(GaugePercent);
        ok = Read24(uint16_t(a), image[size_t(a)]) && TransferCancel == 0;
        Pump();
    }
    FreeGauge();
    return ok;
}

TEp24DataList WriteList()
{
    TEp24DataList list;
    for (int k = 0; k < WriteListCells; ++k)
        list.Append(uint16_t(0x80 + k * 3), uint8_t(0x40 + k));
    return list;
}

void ProgramRead512(benchmark::State& state)
{
    SimProgrammer* s = InstallRealTime(Board::tx24(), int(state.range(0)));
    TEeprom24lc04 image{};
    for (auto _ : state) {
        if (!ReadAll24(image))
            state.SkipWithError("read failed");
    }
    state.counters["exchanges_per_cell"] =
        double(s->requests().size()) / double(CellCount24) / double(state.iterations());
    UninstallRealTime();
}

void ProgramWrite40(benchmark::State& state)
{
    InstallRealTime(Board::tx24(), int(state.range(0)));
    const TEp24DataList list = WriteList();
    for (auto _ : state) {
        TEp24DataList toWrite = list;
        TEp24DataList back;
        if (!toWrite.WriteToUSB() || !back.ReadComparisonForUSB(toWrite))
            state.SkipWithError("write failed");
    }
    UninstallRealTime();
}

// The bare loop's requests.
bool R24(BareLink& link, uint16_t a) { return link.Exchange({0, 'R', '2', '4', uint8_t(a >> 8), uint8_t(a), 0, 0, 0}); }
bool W24(BareLink& link, uint16_t a, uint8_t v)
{
    return link.Exchange({0, 'W', '2', '4', uint8_t(a >> 8), uint8_t(a), v, 0, 0});
}

void BareRead512(benchmark::State& state)
{
    BareLink link(Board::tx24(), int(state.range(0)));
    for (auto _ : state)
        for (int a = 0; a < CellCount24; ++a)
            if (!R24(link, uint16_t(a)))
                state.SkipWithError("bare read failed");
}

void BareWrite40(benchmark::State& state)
{
    BareLink link(Board::tx24(), int(state.range(0)));
    const TEp24DataList list = WriteList();
    for (auto _ : state) {
        for (const TEp24data& c : list.Datas)
            if (!W24(link, c.ep_adr, c.ep_dat) || !R24(link, c.ep_adr))
                state.SkipWithError("bare write failed");
        for (const TEp24data& c : list.Datas)
            if (!R24(link, c.ep_adr))
                state.SkipWithError("bare readback failed");
    }
}

// Latency 1 ms per reply for the wall-time figures; 0 for the CPU cost per cell. Repetitions run
// interleaved (see main) and the figures take the fastest of each, so a busy machine weighs on the
// program and the bare loop alike.
BENCHMARK(ProgramRead512)->Arg(1)->Iterations(1)->Repetitions(7)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareRead512)->Arg(1)->Iterations(1)->Repetitions(7)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProgramWrite40)->Arg(1)->Iterations(1)->Repetitions(15)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareWrite40)->Arg(1)->Iterations(1)->Repetitions(15)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProgramRead512)->Arg(0)->Iterations(50)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgText[49] = "writing-in...";
    MsgText[50] = "reading...";
    // Repetitions of the program and of the bare loop alternate.
    FastestRuns collector;
    RunInterleaved(argc, argv, collector);

    auto& runs = collector.runs;
    const auto& read = runs["ProgramRead512/1"];
    const auto& bareRead = runs["BareRead512/1"];
    const auto& write = runs["ProgramWrite40/1"];
    const auto& bareWrite = runs["BareWrite40/1"];
    const auto& cpu = runs["ProgramRead512/0"];
    std::printf("read512_exchanges_per_cell: %.3f\n", read.counters.count("exchanges_per_cell")
                                                          ? read.counters.at("exchanges_per_cell") : 0.0);
    std::printf("read512_wall_s: %.3f\n", read.real);
    std::printf("read512_ratio: %.3f\n", bareRead.real > 0 ? read.real / bareRead.real : 0.0);
    std::printf("write40_ratio: %.3f\n", bareWrite.real > 0 ? write.real / bareWrite.real : 0.0);
    std::printf("cpu_us_per_cell: %.2f\n", cpu.cpu * 1e6 / CellCount24);
    return 0;
}
