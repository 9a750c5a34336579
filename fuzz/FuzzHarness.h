#pragma once
// What the editor fuzz targets share: a headless application with recorded prompts, a temporary
// program folder, the model editors, and the check that a refused load, unpack or pack leaves the
// model's images as they were.
#include "common/RecordingPrompts.h"
#include "device/text/Errors.h"
#include "editors/common/ModelEditorFrame.h"
#include "shell/EditorFactory.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// From LLVMFuzzerInitialize, before FuzzInit: libFuzzer's -max_len is maxLen unless the command line
// sets it (without it libFuzzer takes the largest seed, or 4096 bytes, and cuts longer seeds).
void FuzzDefaultMaxLen(int* argc, char*** argv, size_t maxLen);
// Once, from LLVMFuzzerInitialize: offscreen application, no programmer, program folder in a
// temporary directory, fixed clock, English texts, recorded prompts.
void FuzzInit(int* argc, char*** argv);
RecordingPrompts& FuzzPrompts();
// A path in the temporary program folder.
QString FuzzPath(const QString& name);
// Writes the bytes to FuzzPath(name) and returns the path.
QString FuzzWriteFile(const QString& name, const uint8_t* data, size_t size);
// Prints the reason and aborts (the fuzzer keeps the input).
[[noreturn]] void FuzzFail(const char* what);

// Fresh shared values (programmer, group-ID bookkeeping) and an empty prompt log: each input
// starts alike.
void FuzzReset();
// A new editor of the model row (the program's own).
std::unique_ptr<IModelEditor> FuzzEditor(int row);
TModelEditorFrm* FuzzForm(const IModelEditor& editor);

// Copies of the editor's images (transmitter and receiver).
struct TImageSnapshot {
    explicit TImageSnapshot(TModelEditorFrm* form);
    bool Same() const; // the images still hold what they held when taken
    TModelEditorFrm* form;
    TEeprom24lc04 tx{};
    TEeprom93lc46 rx93{};
    TEeprom24lc04 rx24{};
};

// Runs `step`; an ErrorMessage from it must leave the images unchanged (then false). Any other
// exception passes on to the fuzzer as a finding.
template <class Step> bool RefusalKeepsImages(TModelEditorFrm* form, const char* what, Step step)
{
    const TImageSnapshot before(form);
    try {
        step();
    } catch (const ErrorMessage&) {
        if (!before.Same())
            FuzzFail(what);
        return false;
    }
    return true;
}
