#pragma once
// The receiver (93LC46) codec that every model with the common receiver map shares: pack, unpack
// with the record-area grid, the write list; and the parameter-file loaders of the models.
#include "device/board/EEPROMLibs.h"

#include <QString>
#include <array>
#include <functional>

class IniFile;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TModelEditorFrm;

// The receiver group's own controls; the frame's group-ID, repair-date and memo edits and the grid
// serve every model. A relay box the model does not have is null: its bit stays as the image holds it.
struct TRxControls {
    QCheckBox* northSouth;
    QCheckBox* upDown;
    QCheckBox* startLV;
    QCheckBox* stopLV;
    QComboBox* mode0Time;
    QLineEdit* functionCode;
    bool memoAsItStands = false;   // the memo is stored untrimmed (304, 307)
    bool gidHexDigitsOnly = false; // group-ID characters that are not hex read as "0" (304, 307)
};
// The default image: zeros but for the "AA" device-type bytes and the relay/mode-0 word's " 5 mins".
void SetRxDefault(TEeprom93lc46& image);
// Group ID, function code, relay options and mode-0 time, hidden repair dates (a date that does
// not convert stays as the image holds it) and memo into the image.
void PackRxImage(const TModelEditorFrm* form, const TRxControls& c, TEeprom93lc46& image);
// Unpacks into the form (an unknown mode-0 code makes word 9 0x0028, " 5 mins") and fills the
// receiver record-area grid with the label table.
void UnpackRxImage(TModelEditorFrm* form, const TRxControls& c, TEeprom93lc46& image, const std::array<QString, 81>& labels);
// Words 4 to 9 and 40 to 47 with the previous-GID rule on word 5; true when the list holds cells.
bool BuildRxWriteList(const TEeprom93lc46& image, TEp93DataList& list);

// A missing file shows "This "..." not exist!! " and answers false, as does a file that cannot be
// read; mType is the trimmed value of [fileComm] "mType".
bool OpenParamFile(const QString& fileName, IniFile& ini, QString& mType);
// The parameter-file loader of a model with a 24LC04 transmitter and this receiver (its file
// names are the model code's). The file's side is read whole into a scratch image: a transmitter
// file needs the device-type cells of `family` and its model byte (`modelByte`, 0: the family's
// own; the low byte of each cell) and an image that
// `unpackError` accepts, a receiver file the "AA" device-type words. Only then the editor switches
// to that side and the image is replaced (the caller unpacks). A missing file shows its message;
// other refusals answer false; a cell too large for its cell or an image that cannot be shown
// throws ErrorMessage. Nothing changes before.
bool LoadModelParamFile(TModelEditorFrm* form, const QString& fileName, int modelCode, quint8 family,
                        TEeprom24lc04& txImage, TEeprom93lc46& rxImage, QString (*unpackError)(const TEeprom24lc04&),
                        quint8 modelByte = 0);
// The loader of a transmitter-only model (ReadTxOnlyParamFile's rules and names). Only for a file
// it accepts: the side flag set, the editor's transmitter defaults loaded (`loadDefaults`), the
// status bar's third panel MsgText[99] and the image replaced (the caller unpacks).
bool LoadTxOnlyModelParamFile(TModelEditorFrm* form, const QString& fileName, const QString& typeKey,
                              const QString& section, const QString& eeidHigh, const QString& eeidLow,
                              TEeprom24lc04& image, bool& isTxFlag, const std::function<void()>& loadDefaults);
