#pragma once
// Writing a board, the same in every editor: the "Writing-in" button with its checks and questions,
// and the two transfers (pack, firmware fix, fixed write list, write with verification, readback).
#include "editors/common/BoardSession.h"

// Side and device-type checks, firmware gates, band and serial checks, the questions, the
// firmware re-read, then BoardWriteTxRom or BoardWriteRxRom, inside the editor's device-operation
// frame. True only when the list was written and read back equal. Every refusal, the firmware's
// (BoardFirmware.h) included, comes before anything is written.
bool BoardSendDataBtnClick(IBoardSession& session);

// Pack, (transmitter) the 04.24 fix, the write list, WriteToUSB, ReadComparisonForUSB and the
// report. A pack exception leaves before anything is written. LastGID, LastID and IDChangeCount
// keep their values unless the write and its readback succeeded; then the image takes every
// written cell (the history cells of the list included).
bool BoardWriteTxRom(IBoardSession& session);
bool BoardWriteRxRom(IBoardSession& session);
