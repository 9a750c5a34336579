#pragma once
// The model rows of the tests that run over every model: each model's facts from the model
// catalogue, its editor window, its codec's reset and images, and its open editor; and the fixture
// of such a test. A suite runs once for every row of the catalogue (its parameter names the model:
// "AllModels/WriteLists.../Zorla308"); its case for a model holds the model's own rules, given in
// the model's own test file as a SuiteCase, or why the suite does not apply to the model. A model
// with no case, or with two, fails the suite.
#include "device/board/ModelCatalog.h"
#include "device/files/Clock.h"
#include "editors/common/ModelEditorFrame.h"
#include "tests/editors/EditorFixture.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

struct EditorModelRow {
    const TModelFacts* facts;    // the catalogue's row: name, main-window row, receiver chip ...
    void (*reset)();
    std::unique_ptr<TModelEditorFrm> (*make)();
    TModelEditorFrm* (*open)();  // the model's open editor (Zorla308Frm ...)
    TEeprom24lc04* txImage;
    TEeprom93lc46* rx93Image;    // the receiver of the catalogue's chip: a 93LC46,
    TEeprom24lc04* rx24Image;    // or a 24LC04 (the Zorla312); both null without a receiver

    const char* Name() const { return facts->TypeKey; } // "Zorla308"
};

extern const EditorModelRow Zorla304Row, Zorla307Row, Zorla308Row, Zorla312Row, ZorlaVantoRow, ZKovra304Row,
    Zorla1700Row;

// Every model's row, in the catalogue's order.
const std::vector<const EditorModelRow*>& EditorModelRows();
// The parameters of a suite over every model, and their names in the test names (the models').
inline auto EveryModel() { return ::testing::ValuesIn(EditorModelRows()); }
struct ModelName {
    std::string operator()(const ::testing::TestParamInfo<const EditorModelRow*>& info) const
    {
        return info.param->Name();
    }
};
inline void PrintTo(const EditorModelRow* model, std::ostream* os) { *os << model->Name(); }

// Why a suite does not apply to a model; the model's case is skipped with the reason.
struct NotApplicable {
    const char* reason;
};

// A model's case of a suite (Case: a struct whose `model` points at the model's row), given in the
// model's own test file:
//     const SuiteCase<WriteListCase> Zorla304WriteLists{WriteListCase{&Zorla304Row, ...}};
//     const SuiteCase<WriteListCase> Zorla1700WriteLists{Zorla1700Row, NotApplicable{"..."}};
template <class Case>
class SuiteCase {
public:
    explicit SuiteCase(Case c) : SuiteCase(c.model, std::move(c), nullptr) {}
    SuiteCase(const EditorModelRow& model, NotApplicable why) : SuiteCase(&model, std::nullopt, why.reason) {}

    struct Entry {
        std::optional<Case> rules;
        const char* notApplicable = nullptr;
        int given = 0;
    };
    // The model's entry; nullptr when its test file gives none.
    static const Entry* Of(const EditorModelRow* model)
    {
        const auto it = Table().find(model);
        return it == Table().end() ? nullptr : &it->second;
    }

private:
    // Cases are given while the test files' globals are made: the rows are known by address only.
    SuiteCase(const EditorModelRow* model, std::optional<Case> rules, const char* notApplicable)
    {
        Entry& e = Table()[model];
        e.rules = std::move(rules);
        e.notApplicable = notApplicable;
        ++e.given;
    }
    static std::map<const EditorModelRow*, Entry>& Table()
    {
        static std::map<const EditorModelRow*, Entry> table;
        return table;
    }
};

// A model's editor on the transmitter side, for a test whose parameter names the model: its row,
// or a struct whose `model` points at the row.
template <class Param>
class ModelEditorFixture : public EditorFixtureBase<TModelEditorFrm>, public ::testing::WithParamInterface<Param> {
protected:
    ModelEditorFixture() : EditorFixtureBase(Model().reset, Model().make) {}
    static const EditorModelRow& Model()
    {
        if constexpr (std::is_pointer_v<Param>)
            return *::testing::WithParamInterface<Param>::GetParam();
        else
            return *::testing::WithParamInterface<Param>::GetParam().model;
    }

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
    // The receiver's defaults with `cells` changed (words of a 93LC46, bytes of a 24LC04), unpacked.
    void LoadRx(const std::map<int, int>& cells)
    {
        form->TxRx_is_Change(false);
        for (const auto& [cell, value] : cells) {
            if (Model().rx93Image)
                (*Model().rx93Image)[size_t(cell)] = quint16(value);
            else
                (*Model().rx24Image)[size_t(cell)] = quint8(value);
        }
        form->UnpackSide(false);
    }
    // The receiver's image as bytes (a 93LC46's words in memory order).
    QByteArray RxBytes() const
    {
        if (Model().rx93Image)
            return QByteArray(reinterpret_cast<const char*>(Model().rx93Image->data()), int(sizeof(TEeprom93lc46)));
        return QByteArray(reinterpret_cast<const char*>(Model().rx24Image->data()), int(sizeof(TEeprom24lc04)));
    }
};

