#pragma once
// What the board read and write sequences need to know of one model and one open editor: the
// model's constant profile (BoardProfile.h), and what only the open editor can answer: the images
// and their codec calls, the write lists, the firmware gates' conditions, the model's own checks
// and reports, and the frame hooks. Each editor builds one (its lambdas capture the form) and hands
// it to the shared sequences of BoardRead.h and BoardWrite.h.
#include "device/board/EEPROMLibs.h"
#include "editors/common/BoardProfile.h"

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
    // What the model is, whatever editor is open: accepted boards, titles, texts, quirks.
    TBoardProfile profile;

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

    // ---- Reading.
    // How a refusal or an incomplete read is reported; empty: ShowErrMsg(title, text, 999). A model
    // that reports by exception throws here.
    std::function<void(TReadError kind, const QString& title, const QString& text)> readError;
    // How a complete read is reported; empty: ShowSuccessMsg with the side's title and ticks.
    std::function<void(bool tx)> readSuccess;

    // ---- Writing.
    // In the order they are checked. A version that cannot be read stops the write when a gate
    // applies or the model has the 04.24 fix (also at the re-read before the write).
    std::vector<TFirmwareGate> gates;
    // Receiver: a check before the status check; false ends the write (the Vanto's null serial).
    std::function<bool()> rxWritePrecheck;
    // Transmitter: a check before the board check; false ends the write (the Zorla1700's
    // incomplete selection).
    std::function<bool()> txWritePrecheck;
    // Transmitter: the model's own transfer in place of BoardWriteTxRom (the Zorla1700 writes
    // byte by byte).
    std::function<bool()> txWriteTransfer;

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
