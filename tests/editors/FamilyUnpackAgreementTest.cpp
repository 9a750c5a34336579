// The 307, 308 and 312 unpack one transmitter image alike where their rules are shared: the same
// option bytes give the same start method, interlock, mode-1 list, pushbutton wake, rechargeable
// mode, mode-0 safety wake and custom times, and the same reports.
#include "tests/editors/ModelEditorRows.h"

#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "editors/common/TxFamilyEditorFrame.h"
#include "editors/common/TxMemoryMap.h"

#include <QSpinBox>

namespace {

// What the shared rules show.
struct TSharedView {
    // Keeps every item text of the mode-1 list, not just its count. A model whose list holds other
    // entries therefore fails the comparison even if its index agrees.
    QStringList mode1Items;
    int mode1Index;
    TColor mode1Colour;
    // The two "Shown" flags need the box to be both visible within the form and enabled. A box
    // that is shown but greyed therefore counts as not shown.
    bool wake, rechargeable, wakeShown, rechargeableShown;
    int start, interlock;
    bool straight, pos, pssr, ems;
    bool safetyWake, safetyWakeEnabled, safetyPanelShown;
    int mode0Index;
    QString mode0Time, mode1Time;
    // These two bytes are read back from the image after the unpack, so any repair the unpack
    // writes into bytes 132 and 133 is part of the comparison.
    quint8 optionA, optionB;
    // Holds the prompts recorded during this one unpack, in order, so the reports must match as
    // well as the widgets.
    QStringList prompts;

    // The defaulted equality compares every field, which makes the 307 and 312 agree with the 308
    // on everything collected above.
    bool operator==(const TSharedView&) const = default;
};

// GoogleTest uses this to print a view when an EXPECT_EQ fails. Each pair of booleans prints as
// two joined digits, so a checked but hidden wake box prints as "wake 10".
void PrintTo(const TSharedView& v, std::ostream* os)
{
    *os << "list " << v.mode1Items.join(',').toStdString() << " [" << v.mode1Index << "] colour " << v.mode1Colour
        << ", wake " << v.wake << v.wakeShown << ", rechargeable " << v.rechargeable << v.rechargeableShown << ", start "
        << v.start << ", interlock " << v.interlock << ", straight/POS/PSSR/EMS " << v.straight << v.pos << v.pssr
        << v.ems << ", safety wake " << v.safetyWake << v.safetyWakeEnabled << v.safetyPanelShown << " ["
        << v.mode0Index << "] " << v.mode0Time.toStdString() << ", mode-1 time " << v.mode1Time.toStdString()
        << ", bytes 132/133 " << int(v.optionA) << "/" << int(v.optionB) << ", prompts "
        << v.prompts.join(" | ").toStdString();
}

// Joins the spin box values without zero padding. One minute therefore prints as "0:1:0", the form
// the cases expect.
QString Hms(const QSpinBox* h, const QSpinBox* m, const QSpinBox* s)
{
    return QStringLiteral("%1:%2:%3").arg(h->value()).arg(m->value()).arg(s->value());
}

// Describes one unpack case. `kind` chooses the EEPROM ID byte through ModelByteOfKind, `firmware`
// becomes TxFirmwareVersion, and `bytes` overwrite single image cells. Cells that are not listed
// keep whatever the model's image holds.
struct TOptionCase {
    const char* name;
    int kind;
    quint16 firmware;
    std::map<int, int> bytes; // 132, 133, 140, 142, 144, 145
    // Runs only on the 308's view, because the other models are then required to equal that view.
    std::function<void(const TSharedView&)> check; // what the case is about, as the 308 shows it
};

class FamilyUnpack : public ::testing::Test {
protected:
    // The 308 comes first; the test uses it as the reference the other two models are held to.
    const std::vector<const EditorModelRow*> models = {&Zorla308Row, &Zorla307Row, &Zorla312Row};
    RecordingPrompts prompts;

    void SetUp() override
    {
        FillDefaultMessages();
        Reset();
    }
    void TearDown() override { Reset(); }
    // Resets each model row, the shared device values and the group-ID bookkeeping. SetUp and
    // TearDown both call it, so no test starts from a previous test's state.
    void Reset()
    {
        for (const EditorModelRow* m : models)
            m->reset();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
    }

