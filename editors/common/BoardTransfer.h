#pragma once
// What the board read and write sequences need to know of one model and one open editor: the
// accepted boards, the images and their codec calls, the write lists, the firmware gates, the
// message titles, texts and box times, and the frame hooks. Each editor builds one (its lambdas
// capture the form) and hands it to the shared sequences of BoardRead.h and BoardWrite.h.
//
// The defaults are the Zorla308's way of doing things; a model sets only what differs. Texts that
// hold table texts (MsgText) are built when shown, so a language switch reaches them.
#include "device/EEPROMLibs.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

enum class TBoardOperation { Read, Write };
enum class TReadError { Refused, Incomplete };

// A transmitter feature that needs a minimum firmware before it may be written.
struct TFirmwareGate {
    QString feature;   // translated when shown: "[Assign 7th pushbutton wake] Function"
    quint16 minimum;   // BCD: 0x0423 for 04.23
    // True when the form uses the feature (type kind and mode as the form shows them).
    std::function<bool(int kind, int mode)> applies;
};

struct TBoardModel {
    // ---- Identity.
    int modelCode = 0;                    // RF tables (band codes and names)
    QString modelText;                    // the model pair in texts: "Zorla 308/208"
    std::vector<quint16> txEEIDs;         // the model's transmitter device-type words
    quint8 rxStatus = 0x13;               // LastBoardStatus of the model's receiver board
    quint16 rxEEID = 0xAAAA;              // a programmed receiver

    // ---- Images and codec. The transmitter always has a 24LC04; the receiver either a 93LC46
    // (rx93Image) or a 24LC04 (rx24Image, the Zorla312).
    TEeprom24lc04* txImage = nullptr;
    TEeprom93lc46* rx93Image = nullptr;
    TEeprom24lc04* rx24Image = nullptr;
    // Clear the side's image and load its defaults (before a complete read is copied in).
    std::function<void(bool tx)> setDefaults;
    // Image into the form. May throw: the read then puts the previous image back.
    std::function<void(bool tx)> unpack;
    // After the unpack of a read: false when the editor refused the image (it has said why); the
    // read then puts the previous image back into the image and the form. Empty: accepted.
    std::function<bool(bool tx)> imageAccepted;
    // Form into the image. May throw ("Error Message ..."): nothing is written then.
    std::function<void(bool tx)> pack;
    // The fixed write lists built from the images; false (or an empty list) for "function error".
    // They may set LastGID, LastID and IDChangeCount: the write puts them back unless it succeeds.
    std::function<bool(TEp24DataList&)> txWriteList;
    std::function<bool(TEp93DataList&)> rx93WriteList;
    std::function<bool(TEp24DataList&)> rx24WriteList;
    QString txWriteListName;              // "z308ep_TX_to_z308Tx_ep24datas"
    QString rxWriteListName;              // "Get_ep93datas_for_z308ep_RX"

    // ---- Reading.
    int readFailureLimit = 3;             // the loop stops when more reads than this failed in a row
    // Cells the loop passes over without reading (they stay 0), e.g. the Zorla1700's upper half.
    std::function<bool(int address)> skipReadAddress;
    // How a refusal or an incomplete read is reported; empty: ShowErrMsg(title, text, 999). A model
    // that reports by exception throws here.
    std::function<void(TReadError kind, const QString& title, const QString& text)> readError;
    // How a complete read is reported; empty: ShowSuccessMsg with the side's title and ticks.
    std::function<void(bool tx)> readSuccess;
    // TxFirmwareVersion := ReadTxFirmwareVersion before the loop; a version that cannot be read
    // ends the read unfinished (the 04.24 fix and the unpack depend on it).
    bool readFirmwareOnRead = true;
    bool firmwareFix = true;              // the 04.24 fix on read and write
    QString txReadRefusalTitle;           // "Zorla 308 Reading "
    QString rxReadRefusalTitle;
    QString txReadTitle;                  // loop error and success: "Zorla308 TX Reading"
    QString rxReadTitle;
    QString txReadSuccessTitle;           // success box when it differs: "Zorla304 TX Reading"
    QString rxReadSuccessTitle;
    int txReadTicksShowing = 4, txReadTicksHidden = 2;
    int rxReadTicksShowing = 4, rxReadTicksHidden = 2;

