/*
 * Sets up the fuzz targets once and gives them shared state. FuzzInit creates a headless
 * QApplication, a temporary program folder, a fixed clock, default messages, the model editors and
 * a prompt recorder. FuzzReset restores the shared values before each input. FuzzEditor and
 * FuzzForm create an editor and reach its form. TImageSnapshot copies the form's images so
 * RefusalKeepsImages can compare them afterwards. FuzzPrompts, FuzzPath and FuzzWriteFile
 * dereference the objects FuzzInit creates, so FuzzInit must run first.
 */
#include "fuzz/FuzzHarness.h"

#include "device/link/ApiUSB.h"
#include "device/text/CommOptionUnit.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/files/Clock.h"
#include "device/files/ProgramFolder.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
QTemporaryDir* folder = nullptr;
RecordingPrompts* prompts = nullptr;
} // namespace

void FuzzDefaultMaxLen(int* argc, char*** argv, size_t maxLen)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return;
    // libFuzzer reads its flags after LLVMFuzzerInitialize; the arguments live to the end.
    static std::string option;
    // These are static because the new argv stays in use after the function returns. For arguments
    // {"fuzz", "corpus"} and maxLen 600 the result is {"fuzz", "-max_len=600", "corpus", nullptr}
    // with argc 3.
    static std::vector<char*> args;
    option = "-max_len=" + std::to_string(maxLen);
    args.assign(*argv, *argv + *argc);
    // The option goes straight after the program name, so argv[0] keeps its place.
    args.insert(args.begin() + 1, option.data());
    args.push_back(nullptr);
    *argv = args.data();
    ++*argc;
}

void FuzzInit(int* argc, char*** argv)
{
    // The platform must be set before the QApplication is created, because the platform is chosen
    // at construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZORLA_SIMULATOR", "none"); // a link that finds no programmer, never a real one
    // Kept to the end of the process, as the program keeps its own.
    auto* app = new QApplication(*argc, *argv);
    // Closing an editor window must not end the application between inputs.
    app->setQuitOnLastWindowClosed(false);
    folder = new QTemporaryDir;
    if (!folder->isValid())
        FuzzFail("no temporary folder");
    SetProgramFolder(folder->path());
    // A fixed clock makes date-dependent output the same on every run.
    SetClock([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
    FillDefaultMessages();
    // The editors are registered before any FuzzEditor call.
    RegisterModelEditors();
    prompts = new RecordingPrompts;
}

RecordingPrompts& FuzzPrompts() { return *prompts; }

QString FuzzPath(const QString& name) { return folder->filePath(name); }

QString FuzzWriteFile(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = FuzzPath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        FuzzFail("cannot write the input file");
    return path;
}

void FuzzFail(const char* what)
{
    std::fprintf(stderr, "==fuzz== %s\n", what);
    std::fflush(stderr);
    // Aborting makes libFuzzer report the current input as a crash.
    std::abort();
}

void FuzzReset()
{
    ResetDeviceValues();
    ResetGroupIdBookkeeping();
    prompts->Clear();
}

std::unique_ptr<IModelEditor> FuzzEditor(int row)
{
    std::unique_ptr<IModelEditor> editor = MakeFrameEditor(row);
    if (!editor)
        FuzzFail("no editor for the model");
    return editor;
}

TModelEditorFrm* FuzzForm(const IModelEditor& editor)
{
    // This assumes the editor is a TFrameEditorAdapter.
    return static_cast<const TFrameEditorAdapter&>(editor).Editor();
}

TImageSnapshot::TImageSnapshot(TModelEditorFrm* form) : form(form)
{
    // The transmitter image is always copied. A receiver image is copied only when the form has
    // one, and Same compares only the images that exist.
    tx = *form->TxImage();
    if (form->Rx93Image())
        rx93 = *form->Rx93Image();
    if (form->Rx24Image())
        rx24 = *form->Rx24Image();
}

bool TImageSnapshot::Same() const
{
    return *form->TxImage() == tx && (!form->Rx93Image() || *form->Rx93Image() == rx93) &&
        (!form->Rx24Image() || *form->Rx24Image() == rx24);
}