    // The model's transmitter defaults with the case's kind and bytes, unpacked on a new form.
    TSharedView Unpack(const EditorModelRow& m, const TOptionCase& c)
    {
        // `made` owns the form, which is destroyed when Unpack returns; only copied values leave
        // this function.
        const std::unique_ptr<TModelEditorFrm> made = m.make();
        // A reference dynamic_cast throws std::bad_cast if a model's form is not a family frame,
        // so a row with the wrong form type fails loudly.
        auto& f = dynamic_cast<TTxFamilyEditorFrm&>(*made);
        // Puts the form on its transmitter side before the image is patched and unpacked, so that
        // every model is read under the same conditions.
        f.TxRx_is_Change(true);
        TEeprom24lc04& img = *m.txImage;
        // Builds the low ID byte from the image's own high byte and the case's kind. The same kind
        // number thus yields each model's ID for that kind.
        img[TxMap::EEIDLow] = TxMap::ModelByteOfKind(img[TxMap::EEIDHigh], c.kind);
        for (const auto& [address, value] : c.bytes)
            img[size_t(address)] = quint8(value);
        // Sets the firmware version the unpack sees. The "no transmitter read" case uses 0, and
        // the 04.10 case uses 0x0410 to turn the mode-0 safety wake off.
        TxFirmwareVersion = c.firmware;
        // Clears earlier prompts so that `v.prompts` holds only what UnpackSide reports.
        prompts.Clear();
        f.UnpackSide(true);
        TSharedView v{};
        for (int i = 0; i < f.Mode1_Shutdown_Cbx->count(); ++i)
            v.mode1Items << f.Mode1_Shutdown_Cbx->itemText(i);
        v.mode1Index = f.Mode1_Shutdown_Cbx->currentIndex();
        v.mode1Colour = f.Mode1_Shutdown_Cbx->BoxColor();
        v.wake = f.StartBtnWakup_Chk->isChecked();
        v.rechargeable = f.Mode1_rechargeable_chk->isChecked();
        // isVisibleTo(&f) asks whether the box would be visible if the form were shown. The form
        // is never shown here, so isVisible() would always be false.
        v.wakeShown = f.StartBtnWakup_Chk->isVisibleTo(&f) && f.StartBtnWakup_Chk->isEnabled();
        v.rechargeableShown = f.Mode1_rechargeable_chk->isVisibleTo(&f) && f.Mode1_rechargeable_chk->isEnabled();
        v.start = f.Get_Start_Activate_method();
        v.interlock = f.BtnInterlock_Cbx->currentIndex();
        v.straight = f.Straight_cbx->isChecked();
        v.pos = f.POS_Check->isChecked();
        v.pssr = f.PSSR_check->isChecked();
        v.ems = f.EMS_Check->isChecked();
        v.safetyWake = f.SafeBtnWake_M0_Chk->isChecked();
        v.safetyWakeEnabled = f.SafeBtnWake_M0_Chk->isEnabled();
        v.safetyPanelShown = f.Pnl_M0_Safety->isVisibleTo(&f);
        v.mode0Index = f.Mode0_Shutdown_Cbx->currentIndex();
        v.mode0Time = Hms(f.Hour_M0_Edt, f.Minute_M0_Edt, f.Second_M0_Edt);
        v.mode1Time = Hms(f.Hour_M1_Edt, f.Minute_M1_Edt, f.Second_M1_Edt);
        v.optionA = img[TxMap::OptionA];
        v.optionB = img[TxMap::OptionB];
        v.prompts = prompts.Texts();
        return v;
    }
};

} // namespace

