// Each side of every model's editor reading and writing a whole board through the editor's own
// sequences ("Reading" and "Writing-in": board check, device type, firmware, band and serial
// checks, the cell loop or the write list with its readback) against the simulated programmer
// answering in real time, next to a bare loop that replays the same requests (and the pauses the
// protocol takes between them) straight through the HID backend. Prints its figures as
// "name: value" lines after Google Benchmark's table.
#include "BenchRuns.h"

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
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace sim;

namespace {

constexpr int LatencyMs = 1; // the simulator's delay of every reply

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

// One side of one model's editor and the board the simulator holds for it (the board of
// `--simulate=SCENARIO`).
struct Side {
    const char* name;
    int row;
    bool tx;
    const char* scenario;
};

const Side Sides[] = {
    {"308Tx", RowZorla308, true, "308tx"},   {"308Rx", RowZorla308, false, "308rx"},
    {"312Tx", RowZorla312, true, "312tx"},   {"312Rx", RowZorla312, false, "312rx"},
    {"304Tx", RowZorla304, true, "304tx"},   {"304Rx", RowZorla304, false, "304rx"},
    {"307Tx", RowZorla307, true, "307tx"},   {"307Rx", RowZorla307, false, "307rx"},
    {"VantoTx", RowZorlaVanto, true, "vantotx"}, {"VantoRx", RowZorlaVanto, false, "vantorx"},
    {"Kovra304Tx", RowZKovra304, true, "kovratx"}, {"1700Tx", RowZorla1700, true, "1700tx"},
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

// Per side: the editor's read, the bare read, the editor's write, the bare
// write. The repetitions of all of them run in random order (a busy spell of the machine falls on
// the editor and the bare loop alike); each takes its fastest run. A receiver write is short
// (about 60 ms), so it runs more often.
void RegisterBenchmarks()
{
    for (const Side& side : Sides) {
        const std::string read = std::string("Read") + side.name;
        const std::string write = std::string("Write") + side.name;
        auto add = [](const std::string& name, int repetitions, auto&& body) {
            benchmark::RegisterBenchmark(name.c_str(), body)
                ->Arg(LatencyMs)
                ->Iterations(1)
                ->Repetitions(repetitions)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        };
        const int writes = side.tx ? 9 : 25;
        add("Editor" + read, 5, [&side](benchmark::State& s) { EditorRun(s, side, true); });
        add("Bare" + read, 5, [&side, read](benchmark::State& s) { BareReplay(s, side, read); });
        add("Editor" + write, writes, [&side](benchmark::State& s) { EditorRun(s, side, false); });
        add("Bare" + write, writes, [&side, write](benchmark::State& s) { BareReplay(s, side, write); });
    }
}

// The figures of a benchmark ("EditorRead308Tx" ...) at the simulator's latency.
const FastestRuns::Figures* Figures(const FastestRuns& runs, const std::string& name)
{
    const auto it = runs.runs.find(name + "/" + std::to_string(LatencyMs));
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
    RecordRequests(LatencyMs);
    RegisterBenchmarks();
    FastestRuns collector;
    RunInterleaved(argc, argv, collector);
    InstallPrompts(nullptr);

    for (const Side& side : Sides) {
        for (const char* op : {"Read", "Write"}) {
            const std::string name = op + std::string(side.name);
            const std::string key = QString::fromStdString(name).toLower().toStdString();
            const FastestRuns::Figures* editor = Figures(collector, "Editor" + name);
            if (!editor)
                continue;  // filtered out
            const FastestRuns::Figures* bare = Figures(collector, "Bare" + name);
            const auto requests = editor->counters.find("requests");
            std::printf("editor_%s_requests: %.0f\n", key.c_str(),
                        requests != editor->counters.end() ? requests->second : 0.0);
            std::printf("editor_%s_wall_s: %.3f\n", key.c_str(), editor->real);
            std::printf("editor_%s_ratio: %.3f\n", key.c_str(),
                        bare && bare->real > 0 ? editor->real / bare->real : 0.0);
        }
    }
    return 0;
}
