#pragma once
// The model rows of the tests that run over every model: each model's editor window, its codec's
// reset and images, and its open editor; and the fixture of such a test, whose parameter names the
// model (a failure reads "Zorla308/..."). A suite's case holds a row and the model's own rules,
// given in the model's own test file where the suite is instantiated for it.
#include "editors/common/ModelEditorFrame.h"
#include "tests/editors/EditorFixture.h"

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

struct EditorModelRow {
    const char* name;  // "Zorla308"
    int row;           // the main window's model row
    void (*reset)();
    std::unique_ptr<TModelEditorFrm> (*make)();
    TModelEditorFrm* (*open)();  // the model's open editor (Zorla308Frm ...)
    TEeprom24lc04* txImage;
    TEeprom93lc46* rx93Image;    // null for the Zorla312 and the transmitter-only models
    TEeprom24lc04* rx24Image;    // the Zorla312's receiver
};

extern const EditorModelRow Zorla304Row, Zorla307Row, Zorla308Row, Zorla312Row, ZorlaVantoRow, ZKovra304Row,
    Zorla1700Row;

// Case: a struct whose `model` points at a row.
template <class Case>
class ModelEditorTest : public EditorFixtureBase<TModelEditorFrm>, public ::testing::WithParamInterface<Case> {
protected:
    ModelEditorTest() : EditorFixtureBase(Model().reset, Model().make) {}
    static const EditorModelRow& Model() { return *::testing::WithParamInterface<Case>::GetParam().model; }

    // The transmitter's defaults changed by `edit`, unpacked into the form; the form packed.
    void LoadTx(const std::function<void(TEeprom24lc04&)>& edit)
    {
        form->TxRx_is_Change(true);
        edit(*Model().txImage);
        form->UnpackSide(true);
    }
    TEeprom24lc04 PackedTx()
    {
        form->PackSide(true);
        return *Model().txImage;
    }
};

// The parameter's name in test names: the model's.
struct ModelName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.model->name;
    }
};

// ---- Suites.

// With the wake bit and the rechargeable bit both set, the list shown once rechargeable is
// unchecked is the one packed (the 308 family's transmitters).
struct RechargeableCase {
    const EditorModelRow* model;
    quint8 familyByte;  // low nibble of byte 13
};
using RechargeableList = ModelEditorTest<RechargeableCase>;

// The main window's view of a new editor: its form is the model's open editor, "Open File" of an
// image of one side shows it, and the editor is no longer open once freed.
struct AdapterCase {
    const EditorModelRow* model;
    bool tx;
    std::map<int, int> cells;                                  // the file's cells of the side
    std::vector<std::pair<const char*, QString>> shown;        // control (objectName) -> text shown
    // The model's own checks while the editor is open and after it is gone.
    std::function<void(IModelEditor&, const RecordingPrompts&)> whileOpen;
    std::function<void()> afterFree;
};
using MainWindowAdapter = ModelEditorTest<AdapterCase>;
// A receiver image with group ID 0x42.
inline const std::map<int, int> ReceiverFileOfGroup42 = {{4, 0x42AA}, {6, 0x00AA}, {9, 0x0028}};

template <class Case>
    requires requires(const Case& c) { c.model->name; }
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.model->name;
}
