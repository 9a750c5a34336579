// Each side of every model's editor reading and writing a whole board through the editor's own
// sequences ("Reading" and "Writing-in": board check, device type, firmware, band and serial
// checks, the cell loop or the write list with its readback) against the simulated programmer
// answering in real time, next to a bare loop that replays the same requests (and the pauses the
// protocol takes between them) straight through the HID backend. Prints its figures as
// "name: value" lines after Google Benchmark's table.
#include "BenchRuns.h"
#include "BenchSides.h"

#include "device/board/ModelCatalog.h"
#include "device/link/ApiUSB.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/windows/PromptService.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"
#include "sim/SimProgrammer.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace sim;

namespace {

// The simulator's delay of every reply: the pace of the simulated programmer in real time (the
// one --simulate runs at), where the bound on the ratios applies; and a programmer three times
// faster, where the editor's fixed work per operation (locking its panels, making, showing and
// freeing the progress window of each transfer) weighs most on the short operations.
constexpr int PaceMs = SimProgrammer::RealTimeLatencyMs;
constexpr int FastMs = 1;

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

Board BoardOf(const Side& side) { return *ScenarioBoard(QString::fromLatin1(side.scenario)); }

// The simulator as the program's backend, answering in real time, and an open editor of the side.
struct EditorOnSimulator {
    SimProgrammer* sim = nullptr;
    std::unique_ptr<IModelEditor> editor;
    TModelEditorFrm* form = nullptr;

