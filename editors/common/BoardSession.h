#pragma once
// What the board read and write sequences (BoardRead.h, BoardWrite.h) ask of the open editor: the
// model's constant profile (BoardProfile.h), the images and their codec calls, the write lists, the
// form facts the firmware gates and checks read, and the device-operation frame. The editor frame
// answers it (TModelEditorFrm); a model overrides only what it does its own way. The functions with
// a body do the common thing; their defaults are also callable on their own for an override that
// adds to them.
#include "device/board/EEPROMLibs.h"
#include "editors/common/BoardProfile.h"

#include <QString>
#include <QtGlobal>
#include <memory>

enum class TBoardOperation { Read, Write };
enum class TReadError { Refused, Incomplete };

class IBoardSession {
public:
    // ---- The model.
    virtual const TBoardProfile& BoardProfile() const = 0;

    // ---- Images and codec. The transmitter always has a 24LC04; the receiver either a 93LC46
    // (Rx93Image) or a 24LC04 (Rx24Image, the Zorla312); the other is null (both for a
    // transmitter-only model).
    virtual TEeprom24lc04* TxImage() = 0;
    virtual TEeprom93lc46* Rx93Image() = 0;
    virtual TEeprom24lc04* Rx24Image() = 0;
    // Clear the side's image and load its defaults (before a complete read is copied in).
    virtual void SetSideDefaults(bool tx) = 0;
    // Image into the form. May throw: the read then puts the previous image back.
    virtual void UnpackSide(bool tx) = 0;
    // After the unpack of a read: false when the editor refused the image (it has said why); the
    // read then puts the previous image back into the image and the form.
    virtual bool ImageAccepted(bool tx);
    // Form into the image. May throw ("Error Message ..."): nothing is written then.
    virtual void PackSide(bool tx) = 0;
    // The fixed write lists built from the images; false (or an empty list) for "function error",
    // which is all a model without the list answers. They may set LastGID, LastID and
    // IDChangeCount: the write puts them back unless it succeeds.
    virtual bool TxWriteList(TEp24DataList& list);
    virtual bool Rx93WriteList(TEp93DataList& list);
    virtual bool Rx24WriteList(TEp24DataList& list);

    // Whether the transmitter image is a complete read of a board, its version cells as that read
    // saw them (the write's same-board check, BoardFirmware.h): a read marks it; the editor clears
    // the mark when defaults or a parameter file replace the image.
    virtual bool TxImageFromBoard() const = 0;
    virtual void MarkTxImageFromBoard() = 0;

    // ---- Reading.
    // A refusal or an incomplete read: ShowReadError. A model that reports by exception throws.
    virtual void ReportReadError(TReadError kind, const QString& title, const QString& text);
    // A complete read: ShowReadSuccess.
    virtual void ReportReadSuccess(bool tx);

    // ---- Writing.
    // What the firmware gates' conditions read of the form (TGateCondition); false where the
    // form has no such control.
    virtual bool StartWakeChecked() const;
    virtual bool SafetyWakeChecked() const;
    virtual bool CustomMode1TimeChosen() const;
    // Transmitter: a check before the board check; false ends the write (the Zorla1700's
    // incomplete selection).
    virtual bool TxWritePrecheck();
    // Receiver: a check before the status check; false ends the write (the Vanto's null serial).
    virtual bool RxWritePrecheck();
    // Transmitter: the transfer after the checks; BoardWriteTxRom unless the model has its own
    // (the Zorla1700 writes byte by byte).
    virtual bool TxWriteTransfer();

    // ---- The open editor.
    // Starts the frame of a device operation (button disabled, status monitor stopped, editor
    // locked); the returned object undoes it when released. Null when the operation may not start
    // (another device operation or a status tick is running).
    virtual std::shared_ptr<void> BeginOperation(TBoardOperation op) = 0;
    virtual bool FormIsTx() const = 0;         // the side shown
    virtual bool FormShowing() const = 0;      // the editor is visible
    virtual int FormTypeKind() const = 0;
    virtual int FormMode() const = 0;
    virtual quint16 FormEEID() const = 0;      // the EEPROM ID edit (may throw)
    // The band code the band box shows (the image's own while the box holds a band it does not list).
    virtual int FormBandCode() const = 0;
    virtual QString FormSerialText() const = 0;

protected:
    ~IBoardSession() = default;
};

// The default reports of a read: ShowErrMsg(title, text, 999); ShowSuccessMsg with the side's
// success title and the profile's ticks for a showing or a hidden editor.
void ShowReadError(const QString& title, const QString& text);
void ShowReadSuccess(const IBoardSession& session, bool tx);
