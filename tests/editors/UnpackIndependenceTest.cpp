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

#include <gtest/gtest.h>
#include <functional>
#include <random>
#include <vector>

namespace {

struct ModelCase {
    const TModelFacts& model;
    std::vector<quint8> modelBytes; // byte 13 of the transmitter images generated
};

// The model's own kinds of transmitter, the normal one twice as often.
std::vector<quint8> OwnKinds(const TModelFacts& m)
{
    std::vector<quint8> bytes = {m.ModelByte()};
    for (std::uint16_t eeid : OwnTxEEIDs(m))
        bytes.push_back(quint8(eeid & 0xFF));
    return bytes;
}

// A transmitter image with random settings, biased towards values the editors can show.
TEeprom24lc04 RandomImage(std::mt19937& rng, const ModelCase& m)
{
    auto pick = [&rng](std::initializer_list<int> values) {
        return quint8(*(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(rng)));
    };
    auto byte = [&rng](int lo = 0, int hi = 255) { return quint8(std::uniform_int_distribution<int>(lo, hi)(rng)); };
    auto often = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    TEeprom24lc04 img{};
    for (int a = 0; a < 8; ++a)
        img[size_t(a)] = quint8(byte(0, 9) << 4 | byte(0, 9)); // BCD serial and date
    img[TxMap::EEIDHigh] = m.model.Family();
    img[TxMap::EEIDLow] = m.modelBytes[std::uniform_int_distribution<size_t>(0, m.modelBytes.size() - 1)(rng)];
    for (int a = 128; a < 146; ++a)
        img[size_t(a)] = byte();
    img[TxMap::ModelCode] = often(0.8) ? 0 : byte();
    img[TxMap::Selector] = often(0.8) ? byte(0, 3) : byte();
    img[TxMap::Steps12] = often(0.8) ? quint8(byte(0, 3) << 4 | byte(0, 3)) : byte();
    img[TxMap::Steps34] = often(0.8) ? quint8(byte(0, 3) << 4 | byte(0, 3)) : byte();
    img[TxMap::Band] = often(0.85) ? pick({2, 4, 6, 7, 8}) : byte();
    img[TxMap::ChannelLimit] = often(0.85) ? byte(0, 68) : byte();
    img[TxMap::Channel] = often(0.85) ? byte(1, 50) : byte(0, 70);
    img[TxMap::Power] = often(0.85) ? pick({0, 1, 5, 10, 13, 128, 131, 138, 148}) : byte();
    img[TxMap::Mode1Shutdown] = often(0.85) ? pick({0, 1, 2, 3, 4, 5, 6, 7, 8, 255}) : byte();
    for (int a = 192; a < 208; ++a)
        img[size_t(a)] = often(0.5) ? byte(0x20, 0x7E) : 0;
    img[TxMap::FirmwareVersion] = pick({0x04, 0x05});
    img[TxMap::FirmwareVersion + 1] = pick({0x10, 0x15, 0x24, 0x30});
    return img;
}

TEeprom24lc04 Random1700Image(std::mt19937& rng)
{
    using namespace Z1700Map;
    auto byte = [&rng](int lo = 0, int hi = 255) { return quint8(std::uniform_int_distribution<int>(lo, hi)(rng)); };
    TEeprom24lc04 img{};
    for (int a = 0; a < 8; ++a)
        img[size_t(a)] = quint8(byte(0, 9) << 4 | byte(0, 9));
    img[EEIDHigh] = EEIDHighValue;
    img[EEIDLow] = EEIDLowValue;
    for (int a = 128; a < 146; ++a)
        img[size_t(a)] = byte();
    img[Type] = byte(0, 3);
    img[TxMap::Band] = byte(0, 2) ? 2 : byte(0, 9);
    img[TxMap::ChannelLimit] = byte(0, 68);
    img[TxMap::Channel] = byte(1, 60);
    img[TxMap::Power] = byte(0, 3) ? byte(0, 10) : byte();
    return img;
}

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

// A receiver image with random settings: a 93LC46 (the words, EEID bytes 0xAA, mostly listed
// mode-0 codes) or the Zorla312's 24LC04.
TEeprom93lc46 RandomRx93(std::mt19937& rng)
{
    auto word = [&rng] { return quint16(std::uniform_int_distribution<int>(0, 0xFFFF)(rng)); };
    TEeprom93lc46 img{};
    for (quint16& w : img)
        w = word();
    img[RxMap::GidWord] = quint16((img[RxMap::GidWord] & 0xFF00) | RxMap::EEIDByte);
    img[RxMap::EEIDLowWord] = quint16((img[RxMap::EEIDLowWord] & 0xFF00) | RxMap::EEIDByte);
    if (std::bernoulli_distribution(0.8)(rng))
        img[RxMap::RelayShutdown] = quint16((img[RxMap::RelayShutdown] & 0xFF00)
                                            | RxMap::Mode0Codes[std::uniform_int_distribution<int>(0, 8)(rng)]);
    return img;
}

TEeprom24lc04 RandomRx312(std::mt19937& rng)
{
    TEeprom24lc04 img{};
    for (quint8& b : img)
        b = quint8(std::uniform_int_distribution<int>(0, 255)(rng));
    img[TxMap::EEIDHigh] = quint8(ReceiverEEID >> 8);
    img[TxMap::EEIDLow] = quint8(ReceiverEEID & 0xFF);
    if (std::bernoulli_distribution(0.8)(rng))
        img[19] = quint8(std::uniform_int_distribution<int>(0, 5)(rng));
    return img;
}

template <class Image> QString Hex(const Image& image)
{
    QString out;
    for (auto v : image)
        out += QString::asprintf(sizeof(v) == 1 ? "%02X" : "%04X", unsigned(v));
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
    auto own = [](TModelRow r) { return ModelCase{ModelCatalog[r], OwnKinds(ModelCatalog[r])}; };
    auto normal = [](TModelRow r) { return ModelCase{ModelCatalog[r], {ModelCatalog[r].ModelByte()}}; };
    ModelCase z304 = own(RowZorla304);
    z304.modelBytes.push_back(ModelCatalog[RowZKovra304].ModelByte()); // its editor shows the Kovra 304's boards
    // Every model, in the order that gives each its random images; the Vanto, the Kovra 304 and
    // the 1700 in their normal kind only (the 1700's images have a generator of their own).
    const std::vector<ModelCase> models = {z304,
                                           own(RowZorla307),
                                           own(RowZorla308),
                                           own(RowZorla312),
                                           normal(RowZorlaVanto),
                                           normal(RowZKovra304),
                                           normal(RowZorla1700)};
    std::mt19937 rng(1404);
    for (const ModelCase& m : models) {
        SCOPED_TRACE(m.model.TypeKey);
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        TxFirmwareVersion = 0;
        const bool z1700 = m.model.Row == RowZorla1700;
        const int compared = CompareWithFreshForms<TEeprom24lc04>(
            m, true, [](TModelEditorFrm& f) { return f.TxImage(); },
            [&] { return z1700 ? Random1700Image(rng) : RandomImage(rng, m); });
        EXPECT_GT(compared, 30);
    }
}

TEST(UnpackIndependence, EveryReceiverPacksAnImageAsAFreshFormWould)
{
    FillDefaultMessages();
    RecordingPrompts prompts;
    std::mt19937 rng(1405);
    // The 93LC46 receivers first, then the 24LC04 ones.
    CompareReceivers<TEeprom93lc46>(93, &TModelEditorFrm::Rx93Image, [&] { return RandomRx93(rng); });
    CompareReceivers<TEeprom24lc04>(24, &TModelEditorFrm::Rx24Image, [&] { return RandomRx312(rng); });
}