// The fixture of a suite over every model: the model's editor on the transmitter side, and the
// model's case of the suite (ThisCase()).
template <class Case>
class ModelEditorTest : public ModelEditorFixture<const EditorModelRow*> {
protected:
    void SetUp() override
    {
        const typename SuiteCase<Case>::Entry* entry = SuiteCase<Case>::Of(&Model());
        ASSERT_NE(entry, nullptr) << Model().Name() << " has no case of this suite: give it one in its test file "
                                  << "(a SuiteCase), or NotApplicable with the reason";
        ASSERT_EQ(entry->given, 1) << Model().Name() << " has " << entry->given << " cases of this suite";
        if (entry->notApplicable)
            GTEST_SKIP() << Model().Name() << ": not applicable: " << entry->notApplicable;
        m_case = &*entry->rules;
        ModelEditorFixture::SetUp();
    }
    const Case& ThisCase() const { return *m_case; }

private:
    const Case* m_case = nullptr;
};

// ---- Suites.

// With the wake bit and the rechargeable bit both set, the list shown once rechargeable is
// unchecked is the one packed (the 308 family's transmitters).
struct RechargeableCase {
    const EditorModelRow* model;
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

// The write lists of a side: the cells of the memory map in their order, and the bookkeeping of
// group ID, ID and ID-change counter (the board's old group ID and ID written back when they
// changed, the counter counting a new ID). Steps build one image's list one after the other.
struct ListStep {
    static constexpr int FromImage = -1;       // the image's own group ID or ID
    std::map<int, int> edits;                  // image cells changed first
    std::optional<int> lastGid, lastId, count; // LastGID, LastID, IDChangeCount set first
    std::map<int, int> listed;                 // list entry -> value
    std::optional<int> lastGidAfter, lastIdAfter, countAfter;
};
struct WriteListCase {
    const EditorModelRow* model;
    std::map<int, int> txLoaded;  // transmitter bytes unpacked into the form before the lists
    bool (*txList)(TModelEditorFrm*, TEeprom24lc04, TEp24DataList&);
    std::vector<int> txAddresses;
    std::vector<ListStep> tx;
    // The receiver image: the defaults with these cells unpacked into the form (none: the form
    // stays on the transmitter side), or zeros.
    std::optional<std::map<int, int>> rxLoaded;
    bool rxFromZeros;
    bool (*rx93List)(TModelEditorFrm*, TEeprom93lc46, TEp93DataList&);
    bool (*rx24List)(TModelEditorFrm*, TEeprom24lc04, TEp24DataList&);
    std::vector<int> rxAddresses;
    std::vector<ListStep> rx;
};
using WriteLists = ModelEditorTest<WriteListCase>;
// The transmitter's list: bytes 9, 10, 11, 13, 38, 39, 128-145 and 192-207.
std::vector<int> TxListAddresses();
// A 93LC46 receiver's list: words 4-9 and 40-47.
std::vector<int> Rx93ListAddresses();

// A transmitter saved as a parameter file (512 cells of two hex digits, on a fixed date) and loaded
// back from the other side's switch gives the same image, and so does a receiver, each whatever
// side the editor shows; files the editor refuses (another model or side, a cell value too large,
// a kind it cannot show) leave the image, the side and the form as they were, with no box; a
// missing file gives one box; a refused file opened through the editor's Open shows the model's
// refusal box.
struct ParamFileCase {
    struct Variant {
        const char* from; // replaced in the saved transmitter file; null: `to` is the whole file
        QByteArray to;
    };
    struct Receiver {
        std::map<int, int> cells; // receiver cells changed from the defaults
        QByteArray holds;         // the file holds this
        QByteArray end;           // and ends so (empty: not checked)
    };
    const EditorModelRow* model;
    std::map<int, int> tx;                           // transmitter bytes changed from the defaults
    void (*settings)(TModelEditorFrm&);              // then set in the form (may be null)
    QByteArray txStart;                              // the file begins so,
    std::vector<QByteArray> txHolds;                 // holds these,
    QByteArray txEnd;                                // and ends so (empty: not checked)
    void (*afterLoad)(TModelEditorFrm&);             // the model's checks of the loaded form (may be null)
    std::optional<Receiver> rx;                      // the receiver's file (a model with a receiver)
    std::vector<Variant> refused;                    // loading answers false
    std::vector<Variant> raising;                    // loading raises the "Error Message" error
    void (*afterRefused)(TModelEditorFrm&);          // the model's checks of the form (may be null)
    std::optional<Variant> opened;                   // opened through the editor's Open,
    QString (*openBox)();                            // which shows this box
};
class ParameterFile : public ModelEditorTest<ParamFileCase>, protected ParamFileFolder {
protected:
    void TearDown() override
    {
        SetClock({});
        ModelEditorTest::TearDown();
    }
};
