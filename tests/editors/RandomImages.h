#pragma once
// Random board images for the tests that run over every editor: transmitters of a model's own
// kinds with settings biased towards values the editors can show, the 1700's own map, and the
// receivers (a 93LC46, or the Zorla312's 24LC04). Seeded, so a failure repeats.
#include "device/board/EEPROMLibs.h"
#include "device/board/ModelCatalog.h"
#include "device/link/ApiUSB.h"
#include "device/text/CommOptionUnit.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/vanto_kovra_1700/Z1700MemoryMap.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>
#include <vector>

namespace RandomImages {

struct ModelCase {
    const TModelFacts& model;
    std::vector<quint8> modelBytes; // byte 13 of the transmitter images generated
};

// The model's transmitter kinds its editor shows: the 304, 307, 308 and 312 their own three (the
// normal one twice as often; the 304 also the Kovra 304's boards, which its editor takes), the
// Vanto, the Kovra 304 and the 1700 their normal kind only.
inline ModelCase TxCaseOf(TModelRow row)
{
    const TModelFacts& m = ModelCatalog[row];
    ModelCase c{m, {m.ModelByte()}};
    if (row == RowZorlaVanto || row == RowZKovra304 || row == RowZorla1700)
        return c;
    for (std::uint16_t eeid : OwnTxEEIDs(m))
        c.modelBytes.push_back(quint8(eeid & 0xFF));
    if (row == RowZorla304)
        c.modelBytes.push_back(ModelCatalog[RowZKovra304].ModelByte());
    return c;
}

// Runs `test` for each model of the catalogue, its name in the trace, with fresh shared values (no
// firmware version read).
inline void ForEveryModel(const std::function<void(const ModelCase&)>& test)
{
    for (const TModelFacts& model : ModelCatalog) {
        SCOPED_TRACE(model.TypeKey);
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        TxFirmwareVersion = 0;
        test(TxCaseOf(model.Row));
    }
}

class Generator {
public:
    explicit Generator(unsigned seed) : m_rng(seed) {}

    quint8 Byte(int lo = 0, int hi = 255) { return quint8(std::uniform_int_distribution<int>(lo, hi)(m_rng)); }
    bool Often(double p) { return std::bernoulli_distribution(p)(m_rng); }
    quint8 Pick(std::initializer_list<int> values)
    {
        return quint8(*(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(m_rng)));
    }

    // A transmitter of the common map. `randomBackground`: the bytes no setting uses random too
    // (record area, repair dates, bytes 134-135 ...), else zero.
    TEeprom24lc04 Tx(const ModelCase& m, bool randomBackground = false)
    {
        TEeprom24lc04 img{};
        if (randomBackground)
            for (quint8& b : img)
                b = Byte();
        for (int a = 0; a < 8; ++a)
            img[size_t(a)] = Bcd(); // serial and date
        img[TxMap::EEIDHigh] = m.model.Family();
        img[TxMap::EEIDLow] = m.modelBytes[std::uniform_int_distribution<size_t>(0, m.modelBytes.size() - 1)(m_rng)];
        for (int a = 128; a < 146; ++a)
            img[size_t(a)] = Byte();
        img[TxMap::ModelCode] = Often(0.8) ? 0 : Byte();
        img[TxMap::Selector] = Often(0.8) ? Byte(0, 3) : Byte();
        img[TxMap::Steps12] = Often(0.8) ? quint8(Byte(0, 3) << 4 | Byte(0, 3)) : Byte();
        img[TxMap::Steps34] = Often(0.8) ? quint8(Byte(0, 3) << 4 | Byte(0, 3)) : Byte();
        img[TxMap::Band] = Often(0.85) ? Pick({2, 4, 6, 7, 8}) : Byte();
        img[TxMap::ChannelLimit] = Often(0.85) ? Byte(0, 68) : Byte();
        img[TxMap::Channel] = Often(0.85) ? Byte(1, 50) : Byte(0, 70);
        img[TxMap::Power] = Often(0.85) ? Pick({0, 1, 5, 10, 13, 128, 131, 138, 148}) : Byte();
        img[TxMap::Mode1Shutdown] = Often(0.85) ? Pick({0, 1, 2, 3, 4, 5, 6, 7, 8, 255}) : Byte();
        for (int a = TxMap::Memo; a < TxMap::Memo + TxMap::MemoLength; ++a)
            img[size_t(a)] = Often(0.5) ? Byte(1, 255) : 0;
        img[TxMap::FirmwareVersion] = Pick({0x04, 0x05});
        img[TxMap::FirmwareVersion + 1] = Pick({0x10, 0x15, 0x24, 0x30});
        return img;
    }