TEST_F(FamilyUnpack, TheModelsShowTheSharedOptionsAlike)
{
    using T = TTXMode1_ShutdownTimes;
    // Worked example for the POS/EMS case: 132 = 0x01|0x04|0x10 = 0x15, and the check expects 0x01
    // back. The unpack clears 0x04 and 0x10 in the image and makes two reports.
    const std::vector<TOptionCase> cases = {
        {"kind 0, mode 0, safety wake of 20 s", 0, 0x0430, {{132, 0x00}, {133, 0x01}, {144, 0x00}, {145, 0x12}},
         [](const TSharedView& v) {
             EXPECT_TRUE(v.safetyWake);
             EXPECT_EQ(v.mode0Index, 3);
         }},
        {"kind 0, mode 0, custom safety wake 0:01:00, no transmitter read", 0, 0, {{133, 0x01}, {144, 0x00}, {145, 0x3A}},
         [](const TSharedView& v) {
             EXPECT_EQ(v.mode0Index, 6);
             EXPECT_EQ(v.mode0Time, "0:1:0");
         }},
        {"kind 0, mode 0, safety wake on firmware 04.10", 0, 0x0410, {{133, 0x01}, {145, 0x12}},
         [](const TSharedView& v) {
             EXPECT_FALSE(v.safetyWake);
             EXPECT_FALSE(v.safetyPanelShown);
         }},
        {"kind 0, mode 1, start pushbutton, straight, all PBs interlocked", 0, 0x0430,
         {{132, 0x01 | 0x02 | 0x20 | 0x40}, {133, 0x01}, {142, T::GetValueOfIndex(0, false, 3)}},
         [](const TSharedView& v) {
             EXPECT_EQ(v.start, 2);
             EXPECT_EQ(v.interlock, 2);
             EXPECT_FALSE(v.safetyWake);
             EXPECT_EQ(v.mode1Index, 3);
         }},
        {"kind 0, PBs 1~6 one at a time", 0, 0x0430, {{132, 0x00}, {133, 0x08}},
         [](const TSharedView& v) { EXPECT_EQ(v.interlock, 3); }},
        {"kind 0, mode 1, a time code no list holds", 0, 0x0430, {{132, 0x01}, {142, 0x77}},
         [](const TSharedView& v) {
             // 0x77 is no entry of kind 0's mode-1 list, so the list has no selection and is
             // coloured maroon.
             EXPECT_EQ(v.mode1Index, -1);
             EXPECT_EQ(v.mode1Colour, clMaroon);
         }},
        {"kind 1 with the pushbutton wake and its list", 1, 0x0430, {{132, 0x01}, {133, 0x01}, {142, 2}},
         [](const TSharedView& v) {
             EXPECT_TRUE(v.wake);
             EXPECT_FALSE(v.rechargeableShown);
             EXPECT_NE(v.mode1Index, -1);
         }},
        {"kind 1 rechargeable, no shutdown", 1, 0x0430, {{132, 0x01}, {133, 0x20}, {142, 255}},
         [](const TSharedView& v) {
             EXPECT_TRUE(v.rechargeable);
             EXPECT_FALSE(v.wakeShown);
             // Byte 142 = 255 is expected to select kind 1's "no shutdown" entry.
             EXPECT_EQ(v.mode1Index, T::GetNoShutdownIndex(1));
         }},
        {"kind 1, wake and rechargeable both set: rechargeable wins", 1, 0x0430, {{132, 0x01}, {133, 0x21}, {142, 255}},
         [](const TSharedView& v) {
             // 0x21 sets both the wake bit 0x01 and the rechargeable bit 0x20, as the cases above
             // use them singly; only rechargeable stays checked.
             EXPECT_TRUE(v.rechargeable);
             EXPECT_FALSE(v.wake);
         }},
        {"kind 1, custom mode-1 time 0:02:00", 1, 0x0430, {{132, 0x01}, {133, 0x02}, {142, 2}, {144, 0x00}, {145, 0x76}},
         [](const TSharedView& v) {
             EXPECT_EQ(v.mode1Index, T::GetCustomIndex(1));
             EXPECT_EQ(v.mode1Time, "0:2:0");
         }},
        {"kind 1 with POS and EMS set: reported and cleared", 1, 0x0430, {{132, 0x01 | 0x04 | 0x10}},
         [](const TSharedView& v) {
             EXPECT_EQ(v.optionA, 0x01);
             EXPECT_EQ(v.prompts.size(), 2);
         }},
        {"kind 2 with the pushbutton wake", 2, 0x0430, {{132, 0x01}, {133, 0x01}, {140, 1}, {142, 2}},
         [](const TSharedView& v) {
             EXPECT_TRUE(v.wake);
             // Kind 2's list ends with its custom entry, so its length is the custom index plus
             // one.
             EXPECT_EQ(v.mode1Items.size(), T::GetCustomIndex(2) + 1);
         }},
    };
    for (const TOptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The 308 is unpacked and checked first. Each other model is then unpacked into a fresh
        // form from the same case and compared with it as a whole.
        const TSharedView z308 = Unpack(Zorla308Row, c);
        c.check(z308);
        for (const EditorModelRow* m : {&Zorla307Row, &Zorla312Row}) {
            SCOPED_TRACE(m->Name());
            // A mismatch prints both views through PrintTo under the case and model traces.
            EXPECT_EQ(Unpack(*m, c), z308);
        }
    }
}

// Where the models differ, the difference is the one their rules give.
TEST_F(FamilyUnpack, TheModelsDifferWhereTheirRulesDo)
{
    // Rechargeable with a time other than "no shutdown": the 307 and 308 set the rechargeable box
    // after the mode-1 list, whose handler then selects "no shutdown"; the 312 sets the box first
    // and the list shows the image's time.
    const TOptionCase rechargeable{"", 1, 0x0430, {{132, 0x01}, {133, 0x20}, {142, 0}}, nullptr};
    // Byte 142 = 0 is a real time, not "no shutdown". The models agree only if the rechargeable
    // box's handler does not overwrite the list.
    const int noShutdown = TTXMode1_ShutdownTimes::GetNoShutdownIndex(1);
    EXPECT_EQ(Unpack(Zorla308Row, rechargeable).mode1Index, noShutdown);
    EXPECT_EQ(Unpack(Zorla307Row, rechargeable).mode1Index, noShutdown);
    // The 312 keeps the image's time: the index of value 0 in kind 1's list.
    EXPECT_EQ(Unpack(Zorla312Row, rechargeable).mode1Index, TTXMode1_ShutdownTimes::GetIndexOfValue(1, false, 0));

    // An EN13849 image with the mode bit clear: the 307 and 308 report it and show mode 1; the 312
    // refuses the image before anything changes.
    const TOptionCase mode0{"", 1, 0x0430, {{132, 0x00}}, nullptr};
    for (const EditorModelRow* m : {&Zorla308Row, &Zorla307Row}) {
        SCOPED_TRACE(m->Name());
        EXPECT_EQ(Unpack(*m, mode0).prompts, QStringList{"TimedDialog|EN13849|Error Message: EN13849  mode = 0 "});
    }
    // The 312 raises ErrorMessage instead of reporting, so Unpack never returns a view for it.
    EXPECT_THROW(Unpack(Zorla312Row, mode0), ErrorMessage);
}
