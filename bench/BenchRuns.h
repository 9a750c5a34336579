#pragma once
// What both transfer benchmarks share: the simulator as the program's backend answering in real
// time, the bare loop that talks to a simulator straight through the HID backend, and running the
// benchmarks with their repetitions interleaved while keeping each one's fastest run.
#include "device/link/ApiUSB.h"
#include "sim/SimProgrammer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// `board` on a simulator installed as the program's backend, answering in real time, connected
// and queried; its logs cleared.
inline sim::SimProgrammer* InstallRealTime(sim::Board board, int latencyMs)
{
    auto owned = std::make_unique<sim::SimProgrammer>(std::move(board), sim::SimProgrammer::Clock::RealTime);
    sim::SimProgrammer* s = owned.get();
    s->setLatencyMs(latencyMs);
    SetHidBackend(std::move(owned));
    ConnectProgrammer();
    QueryStatus();
    s->clearLogs();
    return s;
}

inline void UninstallRealTime()
{
    SetHidBackend(nullptr);
    ConnectProgrammer(); // the link drops the simulator's connection
    ResetDeviceValues();
}

// The link's own cost: one request out, its reply in, straight on the backend; and the host's
// pauses between requests where the protocol asks for them.
class BareLink {
public:
    BareLink(sim::Board board, int latencyMs) : m_sim(std::move(board), sim::SimProgrammer::Clock::RealTime)
    {
        m_sim.setLatencyMs(latencyMs);
        m_conn = m_sim.open(m_sim.enumerate(UsbVID, UsbPID).front());
    }
    bool Exchange(const HidReport& request)
    {
        if (m_conn->write(request, 100) != HidIoResult::Ok)
            return false;
        HidReport reply{};
        return m_conn->read(reply, 150) == HidIoResult::Ok && reply[1] == request[1];
    }
    void Pause(int ms) { m_sim.pause(ms); }

private:
    sim::SimProgrammer m_sim;
    std::unique_ptr<HidConnection> m_conn;
};

// Keeps the fastest repetition's times (seconds per iteration) and the first one's counters by
// "function/arg", besides the console table.
class FastestRuns : public benchmark::ConsoleReporter {
public:
    struct Figures {
        double real = 0, cpu = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figures> runs;

    FastestRuns() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& report) override
    {
        ConsoleReporter::ReportRuns(report);
        for (const Run& r : report) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            Figures f;
            f.real = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            f.cpu = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            for (const auto& [name, c] : r.counters)
                f.counters[name] = c.value;
            const std::string key = r.run_name.function_name + "/" + r.run_name.args;
            auto it = runs.find(key);
            if (it == runs.end()) {
                runs[key] = f;
            } else {
                it->second.real = std::min(it->second.real, f.real);
                it->second.cpu = std::min(it->second.cpu, f.cpu);
            }
        }
    }
};

// Runs the registered benchmarks (command-line options as Google Benchmark takes them) with the
// repetitions of all of them in random order, so that a busy spell of the machine falls on the
// program and the bare loop alike.
inline void RunInterleaved(int argc, char** argv, FastestRuns& collector)
{
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int benchArgc = int(args.size());
    benchmark::Initialize(&benchArgc, args.data());
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
}
