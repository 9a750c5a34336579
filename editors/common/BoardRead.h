#pragma once
// Reading a board, the same in every editor: the "Reading" button (also run by the main window
// before it shows a new editor) and the cell loops of the two sides.
#include "editors/common/BoardSession.h"

// The board and side check, the device-type word and the refusal of another model, then
// BoardReadTxRom or BoardReadRxRom, inside the editor's device-operation frame.
// GaugePercent is 0 from the start and 100 only after a complete read; true exactly then. Every
// other end is reported (the device type or the firmware version unread included).
bool BoardReadDataBtnClick(IBoardSession& session);

// Every cell into a scratch buffer with the progress window; the image, the form, LastGID, LastID
// and IDChangeCount change only when every cell was read. Cancel (TransferCancel) or more failures
// in a row than the model's limit end the read with "Data incompleted!" and the failing address.
// A transmitter's firmware version word is read, confirmed, before the loop; when it cannot be, or
// the loop reads another word in its cells, the read ends the same way at 0x00F0 (BoardFirmware.h).
// An exception of the unpack puts the previous image back and leaves the function; an image the
// editor refuses (ImageAccepted) puts the previous image back into the image and the form. A
// transmitter image taken is marked as read from the board (MarkTxImageFromBoard).
bool BoardReadTxRom(IBoardSession& session);
bool BoardReadRxRom(IBoardSession& session);