    // A transmitter of the model: the 1700's own map, else the common one.
    TEeprom24lc04 TxOf(const ModelCase& m, bool randomBackground = false)
    {
        return m.model.Row == RowZorla1700 ? Tx1700(randomBackground) : Tx(m, randomBackground);
    }

    // A Zorla1700 transmitter (its own map).
    TEeprom24lc04 Tx1700(bool randomBackground = false)
    {
        using namespace Z1700Map;
        TEeprom24lc04 img{};
        if (randomBackground)
            for (quint8& b : img)
                b = Byte();
        for (int a = 0; a < 8; ++a)
            img[size_t(a)] = Bcd();
        img[EEIDHigh] = EEIDHighValue;
        img[EEIDLow] = EEIDLowValue;
        for (int a = 128; a < 146; ++a)
            img[size_t(a)] = Byte();
        img[Type] = Byte(0, 3);
        img[TxMap::Band] = Byte(0, 2) ? 2 : Byte(0, 9);
        img[TxMap::ChannelLimit] = Often(0.85) ? Byte(0, 68) : Byte();
        img[TxMap::Channel] = Byte(1, 60);
        img[TxMap::Power] = Byte(0, 3) ? Byte(0, 10) : Byte();
        return img;
    }

    // A 93LC46 receiver: random words, EEID bytes 0xAA, mostly listed mode-0 codes.
    TEeprom93lc46 Rx93()
    {
        TEeprom93lc46 img{};
        for (quint16& w : img)
            w = quint16(std::uniform_int_distribution<int>(0, 0xFFFF)(m_rng));
        img[RxMap::GidWord] = quint16((img[RxMap::GidWord] & 0xFF00) | RxMap::EEIDByte);
        img[RxMap::EEIDLowWord] = quint16((img[RxMap::EEIDLowWord] & 0xFF00) | RxMap::EEIDByte);
        if (Often(0.8))
            img[RxMap::RelayShutdown] = quint16((img[RxMap::RelayShutdown] & 0xFF00) | RxMap::Mode0Codes[Byte(0, 8)]);
        return img;
    }

    // The Zorla312's receiver: random bytes, EEID 0xAAAA, mostly a listed mode-0 time.
    TEeprom24lc04 Rx312()
    {
        TEeprom24lc04 img{};
        for (quint8& b : img)
            b = Byte();
        img[TxMap::EEIDHigh] = quint8(ReceiverEEID >> 8);
        img[TxMap::EEIDLow] = quint8(ReceiverEEID & 0xFF);
        if (Often(0.8))
            img[19] = Pick({0, 1, 3, 5, 10, 15, 20, 25, 30});
        return img;
    }

private:
    quint8 Bcd() { return quint8(Byte(0, 9) << 4 | Byte(0, 9)); }
    std::mt19937 m_rng;
};

// The image as hex digits, two a byte or four a word.
template <class Image>
QString Hex(const Image& image)
{
    QString out;
    for (auto v : image)
        out += QString::asprintf(sizeof(v) == 1 ? "%02X" : "%04X", unsigned(v));
    return out;
}

} // namespace RandomImages