    EditorOnSimulator(const Side& side, int latencyMs) : sim(InstallRealTime(BoardOf(side), latencyMs))
    {
        editor = MakeFrameEditor(side.row);
        form = static_cast<TFrameEditorAdapter*>(editor.get())->Editor();
        form->TxRx_is_Change(side.tx);
        sim->clearLogs();
    }
    ~EditorOnSimulator()
    {
        editor.reset();
        UninstallRealTime();
    }
};

// The requests and pauses of one run of each sequence, replayed by the bare loop.
struct Recording {
    std::vector<HidReport> requests;
    std::vector<SimProgrammer::Pause> pauses;
};

std::map<std::string, Recording>& Recorded()
{
    static std::map<std::string, Recording> r;
    return r;
}

void Record(const std::string& name, const SimProgrammer& s)
{
    if (!Recorded().count(name))
        Recorded()[name] = Recording{s.requests(), s.pauses()};
}

// A sequence of the editor; an exception (the Kovra 304's failed read) counts as a failure.
bool Run(TModelEditorFrm* form, bool read)
{
    try {
        return read ? form->ReadDataBtnClick() : form->SendDataBtnClick();
    } catch (...) {
        return false;
    }
}

// The editor's read or write of the side; a write follows one read of the board.
void EditorRun(benchmark::State& state, const Side& side, bool read)
{
    EditorOnSimulator e(side, int(state.range(0)));
    if (!read && !Run(e.form, true))
        state.SkipWithError("read before the write failed");
    for (auto _ : state) {
        e.sim->clearLogs();
        if (!Run(e.form, read))
            state.SkipWithError(read ? "read failed" : "write failed");
    }
    state.counters["requests"] = double(e.sim->requests().size());
}

// One read and one write of each side before the timed runs, so that the bare loops have their
// requests whatever order the runs take.
void RecordRequests(int latencyMs)
{
    for (const Side& side : Sides) {
        EditorOnSimulator e(side, latencyMs);
        e.sim->clearLogs();
        if (Run(e.form, true))
            Record(std::string("Read") + side.name, *e.sim);
        e.sim->clearLogs();
        if (Run(e.form, false))
            Record(std::string("Write") + side.name, *e.sim);
    }
}

void BareReplay(benchmark::State& state, const Side& side, const std::string& name)
{
    BareLink link(BoardOf(side), int(state.range(0)));
    const auto it = Recorded().find(name);
    if (it == Recorded().end()) {
        state.SkipWithError("nothing recorded");
        return;
    }
    const Recording& rec = it->second;
    for (auto _ : state) {
        auto pause = rec.pauses.begin();
        for (std::size_t i = 0; i <= rec.requests.size(); ++i) {
            for (; pause != rec.pauses.end() && pause->beforeRequest == i; ++pause)
                link.Pause(pause->ms);
            if (i < rec.requests.size() && !link.Exchange(rec.requests[i]))
                state.SkipWithError("bare exchange failed");
        }
    }
}

// Repetitions for a sequence of `requests` exchanges at `latency`: about 1.5 s of runs, at least 3
// and at most 25, so that the short operations, whose fastest run is the least steady, run most.
int Repetitions(std::size_t requests, int latency)
{
    const double runMs = double(std::max<std::size_t>(requests, 1)) * latency;
    return std::clamp(int(1500.0 / runMs), 3, 25);
}

// Per side and latency: the editor's read, the bare read, the editor's write, the bare write. The
// repetitions of all of them run in random order (a busy spell of the machine falls on the editor
// and the bare loop alike); each takes its fastest run.
void RegisterBenchmarks()
{
    for (const Side& side : Sides) {
        const std::string read = std::string("Read") + side.name;
        const std::string write = std::string("Write") + side.name;
        for (const int latency : {PaceMs, FastMs}) {
            auto add = [latency](const std::string& name, const std::string& recorded, auto&& body) {
                const auto it = Recorded().find(recorded);
                const std::size_t requests = it != Recorded().end() ? it->second.requests.size() : 0;
                benchmark::RegisterBenchmark(name.c_str(), body)
                    ->Arg(latency)
                    ->Iterations(1)
                    ->Repetitions(Repetitions(requests, latency))
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            };
            add("Editor" + read, read, [&side](benchmark::State& s) { EditorRun(s, side, true); });
            add("Bare" + read, read, [&side, read](benchmark::State& s) { BareReplay(s, side, read); });
            add("Editor" + write, write, [&side](benchmark::State& s) { EditorRun(s, side, false); });
            add("Bare" + write, write, [&side, write](benchmark::State& s) { BareReplay(s, side, write); });
        }
    }
}

// The figures of a benchmark ("EditorRead308Tx" ...) at a latency.
const FastestRuns::Figures* Figures(const FastestRuns& runs, const std::string& name, int latency)
{
    const auto it = runs.runs.find(name + "/" + std::to_string(latency));
    return it != runs.runs.end() ? &it->second : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterModelEditors();
    FillDefaultMessages();
    SilentPrompts prompts;
    InstallPrompts(&prompts);
    RecordRequests(PaceMs);
    RegisterBenchmarks();
    FastestRuns collector;
    RunInterleaved(argc, argv, collector);
    InstallPrompts(nullptr);

    // Plain names at the pace, "_1ms" names at the faster latency.
    std::printf("editor_latency_ms: %d\n", PaceMs);
    for (const int latency : {PaceMs, FastMs}) {
        const QString suffix = latency == PaceMs ? QString() : QStringLiteral("_%1ms").arg(latency);
        for (const Side& side : Sides) {
            for (const char* op : {"Read", "Write"}) {
                const std::string name = op + std::string(side.name);
                const std::string key = (QString::fromStdString(name).toLower() + suffix).toStdString();
                const FastestRuns::Figures* editor = Figures(collector, "Editor" + name, latency);
                if (!editor)
                    continue;  // filtered out
                const FastestRuns::Figures* bare = Figures(collector, "Bare" + name, latency);
                const auto requests = editor->counters.find("requests");
                std::printf("editor_%s_requests: %.0f\n", key.c_str(),
                            requests != editor->counters.end() ? requests->second : 0.0);
                std::printf("editor_%s_wall_s: %.3f\n", key.c_str(), editor->real);
                std::printf("editor_%s_ratio: %.3f\n", key.c_str(),
                            bare && bare->real > 0 ? editor->real / bare->real : 0.0);
            }
        }
    }
    return 0;
}
