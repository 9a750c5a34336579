#pragma once
// The parameter-file loaders of the models: the common steps of opening a model's file, checking
// its side and device type, and replacing the editor's image only for a file it accepts.
#include "device/board/EEPROMLibs.h"

#include <QString>
#include <functional>

class TModelEditorFrm;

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
