// The model rows of the tests that run over every model, and those tests, each instantiated once
// over the catalogue's rows; each model gives its own rules in its own test file.
#include "tests/editors/ModelEditorRows.h"

#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/ModelEditors.h"
#include "editors/common/TxFamilyEditorFrame.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/vanto_kovra_1700/Z1700CommFunit.h"
#include "editors/vanto_kovra_1700/ZKovra304CommFunit.h"
#include "editors/vanto_kovra_1700/ZKovra304Unit1.h"
#include "editors/vanto_kovra_1700/ZorlaVantoCommFunit.h"
#include "editors/vanto_kovra_1700/ZorlaVantoUnit1.h"
#include "editors/vanto_kovra_1700/Zorla1700Unit1.h"
#include "editors/zorla304_307/Z304CommFunit.h"
#include "editors/zorla304_307/Z307CommFunit.h"
#include "editors/zorla304_307/Zorla304Unit1.h"
#include "editors/zorla304_307/Zorla307Unit1.h"
#include "editors/zorla308_312/Z308CommFunit.h"
#include "editors/zorla308_312/Z312CommFunit.h"
#include "editors/zorla308_312/Zorla308Unit1.h"
#include "editors/zorla308_312/Zorla312Unit1.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <string>
#include <type_traits>

namespace {

// The receiver image of a catalogue row's chip: a 93LC46, a 24LC04, or none.
template <TModelRow R>
using RxImageOf = std::conditional_t<ModelCatalog[R].RxRom == 93, TEeprom93lc46*,
                                     std::conditional_t<ModelCatalog[R].RxRom == 24, TEeprom24lc04*, std::nullptr_t>>;

// A model's row: the catalogue's facts, the codec's reset and images, the editor window.
template <TModelRow R, class Form, Form** open>
constexpr EditorModelRow RowOf(void (*reset)(), TEeprom24lc04* tx, RxImageOf<R> rx)
{
    // The row keeps the catalogue entry by address and the reset function. It also holds a factory
    // that builds a fresh Form as a TModelEditorFrm, and a lambda that reads the Form* at open on
    // each call, so it reports whichever window is open at that moment. Both receiver slots start
    // as null.
    EditorModelRow row{&ModelCatalog[R], reset, [] { return std::unique_ptr<TModelEditorFrm>(std::make_unique<Form>()); },
                       [] { return static_cast<TModelEditorFrm*>(*open); }, tx, nullptr, nullptr};
    // The receiver slot is chosen at compile time from the catalogue's chip: a 93 row fills
    // rx93Image, a 24 row fills rx24Image, and a row with no receiver leaves both null because its
    // rx argument is then a nullptr_t.
    if constexpr (std::is_same_v<RxImageOf<R>, TEeprom93lc46*>)
        row.rx93Image = rx;
    else if constexpr (std::is_same_v<RxImageOf<R>, TEeprom24lc04*>)
        row.rx24Image = rx;
    return row;
}

// An edit that sets these bytes of a transmitter image.
std::function<void(TEeprom24lc04&)> SetBytes(std::map<int, int> bytes)
{
    // The map is moved into the lambda, so every call writes the same cells. Values are truncated
    // to quint8, so 0x155 would store 0x55.
    return [bytes = std::move(bytes)](TEeprom24lc04& i) {
        for (const auto& [cell, value] : bytes)
            i[size_t(cell)] = quint8(value);
    };
}
// The date the saved files carry.
QDateTime SaveDate() { return QDateTime(QDate(2024, 5, 17), QTime(9, 0)); }
} // namespace

// Each row is built at compile time, and its template arguments tie the catalogue row to its form
// type and to the global pointer that holds its open window.
constexpr EditorModelRow Zorla304Row =
    RowOf<RowZorla304, TZorla304Frm, &Zorla304Frm>(&ResetZ304CommFunit, &Zorla304TxRom, &Zorla304RxRom);
constexpr EditorModelRow Zorla307Row =
    RowOf<RowZorla307, TZorla307Frm, &Zorla307Frm>(&ResetZ307CommFunit, &Zorla307TxRom, &Zorla307RxRom);
constexpr EditorModelRow Zorla308Row =
    RowOf<RowZorla308, TZorla308Frm, &Zorla308Frm>(&ResetZ308CommFunit, &Zorla308TxRom, &Zorla308RxRom);
constexpr EditorModelRow Zorla312Row =
    RowOf<RowZorla312, TZorla312Frm, &Zorla312Frm>(&ResetZ312CommFunit, &Zorla312TxRom, &Zorla312RxRom);
