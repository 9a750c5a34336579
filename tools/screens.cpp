// Screens of every model editor for a look by eye: zorla_screens [folder] writes
// <model>_tx.png, <model>_tx_record.png (the record-area page) and, for models with a receiver,
// <model>_rx.png, plus the Vanto pushbutton-code dialog, into the folder (default ./screens).
// Not a test: nothing is compared. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "device/lang/LangDefaultMsgUnit1.h"
#include "editors/common/ModelEditorFrame.h"
#include "editors/vanto_kovra_1700/VantoKeySetUnit.h"
#include "editors/vanto_kovra_1700/Z1700CommFunit.h"
#include "editors/vanto_kovra_1700/ZKovra304CommFunit.h"
#include "editors/vanto_kovra_1700/ZKovra304Unit1.h"
#include "editors/vanto_kovra_1700/Zorla1700Unit1.h"
#include "editors/vanto_kovra_1700/ZorlaVantoCommFunit.h"
#include "editors/vanto_kovra_1700/ZorlaVantoUnit1.h"
#include "editors/zorla304_307/Z304CommFunit.h"
#include "editors/zorla304_307/Z307CommFunit.h"
#include "editors/zorla304_307/Zorla304Unit1.h"
#include "editors/zorla304_307/Zorla307Unit1.h"
#include "editors/zorla308_312/Z308CommFunit.h"
#include "editors/zorla308_312/Z312CommFunit.h"
#include "editors/zorla308_312/Zorla308Unit1.h"
#include "editors/zorla308_312/Zorla312Unit1.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct TScreenModel {
    const char* name;
    std::function<std::unique_ptr<TModelEditorFrm>()> make;
    // Each model names its own transmitter image, which is shared beyond this tool. Shoot writes
    // txCells into it and leaves those values in place after the form closes.
    TEeprom24lc04& txImage;
    std::vector<std::pair<int, std::uint8_t>> txCells; // set on the transmitter defaults
    bool hasReceiver;
    // QSize() is empty, so Shoot leaves the form at the size it sets for itself.
    QSize size;                                        // empty: the form's own
    std::function<void(TModelEditorFrm&)> adjust = {};
};

template <class Form>
std::function<std::unique_ptr<TModelEditorFrm>()> Maker()
{
    // Each call of the returned factory builds a new form, so Shoot gets a fresh editor for each
    // model.
    return [] { return std::make_unique<Form>(); };
}

bool Save(QWidget& w, const QString& file)
{
    // Pending layout and paint events are run first, so the grab shows the page just switched to
    // rather than the previous one.
    QApplication::processEvents();
    const bool ok = w.grab().save(file);
    // A failed save is only reported and returned; the caller goes on with the other screens.
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

bool Shoot(const TScreenModel& m, const QString& folder)
{
    std::unique_ptr<TModelEditorFrm> form = m.make();
    // The cells are written after switching to the transmitter side and before UnpackSide, so the
    // editor shows the transmitter defaults with these cells changed.
    form->TxRx_is_Change(true);
    for (const auto& [cell, value] : m.txCells)
        m.txImage[cell] = value;
    form->UnpackSide(true);
    if (m.adjust)
        m.adjust(*form);
    if (!m.size.isEmpty())
        form->resize(m.size);
    form->show();
    const QString base = folder + QStringLiteral("/") + QString::fromLatin1(m.name);
    bool ok = Save(*form, base + QStringLiteral("_tx.png"));
    // Next_Button1Click moves to the record page. Pre_Button1Click then goes back to the first
    // page before the receiver side is shown.
    form->Next_Button1Click();
    // Save is placed before && so it runs even when an earlier save failed; written as ok &&
    // Save(...), short-circuiting would skip it.
    ok = Save(*form, base + QStringLiteral("_tx_record.png")) && ok;
    form->Pre_Button1Click();
    if (m.hasReceiver) {
        form->TxRx_is_Change(false);
        ok = Save(*form, base + QStringLiteral("_rx.png")) && ok;
    }
    form->CloseWithoutQuestion();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen is forced only when the variable is unset, so a run with QT_QPA_PLATFORM=xcb shows
    // real windows.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // For example, zorla_screens out writes into ./out; with no argument the folder is screens
    // under the working directory.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    // mkpath also returns true when the folder already exists, so reruns overwrite the old images.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    // FillDefaultMessages runs before any form is built.
    FillDefaultMessages();

    // Each adjust lambda casts to the form type that the same entry's Maker builds; the cast is
    // valid only while the two match.
    const std::vector<TScreenModel> models = {
        {"zorla304", Maker<TZorla304Frm>(), Zorla304TxRom, {{133, 0x02}, {144, 0x00}, {145, 0x3A}}, true,
         QSize(1000, 680)},
        {"zorla307", Maker<TZorla307Frm>(), Zorla307TxRom, {{129, 2}, {130, 0x12}, {131, 0x30}}, true,
         QSize(1000, 720)},
        {"zorla308", Maker<TZorla308Frm>(), Zorla308TxRom,
         {{240, 0x04}, {241, 0x28}, {129, 2}, {130, 0x12}, {131, 0x30}}, true, QSize(1100, 760),
         [](TModelEditorFrm& f) { static_cast<TZorla308Frm&>(f).SafeBtnWake_M0_Chk->setChecked(true); }},
        {"zorla312", Maker<TZorla312Frm>(), Zorla312TxRom, {}, true, QSize(1100, 760),
         [](TModelEditorFrm& f) { static_cast<TZorla312Frm&>(f).MSSI_Chk->setChecked(true); }},
        {"vanto", Maker<TZorlaVantoFrm>(), ZorlaVantoTxRom, {{132, 0x01}, {129, 2}, {130, 0x13}, {131, 0x20}}, true,
         QSize(1100, 760)},
        {"kovra304", Maker<TZKovra304Frm>(), ZKovra304TxRom,
         {{133, 0x02}, {142, 2}, {145, 58}, {136, 0x12}, {137, 0x03}}, false, QSize()},
        {"zorla1700", Maker<TZorla1700Frm>(), Zorla1700TxRom,
         {{1, 0x10}, {2, 0x00}, {3, 0x42}, {4, 0x10}, {5, 0x29}, {6, 0x20}, {7, 0x21}, {0x80, 2}, {0x84, 0x80},
          {0x85, 0x13}, {0x89, 0x25}, {0x8C, 7}, {192, 'C'}, {193, '7'}, {240, 1}, {241, 2}},
         false, QSize()},
    };
    // Every model is shot even after a failure; the exit code is 1 if any image failed to save.
    bool ok = true;
    for (const TScreenModel& m : models)
        ok = Shoot(m, folder) && ok;

    TVantoKeySetFrm dialog;
    dialog.KeyBtnMedt->setText(QStringLiteral("150437"));
    const int digits[] = {1, 5, 0, 4, 3, 7};
    // Slot n gets the nth digit of the code text; for example, n = 1 gets digits[0] = 1, and n = 6
    // gets 7.
    for (int n = 1; n <= 6; ++n)
        dialog.BtnImgSet(n, digits[n - 1]);
    ok = Save(dialog, folder + QStringLiteral("/vanto_keyset.png")) && ok;
    // The keyset dialog's result is folded into ok as well, so a failed dialog image also gives
    // exit code 1.
    return ok ? 0 : 1;
}
