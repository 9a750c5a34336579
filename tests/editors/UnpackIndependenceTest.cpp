// Every editor's unpack sets what it shows from the image alone: unpacking an image on a form that
// showed another one packs exactly as unpacking it on a fresh form (or fails the same way), on both
// sides.
#include "common/RecordingPrompts.h"
#include "device/board/ModelCatalog.h"
#include "device/link/ApiUSB.h"
#include "device/text/CommOptionUnit.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/vanto_kovra_1700/Z1700MemoryMap.h"
#include "editors/vanto_kovra_1700/Z1700CommFunit.h"
#include "editors/vanto_kovra_1700/ZKovra304CommFunit.h"
#include "editors/vanto_kovra_1700/ZorlaVantoCommFunit.h"
#include "editors/zorla304_307/Z304CommFunit.h"
#include "editors/zorla304_307/Z307CommFunit.h"
#include "editors/zorla308_312/Z308CommFunit.h"
#include "editors/zorla308_312/Z312CommFunit.h"
#include "tests/editors/RandomImages.h"

#include <gtest/gtest.h>
#include <functional>
#include <random>
#include <vector>

namespace {

using namespace RandomImages;

// The differing bytes of two packs ("address: fresh -> used"), or both texts.
QString Difference(const QString& fresh, const QString& used, int digits)
{
    if (fresh.startsWith(QLatin1String("error")) || used.startsWith(QLatin1String("error")))
        return fresh.left(80) + QStringLiteral(" / ") + used.left(80);
    QString out;
    for (int a = 0; a + digits - 1 < fresh.size(); a += digits)
        if (fresh.mid(a, digits) != used.mid(a, digits))
            out += QStringLiteral("%1: %2 -> %3  ").arg(a / digits).arg(fresh.mid(a, digits), used.mid(a, digits));
    return out;
}

// The pack of `image` unpacked on `form`'s side `tx`: the packed image, or the text of what stopped it.
template <class Image>
QString PackAfterUnpack(TModelEditorFrm& form, bool tx, Image& globalImage, const Image& image, bool* unpacked)
{
    globalImage = image;
    try {
        form.UnpackSide(tx);
    } catch (const std::exception&) {
        *unpacked = false;
        return {};
    }
    *unpacked = true;
    try {
        form.PackSide(tx);
    } catch (const std::exception& e) {
        return QStringLiteral("error: ") + QString::fromUtf8(e.what());
    }
    return Hex(globalImage);
}

// Unpacks `before` then `shown` on one form, and `shown` on fresh forms; the packs agree. Returns
// how many images were compared.
template <class Image>
int CompareWithFreshForms(const ModelCase& m, bool tx, const std::function<Image*(TModelEditorFrm&)>& imageOf,
                          const std::function<Image()>& random)
{
    const std::unique_ptr<IModelEditor> used = MakeFrameEditor(m.model.Row);
    TModelEditorFrm& form = *static_cast<TFrameEditorAdapter*>(used.get())->Editor();
    form.TxRx_is_Change(tx);
    Image& image = *imageOf(form);
    int compared = 0;
    for (int i = 0; i < 60; ++i) {
        const Image before = random();
        const Image shown = random();
        const std::unique_ptr<IModelEditor> fresh = MakeFrameEditor(m.model.Row);
        TModelEditorFrm& freshForm = *static_cast<TFrameEditorAdapter*>(fresh.get())->Editor();
        freshForm.TxRx_is_Change(tx);
        bool unpacked = false;
        const QString expected = PackAfterUnpack(freshForm, tx, image, shown, &unpacked);
        if (!unpacked)
            continue;
        bool ignored = false;
        PackAfterUnpack(form, tx, image, before, &ignored);
        const QString actual = PackAfterUnpack(form, tx, image, shown, &unpacked);
        EXPECT_TRUE(unpacked);
        if (actual != expected)
            ADD_FAILURE() << "image " << i << ": " << Difference(expected, actual, sizeof(image[0]) * 2).toStdString();
        ++compared;
    }
    return compared;
}

// Every receiver of chip `rom`, in the catalogue's order.
template <class Image>
void CompareReceivers(int rom, Image* (TModelEditorFrm::*imageOf)(), const std::function<Image()>& random)
{
    for (const TModelFacts& model : ModelCatalog) {
        if (model.RxRom != rom)
            continue;
        SCOPED_TRACE(model.TypeKey);
        const int compared = CompareWithFreshForms<Image>(
            {model, {}}, false, [imageOf](TModelEditorFrm& f) { return (f.*imageOf)(); }, random);
        EXPECT_GT(compared, 30);
    }
}

} // namespace

TEST(UnpackIndependence, EveryEditorPacksAnImageAsAFreshFormWould)
{
    FillDefaultMessages();
    RecordingPrompts prompts;
    Generator random(1404);
    ForEveryModel([&](const ModelCase& m) {
        const int compared = CompareWithFreshForms<TEeprom24lc04>(
            m, true, [](TModelEditorFrm& f) { return f.TxImage(); }, [&] { return random.TxOf(m); });
        EXPECT_GT(compared, 30);
    });
}

TEST(UnpackIndependence, EveryReceiverPacksAnImageAsAFreshFormWould)
{
    FillDefaultMessages();
    RecordingPrompts prompts;
    Generator random(1405);
    // The 93LC46 receivers first, then the 24LC04 ones.
    CompareReceivers<TEeprom93lc46>(93, &TModelEditorFrm::Rx93Image, [&] { return random.Rx93(); });
    CompareReceivers<TEeprom24lc04>(24, &TModelEditorFrm::Rx24Image, [&] { return random.Rx312(); });
}
