#pragma once
// A fake board session for the board sequences: its "form" is a copy of the image that unpack
// fills and pack writes back, its profile a copy of the Zorla308's (gates included) that a test may
// change, its write lists the Zorla308's cells with the previous-GID/ID rule. It logs the
// device-operation frame and the cells of the write lists it built.
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "editors/common/BoardSession.h"
#include "editors/common/RxCodec.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/common/TxCodec.h"
#include "editors/ModelBoardProfiles.h"
#include "tests/common/RecordingPrompts.h"

#include <QStringList>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct FakeBoardSession : IBoardSession {
    TBoardProfile profile = Zorla308BoardProfile();
    TEeprom24lc04 txImage{};
    TEeprom93lc46 rxImage{};
    TEeprom24lc04 txForm{};   // what the form shows
    TEeprom93lc46 rxForm{};
    int unpacks = 0;

    bool tx = true;
    bool showing = true;
    bool operationRefused = false;
    int kind = 0;
    int mode = 0;
    bool wake7 = false, safetyWake = false, customMode1 = false;
    quint16 formEEID = 0x0808;
    int band = 4;
    QString serial = "21100042";
    bool unpackThrows = false;
    bool imageRefused = false;  // ImageAccepted answers false
    bool packThrows = false;
    bool listFails = false;     // the write lists are built (bookkeeping included), then answer false
    QStringList frameLog;
    std::vector<std::pair<int, int>> listed;  // (address, value) of every list built

    const TBoardProfile& BoardProfile() const override { return profile; }
    TEeprom24lc04* TxImage() override { return &txImage; }
    TEeprom93lc46* Rx93Image() override { return &rxImage; }
    TEeprom24lc04* Rx24Image() override { return nullptr; }

    void SetSideDefaults(bool isTx) override
    {
        if (isTx)
            txImage.fill(0x5A);
        else
            rxImage.fill(0x5A5A);
    }
    void UnpackSide(bool isTx) override
    {
        if (unpackThrows)
            throw ErrorMessage("Error Message: table byte out of range");
        ++unpacks;
        if (isTx)
            txForm = txImage;
        else
            rxForm = rxImage;
    }
    bool ImageAccepted(bool) override { return !imageRefused; }
    bool txImageFromBoard = false;
    bool TxImageFromBoard() const override { return txImageFromBoard; }
    void MarkTxImageFromBoard() override { txImageFromBoard = true; }
    // As the codecs do, the pack leaves the history cells (previous group ID and ID, the ID-change
    // counter) as the image holds them: the form does not show them.
    void PackSide(bool isTx) override
    {
        if (packThrows)
            throw ErrorMessage("Error Message: Channel error!!");
        if (isTx) {
            TEeprom24lc04 packed = txForm;
            for (const int a : {10, 11, 38, 39})
                packed[size_t(a)] = txImage[size_t(a)];
            txImage = packed;
        } else {
            const quint16 history = rxImage[5];
            rxImage = rxForm;
            rxImage[5] = history;
        }
    }
    // The Zorla308 transmitter cells: 9, 10, 11, 13, 38, 39, 128-145, 192-207.
    bool TxWriteList(TEp24DataList& list) override { return Listed(list, TxCodec::TxWriteList(txImage, list)); }
    // The Zorla308 receiver words 4-9 and 40-47.
    bool Rx93WriteList(TEp93DataList& list) override { return Listed(list, BuildRxWriteList(rxImage, list)); }

    bool StartWakeChecked() const override { return wake7; }
    bool SafetyWakeChecked() const override { return safetyWake; }
    bool CustomMode1TimeChosen() const override { return customMode1; }

    std::shared_ptr<void> BeginOperation(TBoardOperation op) override
    {
        if (operationRefused)
            return nullptr;
        const QString name = op == TBoardOperation::Read ? "Read" : "Write";
        frameLog << "begin " + name;
        return std::shared_ptr<void>(static_cast<void*>(this), [this, name](void*) { frameLog << "end " + name; });
    }
    bool FormIsTx() const override { return tx; }
    bool FormShowing() const override { return showing; }
    int FormTypeKind() const override { return kind; }
    int FormMode() const override { return mode; }
    quint16 FormEEID() const override { return formEEID; }
    int FormBandCode() const override { return band; }
    QString FormSerialText() const override { return serial; }

private:
    template <class List> bool Listed(const List& list, bool built)
    {
        for (const auto& c : list.Datas)
            listed.emplace_back(c.ep_adr, c.ep_dat);
        return built && !listFails;
    }
};

// The timed dialogs of a run: success (green title) or error, with title, text and ticks.
inline QStringList TimedBoxes(const RecordingPrompts& prompts)
{
    QStringList out;
    for (const PromptRecord& r : prompts.log) {
        if (r.kind == PromptKind::TimedDialog)
            out << QString("%1|%2|%3|%4").arg(r.picture == 5 ? "ok" : "err", r.title, r.text).arg(r.ticks);
        else if (r.kind == PromptKind::MessageDlg)
            out << QString("ask|%1").arg(r.text);
    }
    return out;
}
