#pragma once
// The parameter-file loaders of the models: the common steps of opening a model's file, checking
// its side and device type, and replacing the editor's image only for a file it accepts.
#include "device/board/EEPROMLibs.h"

#include <QString>
#include <functional>

class TModelEditorFrm;

// The loaders of a model's parameter file take the model code: the file's type key, sections and
// device-type words are those of the model's catalogue row.
//
// A model with a 24LC04 transmitter and a 93LC46 receiver. The file's side is read whole into a
// scratch image: a transmitter file needs the model's family and a type kind of its model byte in
// the device-type cells and an image that `unpackError` accepts, a receiver file the receiver's
// device-type bytes. Only then the editor switches to that side and the image is replaced (the
// caller unpacks). A missing file shows its message; other refusals answer false; a cell too large
// for its cell or an image that cannot be shown throws ErrorMessage. Nothing changes before.
bool LoadModelParamFile(TModelEditorFrm* form, const QString& fileName, int modelCode, TEeprom24lc04& txImage,
                        TEeprom93lc46& rxImage, QString (*unpackError)(const TEeprom24lc04&));
// A transmitter-only model (ReadTxOnlyParamFile's rules). Only for a file it accepts: the side flag
// set, the editor's transmitter defaults loaded (`loadDefaults`), the status bar's third panel
// MsgText[99] and the image replaced (the caller unpacks).
bool LoadTxOnlyModelParamFile(TModelEditorFrm* form, const QString& fileName, int modelCode, TEeprom24lc04& image,
                              bool& isTxFlag, const std::function<void()>& loadDefaults);