constexpr EditorModelRow ZorlaVantoRow =
    RowOf<RowZorlaVanto, TZorlaVantoFrm, &ZorlaVantoFrm>(&ResetZorlaVantoCommFunit, &ZorlaVantoTxRom, &ZorlaVantoRxRom);
// These two models pass nullptr for the receiver image, which RxImageOf accepts only when their
// catalogue rows name neither a 24 nor a 93 chip.
constexpr EditorModelRow ZKovra304Row =
    RowOf<RowZKovra304, TZKovra304Frm, &ZKovra304Frm>(&ResetZKovra304CommFunit, &ZKovra304TxRom, nullptr);
constexpr EditorModelRow Zorla1700Row =
    RowOf<RowZorla1700, TZorla1700Frm, &Zorla1700Frm>(&ResetZorla1700CommFunit, &Zorla1700TxRom, nullptr);

const std::vector<const EditorModelRow*>& EditorModelRows()
{
    static constexpr const EditorModelRow* rows[] = {&Zorla304Row,   &Zorla307Row,  &Zorla308Row, &Zorla312Row,
                                                     &ZorlaVantoRow, &Zorla1700Row, &ZKovra304Row};
    // This check runs on the rows' catalogue Row numbers at compile time, so a model without
    // exactly one row stops the build rather than failing a test.
    static_assert(
        ModelRowCheck<FirstRowNotHeldOnce(rows, [](const EditorModelRow* r) { return r->facts->Row; })>::Passes,
        "an editor row for every model of the catalogue");
    // The sorted copy is built once, on the first call, and is ordered by catalogue Row so that
    // index k holds row k, which the next test relies on.
    static const std::vector<const EditorModelRow*> inOrder = [] {
        std::vector<const EditorModelRow*> v(std::begin(rows), std::end(rows));
        std::sort(v.begin(), v.end(), [](const auto* a, const auto* b) { return a->facts->Row < b->facts->Row; });
        return v;
    }();
    return inOrder;
}

TEST(EditorModelRows, OneForEveryRowOfTheCatalogue)
{
    // Together with the static_assert, this confirms that entry k points at catalogue entry k.
    ASSERT_EQ(EditorModelRows().size(), size_t(RowCount));
    for (int row = 0; row < RowCount; ++row)
        EXPECT_EQ(EditorModelRows()[size_t(row)]->facts, &ModelCatalog[size_t(row)]) << row;
}

// The board profile the table of editors gives a row is the one its editor reads and writes with.
TEST(EditorModelRows, BoardProfileIsTheEditors)
{
    RecordingPrompts prompts;
    FillDefaultMessages();
    for (const EditorModelRow* model : EditorModelRows()) {
        // Reset runs before make so the editor starts from the codec's reset state, and runs again
        // afterwards so the next model does not inherit this one's state.
        model->reset();
        const std::unique_ptr<TModelEditorFrm> form = model->make();
        // This compares addresses, so the profile from ModelBoardProfile must be the very object
        // the form uses, not an equal copy.
        EXPECT_EQ(ModelBoardProfile(model->facts->Row), &form->BoardProfile()) << model->Name();
        model->reset();
    }
}

// Each parameterized suite runs once per catalogue model, and ModelName names the instances.
INSTANTIATE_TEST_SUITE_P(AllModels, RechargeableList, EveryModel(), ModelName());
INSTANTIATE_TEST_SUITE_P(AllModels, MainWindowAdapter, EveryModel(), ModelName());
INSTANTIATE_TEST_SUITE_P(AllModels, WriteLists, EveryModel(), ModelName());
INSTANTIATE_TEST_SUITE_P(AllModels, ParameterFile, EveryModel(), ModelName());

