// A whole Zorla308 transmitter read and written through the editor's own sequences ("Reading" and
// "Writing-in": board check, device type, firmware, band and serial checks, the cell loop or the
// write list with its readback) against the simulated programmer answering in real time, next to a
// bare loop that replays the same requests straight through the HID backend. Prints its figures as
// "name: value" lines after Google Benchmark's table.
#include "device/ApiUSB.h"
#include "device/LangDefaultMsgUnit1.h"
#include "device/PromptService.h"
#include "editors/zorla308_312/Z308CommFunit.h"
#include "editors/zorla308_312/Zorla308Unit1.h"
#include "sim/SimProgrammer.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace sim;

namespace {

// Answers every question with OK and closes every box at once.
class SilentPrompts : public PromptService {
public:
    void ShowMessage(const QString&, const QString&, unsigned) override {}
    int MessageBox(const QString&, const QString&, unsigned) override { return IDOK; }
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons, int) override { return mrOk; }
    void TimedDialog(const TimedDialogRequest& r) override
    {
        if (r.whenShown)
            r.whenShown();
        if (r.whenClosed)
            r.whenClosed();
    }
    void WarningBox(const QString&, const QString&) override {}
    void ErrorBox(const QString&) override {}
    QString OpenFileName(const FileDialogRequest&) override { return {}; }
    QString SaveFileName(const FileDialogRequest&) override { return {}; }
};

// A 308 transmitter holding the editor's default settings.
Board Board308()
{
    Set_Zorla308TxRom_Default(nullptr);
    Board b = Board::tx24(0x0808, 0x0428);
    for (int a = 128; a < 146; ++a)
        b.bytes[size_t(a)] = Zorla308TxRom[size_t(a)];
    b.bytes[140] = 1;
    return b;
}

// The simulator as the program's backend, answering in real time, and an open Zorla308 editor.
struct EditorOnSimulator {
    SimProgrammer* sim = nullptr;
    std::unique_ptr<TZorla308Frm> form;

    explicit EditorOnSimulator(int latencyMs)
    {
        auto owned = std::make_unique<SimProgrammer>(Board308(), SimProgrammer::Clock::RealTime);
        sim = owned.get();
        sim->setLatencyMs(latencyMs);
        SetHidBackend(std::move(owned));
        ConnectProgrammer();
        QueryStatus();
        form = std::make_unique<TZorla308Frm>();
        Zorla308Frm = form.get();
        form->TxRx_is_Change(true);
        sim->clearLogs();
    }
    ~EditorOnSimulator()
    {
        Zorla308Frm = nullptr;
        form.reset();
        SetHidBackend(nullptr);
        ConnectProgrammer();
        ResetDeviceValues();
    }
};

// The requests of one run of each sequence, replayed by the bare loop.
std::map<std::string, std::vector<HidReport>>& Recorded()
{
    static std::map<std::string, std::vector<HidReport>> r;
    return r;
}

void Record(const std::string& name, const SimProgrammer& s)
{
    if (!Recorded().count(name))
        Recorded()[name] = s.requests();
}

void EditorRead308(benchmark::State& state)
{
    EditorOnSimulator e(int(state.range(0)));
    for (auto _ : state) {
        e.sim->clearLogs();
        if (!e.form->ReadDataBtnClick())
            state.SkipWithError("read failed");
    }
    state.counters["requests"] = double(e.sim->requests().size());
    Record("read", *e.sim);
}

void EditorWrite308(benchmark::State& state)
{
    EditorOnSimulator e(int(state.range(0)));
    if (!e.form->ReadDataBtnClick())
        state.SkipWithError("read before the write failed");
    for (auto _ : state) {
        e.sim->clearLogs();
        if (!e.form->SendDataBtnClick())
            state.SkipWithError("write failed");
    }
    state.counters["requests"] = double(e.sim->requests().size());
    Record("write", *e.sim);
}

// The link's own cost: one request out, its reply in, straight on the backend.
class BareLink {
public:
    explicit BareLink(int latencyMs) : sim_(Board308(), SimProgrammer::Clock::RealTime)
    {
        sim_.setLatencyMs(latencyMs);
        conn_ = sim_.open(sim_.enumerate(UsbVID, UsbPID).front());
    }
    bool Exchange(const HidReport& request)
    {
        if (conn_->write(request, 100) != HidIoResult::Ok)
            return false;
        HidReport reply{};
        return conn_->read(reply, 150) == HidIoResult::Ok && reply[1] == request[1];
    }

private:
    SimProgrammer sim_;
    std::unique_ptr<HidConnection> conn_;
};

void BareReplay(benchmark::State& state, const std::string& name)
{
    BareLink link(int(state.range(0)));
    const auto it = Recorded().find(name);
    if (it == Recorded().end()) {
        state.SkipWithError("nothing recorded");
        return;
    }
    for (auto _ : state)
        for (const HidReport& r : it->second)
            if (!link.Exchange(r))
                state.SkipWithError("bare exchange failed");
}

void BareRead308(benchmark::State& state) { BareReplay(state, "read"); }
void BareWrite308(benchmark::State& state) { BareReplay(state, "write"); }

// Latency 1 ms per reply. The editor runs first (it records the requests the bare loop replays);
// repetitions take the fastest run.
BENCHMARK(EditorRead308)->Arg(1)->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareRead308)->Arg(1)->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorWrite308)->Arg(1)->Iterations(1)->Repetitions(9)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareWrite308)->Arg(1)->Iterations(1)->Repetitions(9)->UseRealTime()->Unit(benchmark::kMillisecond);

class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> fastest;   // seconds, by function name
    std::map<std::string, double> requests;

    Collector() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& report) override
    {
        ConsoleReporter::ReportRuns(report);
        for (const Run& r : report) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            const double t = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            const std::string key = r.run_name.function_name;
            fastest[key] = fastest.count(key) ? std::min(fastest[key], t) : t;
            if (r.counters.count("requests"))
                requests[key] = r.counters.at("requests").value;
        }
    }
};

double Ratio(const std::map<std::string, double>& m, const char* program, const char* bare)
{
    const auto p = m.find(program);
    const auto b = m.find(bare);
    return p != m.end() && b != m.end() && b->second > 0 ? p->second / b->second : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FillDefaultMessages();
    SilentPrompts prompts;
    InstallPrompts(&prompts);
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    InstallPrompts(nullptr);

    const auto& f = collector.fastest;
    std::printf("editor_read308_requests: %.0f\n", collector.requests["EditorRead308"]);
    std::printf("editor_read308_wall_s: %.3f\n", f.count("EditorRead308") ? f.at("EditorRead308") : 0.0);
    std::printf("editor_read308_ratio: %.3f\n", Ratio(f, "EditorRead308", "BareRead308"));
    std::printf("editor_write308_requests: %.0f\n", collector.requests["EditorWrite308"]);
    std::printf("editor_write308_wall_s: %.3f\n", f.count("EditorWrite308") ? f.at("EditorWrite308") : 0.0);
    std::printf("editor_write308_ratio: %.3f\n", Ratio(f, "EditorWrite308", "BareWrite308"));
    return 0;
}
