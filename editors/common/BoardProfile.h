#pragma once
// What the board read and write sequences know of a model before any editor is open: the boards it
// accepts, the names of its write lists, its firmware use and gates (BoardFirmware.h), its message
// titles, texts and box times, and where it departs from the Zorla308's way of doing things (its
// quirks). Each model has one constant profile (editors/ModelBoardProfiles.h); the defaults here
// are the Zorla308's. The firmware use and gates have none: a profile is built with them,
// TBoardProfile p{.firmware = {use, gates}}, and one without them does not compile.
//
// Texts that hold table texts (MsgText) or the model texts are built when shown, so a language
// switch reaches them.
#include "editors/common/BoardFirmware.h"

#include <QString>
#include <QtGlobal>
#include <vector>

// ---- Quirks: where a model departs from the Zorla308.

// The board serial of the write check: eight digits (ReadSN8Text) or six (ReadSN6Text).
enum class TSerialDigits { Eight, Six };
// An equal serial of zeros or F's: the write stops with a box, or asks.
enum class TEqualNullSerial { Refuses, Asks };
// "Get SerialNumber data fail~ " and "SerialNumber is null ~~ ": as they stand, or translated.
enum class TSerialTexts { AsWritten, Translated };

struct TBoardQuirks {
    TSerialDigits serialDigits = TSerialDigits::Eight;
    TEqualNullSerial equalNullSerial = TEqualNullSerial::Refuses;
    TSerialTexts serialTexts = TSerialTexts::AsWritten;
};

// ---- Titles of the message boxes.

struct TSideTitles {
    QString tx;
    QString rx;
};

struct TBoardTitles {
    TSideTitles readRefusal;    // a board of another model or side: "Zorla 308 Reading "
    TSideTitles read;           // loop error and success: "Zorla308 TX Reading"
    TSideTitles readSuccess;    // the success box where it differs from `read` (empty: the same)
    TSideTitles write;          // the transfer: "Zorla308 TX Writing"
    // The checks before a write.
    QString gate;               // "Zorla 308"
    QString eeidDiff;           // "Zorla 308"
    QString txForeignWrite;     // "Zorla 308"
    QString band;               // ""
    QString serialFail;         // "Zorla 308"
    QString serialNull;         // "Zorla 308"
    QString rxStatusWrite;      // "Zorla308 "
};

// Ticks of the read success box while the editor is showing and while it is still hidden.
struct TReadTicks {
    int showing = 4;
    int hidden = 2;
};

// ---- Texts whose wording differs from the Zorla308's (null: the Zorla308's, built from the model
// text).
using TBoardText = QString (*)();
struct TBoardTexts {
    TBoardText txReadForeign = nullptr;     // MsgText[100] + " " + model + " " + MsgText[127] + "!!"
    TBoardText rxReadForeign = nullptr;     // ... MsgText[126] + "!!"
    TBoardText rxReadStatus = nullptr;      // MsgText[52] + " " + model + " " + MsgText[126] + "!!"
    TBoardText txWriteAsk = nullptr;        // MsgText[92] + model + " " + MsgText[127] + "?"
    TBoardText eeidDiff = nullptr;          // "EEPROM ID Diffence!"
    TBoardText txWriteForeign = nullptr;    // MsgText[91] + model + "!"
    TBoardText rxWriteStatus = nullptr;     // MsgText[52] + rxShortName + MsgText[126]
    TBoardText rxWriteAsk = nullptr;        // MsgText[92] + model + " " + MsgText[126] + "?"
    TBoardText rxWriteForeignAsk = nullptr; // MsgText[91] + model + " " + MsgText[126] + ", " + MsgText[92] + "?"
};

struct TBoardProfile {
    // ---- Identity.
    int modelCode = 0;                      // RF tables (band codes and names)
    std::vector<quint16> txEEIDs{};         // the model's transmitter device-type words
    QString rxShortName{};                  // "Zorla308 " in the receiver status text of a write

    // ---- Reading.
    int readFailureLimit = 3;               // the loop stops when more reads than this failed in a row
    bool (*skipReadAddress)(int address) = nullptr;  // cells passed over (they stay 0)
    TReadTicks txReadTicks{};
    TReadTicks rxReadTicks{};

    // ---- Writing.
    QString txWriteListName{};              // "z308ep_TX_to_z308Tx_ep24datas"
    QString rxWriteListName{};              // "Get_ep93datas_for_z308ep_RX"
    std::vector<int> bandCheckKinds{0, 1};  // type kinds whose band is checked
    int writeSuccessTicks = 10;

    // ---- The transmitter's firmware version (BoardFirmware.h); no default.
    TTxFirmware firmware;

    TBoardTitles titles{};
    TBoardTexts texts{};
    TBoardQuirks quirks{};

    // Whether a transmitter board of this device-type word is one of the model's.
    bool OwnsTxEEID(quint16 eeid) const;
    // The catalogue's model pair in texts ("Zorla 308/208" ...).
    QString ModelText() const;
    // The catalogue's programmer status of the model's receiver board (0 without a receiver).
    quint8 RxStatus() const;
    // The texts above with their defaults.
    QString TxReadForeignText() const;
    QString RxReadForeignText() const;
    QString RxReadStatusText() const;
    QString TxWriteAskText() const;
    QString EeidDiffText() const;
    QString TxWriteForeignText() const;
    QString RxWriteStatusText() const;
    QString RxWriteAskText() const;
    QString RxWriteForeignAskText() const;
};

// The device-type word of a type kind of a 308-family model (307, 308, 312).
quint16 TxFamilyKindEEID(quint8 family, int kind);
// "EEPROM ID Diffence!" + CRLF + "(Transmitter TypeID Diffence!)", translated.
QString TypeIdDiffText();