TEST_P(RechargeableList, IsThePackedOne)
{
    auto* tx = dynamic_cast<TTxFamilyEditorFrm*>(form.get());
    // Only transmitter-family editors have the rechargeable controls, so a form of any other type
    // stops here.
    ASSERT_NE(tx, nullptr);
    const quint8 modelByte = Model().facts->ModelByte();
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        LoadTx([&](TEeprom24lc04& i) {
            // Byte 13 gets the model byte of the kind, and bytes 132, 133 and 142 are chosen so
            // the loaded form shows rechargeable checked and start-button wake unchecked, as the
            // asserts require.
            i[13] = TxMap::ModelByteOfKind(modelByte, kind);
            i[132] = 0x01;
            i[133] = 0x01 | 0x20;
            i[142] = 255;
        });
        ASSERT_TRUE(tx->Mode1_rechargeable_chk->isChecked());
        EXPECT_FALSE(tx->StartBtnWakup_Chk->isChecked());
        Focus(tx->Mode1_rechargeable_chk);
        // Unchecking rechargeable changes the list the shutdown box offers, and each item is then
        // packed and must read back as the same text.
        tx->Mode1_rechargeable_chk->setChecked(false);
        for (int index = 0; index < form->Mode1_Shutdown_Cbx->count(); ++index) {
            if (index == TTXMode1_ShutdownTimes::GetCustomIndex(kind))
                continue;  // "Custom" packs its time into bytes 0x90-0x91
            form->Mode1_Shutdown_Cbx->setCurrentIndex(index);
            const QString shown = form->Mode1_Shutdown_Cbx->currentText();
            const TEeprom24lc04 packed = PackedTx();
            // PackedTx gives the image the form would write. Bit 0 of byte 133 selects the wake
            // variant of the list, and byte 142 holds the code that GetIndexOfValue maps back to
            // an item index.
            const bool wake = (packed[133] & 0x01) != 0;
            QStringList items;
            TxMode1ShutdownTimes.GetItems(kind, wake, items);
            EXPECT_EQ(items.value(TTXMode1_ShutdownTimes::GetIndexOfValue(kind, wake, packed[142])), shown)
                << "item " << index << ", code " << int(packed[142]);
        }
    }
}

TEST_P(MainWindowAdapter, OpensTheModelsEditorAndShowsAFile)
{
    const AdapterCase& c = ThisCase();
    // The fixture's own form is freed first, because open() must then point at the adapter's
    // window and nothing else.
    form.reset();
    std::unique_ptr<IModelEditor> editor = MakeFrameEditor(c.model->facts->Row);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(static_cast<QDialog*>(c.model->open()), editor->Form());
    editor->TxRx_is_Change(c.tx);
    TZ3hIniFile file;
    for (const auto& [cell, value] : c.cells) {
        // A transmitter or a 24-chip receiver takes the cells as bytes in Buf24, while a 93
        // receiver takes them as 16-bit words in Buf93.
        if (c.tx || c.model->rx24Image)
            file.Buf24[size_t(cell)] = quint8(value);
        else
            file.Buf93[size_t(cell)] = quint16(value);
    }
    editor->LoadFileImage(c.tx, file);
    for (const auto& [name, text] : c.shown) {
        SCOPED_TRACE(name);
        // Controls are found by object name, and each must be a line edit or a combo box whose
        // shown text is compared.
        const QWidget* w = editor->Form()->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        if (const auto* edit = qobject_cast<const QLineEdit*>(w))
            EXPECT_EQ(edit->text(), text);
        else if (const auto* box = qobject_cast<const QComboBox*>(w))
            EXPECT_EQ(box->currentText(), text);
        else
            ADD_FAILURE() << "neither an edit nor a list";
    }
    if (c.whileOpen)
        c.whileOpen(*editor, prompts);
    // Freeing the adapter must clear the model's open-window pointer; afterFree then runs any
    // checks the case needs after the window is gone.
    editor.reset();
    EXPECT_EQ(c.model->open(), nullptr);
    if (c.afterFree)
        c.afterFree();
}

// The transmitter's list order is 9, 10, 11, 13, 38, 39, then 128 to 145 and 192 to 207, which is
// 40 addresses in all.
std::vector<int> TxListAddresses()
{
    std::vector<int> a = {9, 10, 11, 13, 38, 39};
    for (int k = 128; k <= 145; ++k)
        a.push_back(k);
    for (int k = 192; k <= 207; ++k)
        a.push_back(k);
    return a;
}

// The 93 receiver's list holds words 4 to 9 and 40 to 47, which is 14 addresses.
std::vector<int> Rx93ListAddresses() { return {4, 5, 6, 7, 8, 9, 40, 41, 42, 43, 44, 45, 46, 47}; }