    // ---- Writing.
    // In the order they are checked. A version that cannot be read stops the write when a gate
    // applies or the model has the 04.24 fix (also at the re-read before the write).
    std::vector<TFirmwareGate> gates;
    bool firmwareToGlobal = true;         // the gate read goes to TxFirmwareVersion (else a local)
    bool firmwareRereadBeforeWrite = true;
    std::vector<int> bandCheckKinds{0, 1};
    bool serial6 = false;                 // ReadSN6Text and "000000" (else ReadSN8Text)
    bool nullSerialAsks = false;          // an equal null serial asks instead of stopping
    QString gateTitle;                    // "Zorla 308"
    QString eeidDiffTitle;                // "Zorla 308"
    QString txForeignWriteTitle;          // "Zorla 308"
    QString bandTitle;                    // ""
    QString serialFailTitle;              // "Zorla 308"
    QString serialNullTitle;              // "Zorla 308"
    bool serialTextsTranslated = false;   // "Get SerialNumber data fail~ ", "SerialNumber is null ~~ "
    QString rxStatusWriteTitle;           // "Zorla308 "
    QString txWriteTitle;                 // "Zorla308 TX Writing"
    QString rxWriteTitle;
    int writeSuccessTicks = 10;
    // Receiver: a check before the status check; false ends the write (the Vanto's null serial).
    std::function<bool()> rxWritePrecheck;
    // Transmitter: a check before the board check; false ends the write (the Zorla1700's
    // incomplete selection).
    std::function<bool()> txWritePrecheck;
    // Transmitter: the model's own transfer in place of BoardWriteTxRom (the Zorla1700 writes
    // byte by byte).
    std::function<bool()> txWriteTransfer;

    // ---- Texts (empty: the Zorla308's, built from modelText).
    std::function<QString()> txReadForeignText;    // MsgText[100] + " " + model + " " + MsgText[127] + "!!"
    std::function<QString()> rxReadForeignText;    // ... MsgText[126] + "!!"
    std::function<QString()> rxReadStatusText;     // MsgText[52] + " " + model + " " + MsgText[126] + "!!"
    std::function<QString()> txWriteAskText;       // MsgText[92] + model + " " + MsgText[127] + "?"
    std::function<QString()> eeidDiffText;         // "EEPROM ID Diffence!"
    std::function<QString()> txWriteForeignText;   // MsgText[91] + model + "!"
    std::function<QString()> rxWriteStatusText;    // MsgText[52] + "Zorla308 " + MsgText[126]
    std::function<QString()> rxWriteAskText;       // MsgText[92] + model + " " + MsgText[126] + "?"
    std::function<QString()> rxWriteForeignAskText; // MsgText[91] + model + " " + MsgText[126] + ", " + MsgText[92] + "?"
    QString rxShortName;                            // "Zorla308 " in the default receiver status text

    // ---- The open editor.
    // Starts the frame of a device operation (button disabled, status monitor stopped, editor
    // locked); the returned object undoes it when released. Null when the operation may not start
    // (another device operation or a status tick is running).
    std::function<std::shared_ptr<void>(TBoardOperation)> beginOperation;
    std::function<bool()> isTx;           // the side shown
    std::function<bool()> isShowing;      // the editor is visible
    std::function<int()> typeKind;
    std::function<int()> mode;
    std::function<quint16()> formEEID;    // GetEEID_MEdit (may throw)
    std::function<int()> bandIndex;       // position in the band box
    std::function<QString()> serialText;  // the serial edit's text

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

// ---- The cell loop of an editor's own transfer: a board read, the Zorla1700's byte-by-byte write
// and its readback.
enum class TCellStep { Done, Failed, Stop };
enum class TCellLoopEnd {
    Complete,
    Stopped,        // TransferCancel was 1, or more than failureLimit attempts in a row failed
    StoppedByStep,  // a step answered Stop (it has reported why)
};
struct TCellLoop {
    int count = 0;                           // addresses 0 .. count - 1
    int failureLimit = 5;
    std::function<bool(int address)> skip;   // passed without an attempt (may be empty)
    std::function<TCellStep(int address)> step;
    std::function<void()> beforeAddress;     // after the progress is set (may be empty)
};
// Before each address the progress address * 100 / (count - 1) goes to the progress window and to
// GaugePercent, which stays below 100 (the caller sets 100 when its work is complete); the address
// is passed or tried, a failed one again; the message queue is pumped after every attempt.
// `address` is where the loop stopped.
TCellLoopEnd RunCellLoop(const TCellLoop& loop, int& address);
