#pragma once
// A minimal editor for the board sequences: its "form" is a copy of the image that unpack fills
// and pack writes back, its write lists are the Zorla308's cells with the previous-GID/ID rule, its
// gates the Zorla308's. It logs the device-operation frame.
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "editors/common/BoardTransfer.h"
#include "editors/common/RxCodec.h"
#include "editors/common/RxMemoryMap.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/common/TxCodec.h"
#include "editors/ModelBoardProfiles.h"
#include "tests/common/RecordingPrompts.h"

#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct BoardTestEditor {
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
    bool packThrows = false;
    QStringList frameLog;

    TBoardModel Model()
    {
        TBoardModel m;
        m.profile = Zorla308BoardProfile();
        m.txImage = &txImage;
        m.rx93Image = &rxImage;
        m.setDefaults = [this](bool isTx) {
            if (isTx)
                txImage.fill(0x5A);
            else
                rxImage.fill(0x5A5A);
        };
        m.unpack = [this](bool isTx) {
            if (unpackThrows)
                throw ErrorMessage("Error Message: table byte out of range");
            ++unpacks;
            if (isTx)
                txForm = txImage;
            else
                rxForm = rxImage;
        };
        // As the codecs do, the pack leaves the history cells (previous group ID and ID, the
        // ID-change counter) as the image holds them: the form does not show them.
        m.pack = [this](bool isTx) {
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
        };
        m.txWriteList = [this](TEp24DataList& list) { return TxList(txImage, list); };
        m.rx93WriteList = [this](TEp93DataList& list) { return RxList(rxImage, list); };
        m.gates = {
            {"[Assign 7th pushbutton wake] Function", 0x0423,
             [this](int k, int md) { return (k == 1 || k == 2) && md == 1 && wake7; }},
            {"[safety button wake] Function", 0x0428, [this](int k, int md) { return k == 0 && md == 0 && safetyWake; }},
            {"[Advanced Mode1 Shutdown Time] Function", 0x0424, [this](int, int md) { return md == 1 && customMode1; }},
        };
        m.beginOperation = [this](TBoardOperation op) -> std::shared_ptr<void> {
            if (operationRefused)
                return nullptr;
            const QString name = op == TBoardOperation::Read ? "Read" : "Write";
            frameLog << "begin " + name;
            return std::shared_ptr<void>(static_cast<void*>(this), [this, name](void*) { frameLog << "end " + name; });
        };
        m.isTx = [this] { return tx; };
        m.isShowing = [this] { return showing; };
        m.typeKind = [this] { return kind; };
        m.mode = [this] { return mode; };
        m.formEEID = [this] { return formEEID; };
        m.bandIndex = [this] { return TZorlaFreqRec::_Get_Band_Index(308, band); };
        m.serialText = [this] { return serial; };
        return m;
    }

    // The Zorla308 transmitter cells: 9, 10, 11, 13, 38, 39, 128-145, 192-207.
    static bool TxList(const TEeprom24lc04& image, TEp24DataList& list) { return TxCodec::TxWriteList(image, list); }

    // The Zorla308 receiver words 4-9 and 40-47.
    static bool RxList(const TEeprom93lc46& image, TEp93DataList& list) { return BuildRxWriteList(image, list); }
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