namespace {

// Builds the list of `image` after each step and checks it.
template <class Image, class List>
void ExpectListSteps(Image image, const std::function<bool(const Image&, List&)>& build,
                     const std::vector<int>& addresses, const std::vector<ListStep>& steps)
{
    // Because image is taken by value, a step's edits carry into the later steps but never reach
    // the caller's image.
    for (size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        const ListStep& step = steps[k];
        for (const auto& [cell, value] : step.edits)
            image[size_t(cell)] = std::remove_reference_t<decltype(image[0])>(value);
        // FromImage is resolved only for 24-chip images, where it becomes the byte at the cell:
        // 136 for LastGID and 137 for LastID. For a 93 image the value is used as given.
        auto own = [&](int v, int cell) {
            if constexpr (std::is_same_v<Image, TEeprom24lc04>)
                return v == ListStep::FromImage ? int(image[size_t(cell)]) : v;
            else
                return v;
        };
        // Each bookkeeping global is set only when the step supplies a value; otherwise it keeps
        // whatever the previous step or build left.
        if (step.lastGid)
            LastGID = quint8(own(*step.lastGid, 136));
        if (step.lastId)
            LastID = quint8(own(*step.lastId, 137));
        if (step.count)
            IDChangeCount = quint16(*step.count);
        List list;
        ASSERT_TRUE(build(image, list));
        std::vector<int> listed;
        for (const auto& c : list.Datas)
            listed.push_back(c.ep_adr);
        // The list must hold exactly these addresses in this order, whatever the step changed.
        EXPECT_EQ(listed, addresses);
        for (const auto& [entry, value] : step.listed) {
            ASSERT_LT(entry, list.GetCount());
            EXPECT_EQ(list.Datas[size_t(entry)].ep_dat, value) << "entry " << entry;
        }
        // Using value_or with the current value makes a step with no expected value pass that
        // check trivially.
        EXPECT_EQ(LastGID, step.lastGidAfter.value_or(LastGID));
        EXPECT_EQ(LastID, step.lastIdAfter.value_or(LastID));
        EXPECT_EQ(IDChangeCount, step.countAfter.value_or(IDChangeCount));
    }
}

} // namespace

TEST_P(WriteLists, HoldTheMapsCellsAndTheBookkeeping)
{
    const WriteListCase& c = ThisCase();
    TModelEditorFrm* f = form.get();
    LoadTx(SetBytes(c.txLoaded));
    // The loaded image is copied because the lists are built from the copy, and the editor's own
    // image must not change.
    const TEeprom24lc04 loaded = *Model().txImage;
    ExpectListSteps<TEeprom24lc04, TEp24DataList>(
        loaded, [&](const TEeprom24lc04& i, TEp24DataList& l) { return c.txList(f, i, l); }, c.txAddresses, c.tx);
    EXPECT_EQ(*Model().txImage, loaded);  // the image keeps its old values

    if (c.rxLoaded)
        LoadRx(*c.rxLoaded);
    if (c.rx93List) {
        // rxFromZeros starts the receiver steps from an all-zero image rather than from the
        // editor's image.
        const TEeprom93lc46 image = c.rxFromZeros ? TEeprom93lc46{} : *Model().rx93Image;
        ExpectListSteps<TEeprom93lc46, TEp93DataList>(
            image, [&](const TEeprom93lc46& i, TEp93DataList& l) { return c.rx93List(f, i, l); }, c.rxAddresses, c.rx);
    } else if (c.rx24List) {
        const TEeprom24lc04 image = c.rxFromZeros ? TEeprom24lc04{} : *Model().rx24Image;
        ExpectListSteps<TEeprom24lc04, TEp24DataList>(
            image, [&](const TEeprom24lc04& i, TEp24DataList& l) { return c.rx24List(f, i, l); }, c.rxAddresses, c.rx);
    }
}

