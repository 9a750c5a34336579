#pragma once
// The receiver (93LC46) codec that every model with the common receiver map shares: pack, unpack
// with the record-area grid, the write list.
#include "device/board/EEPROMLibs.h"

#include <QString>
#include <array>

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