TEST_P(ParameterFile, SavedLoadedAndRefused)
{
    const ParamFileCase& c = ThisCase();
    // The clock is pinned to SaveDate so the saved file carries the same date on every run.
    SetClock(&SaveDate);
    LoadTx(SetBytes(c.tx));
    if (c.settings)
        c.settings(*form);
    // PackSide(true) moves the form's fields into the transmitter image before saving, so the file
    // and saved hold the same bytes.
    form->PackSide(true);
    const TEeprom24lc04 saved = *Model().txImage;
    QString error;
    ASSERT_TRUE(form->SaveRomFile(Path("tx.ini"), &error)) << error.toStdString();
    const QByteArray text = Read(Path("tx.ini"));
    EXPECT_TRUE(text.startsWith(c.txStart)) << text.left(200).toStdString();
    for (const QByteArray& part : c.txHolds)
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    EXPECT_TRUE(c.txEnd.isEmpty() || text.endsWith(c.txEnd));
    // The file must contain exactly 512 lines made of 0x, three uppercase hex digits, an equals
    // sign and two hex digits, each enclosed by CRLFs.
    EXPECT_EQ(QString::fromLatin1(text).count(QRegularExpression("\\r\\n0x[0-9A-F]{3}=[0-9A-F]{2}(?=\\r\\n)")), 512);

    // The receiver: saved, then each file loaded from the other side.
    ASSERT_EQ(c.rx.has_value(), Model().facts->HasReceiver());
    if (c.rx) {
        LoadRx(c.rx->cells);
        const QByteArray rx = RxBytes();
        ASSERT_TRUE(form->SaveRomFile(Path("rx.ini"), &error)) << error.toStdString();
        const QByteArray rxText = Read(Path("rx.ini"));
        EXPECT_TRUE(rxText.contains(c.rx->holds)) << rxText.left(200).toStdString();
        EXPECT_TRUE(c.rx->end.isEmpty() || rxText.endsWith(c.rx->end));
        // Loading each file switches the side: tx.ini sets the transmitter flag and restores
        // saved, while rx.ini clears the flag and restores the receiver bytes.
        ASSERT_TRUE(form->LoadRomFile(Path("tx.ini")));
        EXPECT_TRUE(form->IsTxFlag());
        EXPECT_EQ(*Model().txImage, saved);
        ASSERT_TRUE(form->LoadRomFile(Path("rx.ini")));
        EXPECT_FALSE(form->IsTxFlag());
        EXPECT_EQ(RxBytes(), rx);
    }

    // With the side switched to the receiver and panel 2 emptied, loading tx.ini must switch back
    // and put MsgText[99] in panel 2.
    form->TxRx_is_Change(false);
    form->StatusBar1->SetPanelText(2, QString());
    ASSERT_TRUE(form->LoadRomFile(Path("tx.ini")));
    EXPECT_TRUE(form->IsTxFlag());
    EXPECT_EQ(*Model().txImage, saved);
    EXPECT_EQ(form->StatusBar1->PanelText(2), MsgText[99]);
    if (c.afterLoad)
        c.afterLoad(*form);

    // Refused files change nothing.
    auto write = [&](const ParamFileCase::Variant& v, int k) {
        const QString name = QString("variant%1.ini").arg(k);
        Write(Path(qPrintable(name)), v.from ? QByteArray(text).replace(v.from, v.to) : v.to);
        return Path(qPrintable(name));
    };
    (*Model().txImage)[5] = 0x55;
    const TEeprom24lc04 before = *Model().txImage;
    const QString gid = form->GID_Combo1->text();
    prompts.Clear();
    int k = 0;
    for (const ParamFileCase::Variant& v : c.refused)
        EXPECT_FALSE(form->LoadRomFile(write(v, ++k)))
            << (v.from ? v.from : v.to.constData()) << " -> " << v.to.constData();
    // Raising variants throw ErrorMessage instead of returning false, and both kinds must leave
    // the image, the side, the GID text and the prompts untouched.
    for (const ParamFileCase::Variant& v : c.raising)
        EXPECT_THROW(form->LoadRomFile(write(v, ++k)), ErrorMessage)
            << (v.from ? v.from : v.to.constData()) << " -> " << v.to.constData();
    EXPECT_EQ(*Model().txImage, before);
    EXPECT_TRUE(form->IsTxFlag());
    EXPECT_EQ(form->GID_Combo1->text(), gid);
    EXPECT_EQ(prompts.log.size(), 0u) << AllPrompts().toStdString();
    if (c.afterRefused)
        c.afterRefused(*form);

    // A missing file returns false and shows exactly one message box that quotes the path.
    EXPECT_FALSE(form->LoadRomFile(Path("none.ini")));
    EXPECT_EQ(prompts.Texts(), QStringList{"MessageBox||This \"" + Path("none.ini") + "\" not exist!! "});

    // Through the editor's Open: the model's refusal box, nothing changed.
    if (c.opened) {
        // The file dialog's answer is queued before Open1Click, which then loads that variant and
        // must show the model's own box text.
        prompts.AnswerFile(write(*c.opened, ++k));
        form->Open1Click();
        ASSERT_NE(prompts.Last(PromptKind::MessageBox), nullptr);
        EXPECT_EQ(prompts.Last(PromptKind::MessageBox)->text, c.openBox());
        EXPECT_EQ(*Model().txImage, before);
        EXPECT_TRUE(form->IsTxFlag());
    }
}
