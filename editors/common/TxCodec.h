#pragma once
// The transmitter settings the 308-family codecs pack and unpack the same way: blocks between the
// editor frame with its option areas and a 24LC04 image. Each model's codec calls them in its own
// order and adds what is its own.
#include "device/text/Colors.h"
#include "device/board/EEPROMLibs.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/common/TxRecordGrid.h"

#include <QString>
#include <array>
#include <functional>
#include <span>

class TModelEditorFrm;
class TTxFamilyEditorFrm;
struct TTxOptionAreas;
struct TShutdownTimes;

namespace TxCodec {

// Sets or clears the bits of `mask` in b.
inline void SetBit(quint8& b, quint8 mask, bool on) { b = on ? quint8(b | mask) : quint8(b & ~mask); }

// A default image's radio: the band, its default channel limit and the model's default power.
void SetDefaultBand(TEeprom24lc04& img, int model, quint8 band);
// A transmitter's default image: zeros but for the device type (`family`, `modelByte`), model
// byte 128 = 0 and band 4 with its channel limit and the model's power.
void SetTxDefault(TEeprom24lc04& img, quint8 family, quint8 modelByte, int model);

// ---- Packing. Blocks that find an inconsistent form throw ("Error Message ..."); a list the block
// packs without a selection throws too: nothing is packed from a missing choice.

// The form's type kind and mode (no selection reads 255), checked before anything is packed.
struct TKindAndMode {
    quint8 kind;
    quint8 mode;
};
TKindAndMode CheckedKindAndMode(const TModelEditorFrm& f);
// Bytes 136, 137: the group ID and ID edits. `hexDigitsOnly`: every character that is no hex digit
// reads as "0" first (the Vanto, the Kovra 304).
void PackGidAndId(const TModelEditorFrm& f, TEeprom24lc04& img, bool hexDigitsOnly = false);
// Byte 132 bits 5, 7 and byte 133 bit 3 from the interlock box.
void PackInterlock(const TTxOptionAreas& o, quint8& a, quint8& b);
// Bytes 138-141 of kinds 0 and 1: band, channel limit, channel, power (none chosen throws; a
// display-only box holding the board's value keeps it).
void PackBand(const TModelEditorFrm& f, int model, TEeprom24lc04& img);
// Frequency hopping: byte 132 bit 0, byte 133 bit 4, bytes 136-141 (no table, channel or power
// chosen throws).
void PackFhss(const TModelEditorFrm& f, TEeprom24lc04& img, quint8& a, quint8& b);
// Bytes 142, 144-145 and byte 133 bit 1 of mode 1 (`wake`: the wake-up list); in mode 1 a list
// without a selection throws.
void PackMode1Time(TModelEditorFrm& f, const TTxOptionAreas& o, int kind, bool wake, TEeprom24lc04& img, quint8& b);
// Mode 0 of kind 0: bytes 142, 144-145 and the safety wake (byte 133 bit 0) with its time.
void PackMode0Time(const TTxOptionAreas& o, TShutdownTimes& time, TEeprom24lc04& img, quint8& b);
// Bytes 129-131 and the SSI bit (byte 133 bit 6) from the selector area.
void PackSelector(const TTxOptionAreas& o, TEeprom24lc04& img, quint8& b);
// The hidden repair dates (bytes 160-191); a date that does not convert stays as it is.
void PackRepairDates(const TModelEditorFrm& f, TEeprom24lc04& img);
// The memo as the edit holds it (not trimmed), ANSI, cut or zero-padded to 16 bytes (192-207, or
// from `address` in another map).
void PackMemoAsItStands(const TModelEditorFrm& f, TEeprom24lc04& img, int address = TxMap::Memo);

// ---- Unpacking.

// Serial number (the last `serialBytes` of bytes 0-3, two hex digits each) and manufacturing date.
void UnpackIdentity(TModelEditorFrm& f, const TEeprom24lc04& img, int serialBytes = TxMap::SerialLength);
// The EEPROM-ID edits of a model whose image keeps bytes 9 and 13: the image's word when it is
// one of the model's kinds (modelByte, 0xA0 | modelByte, 0xB0 | modelByte), else the model's kind-0
// word and an "eeprom id error" report.
void ShowDeviceType(TModelEditorFrm& f, const TEeprom24lc04& img, quint8 family, quint8 modelByte);
// Bytes 9 and 13: a word not of the family is reported and set to the family's kind 0. A family
// that also takes a sibling model's boards (the 304 those of the Kovra 304) names its model byte.
void UnpackDeviceType(TModelEditorFrm& f, TEeprom24lc04& img, quint8 family, quint8 sibling = 0);
// The kind from byte 13, the mode, the editor's TypeKind_Change; throws when the box cannot show
// the kind. Returns the kind.
int UnpackKind(TModelEditorFrm& f, const TEeprom24lc04& img);
// Group ID (0xFE becomes 0 in the image) and ID of kinds 0 and 1.
void UnpackGidAndId(TModelEditorFrm& f, TEeprom24lc04& img);
// UnpackGidAndId for kinds 0 and 1; kind 0 shows the mode of byte 132 bit 0 (the other kinds'
// mode follows from the kind).
void UnpackIdAndMode(TModelEditorFrm& f, TEeprom24lc04& img, int kind);
// POS, PSSR, EMS: kind 0 shows the bits; other kinds report and clear each set bit.
void UnpackSafetyFlags(TTxOptionAreas& o, int kind, TEeprom24lc04& img);
// Start method, straight layout and interlock.
void UnpackStartAndInterlock(TTxOptionAreas& o, const TEeprom24lc04& img);
// Band block of kinds 0 and 1 (an unknown band is reported under `title` and set to 433 MHz).
void UnpackBand(TModelEditorFrm& f, int model, const QString& title, TEeprom24lc04& img);
// The band label of the band box's position (text "CH.<code>", hint the band name), the
// channel-limit list with byte 139 selected, the channel list up to the limit with byte 140
// selected (else the first channel). `listBand`: the band whose channel names are listed (a band
// without channels lists none); 0 lists the numbers of any band.
void UnpackChannelLists(TModelEditorFrm& f, int model, int listBand, const TEeprom24lc04& img);
// Frequency-hopping boxes of kind 2; byte 138 becomes the hopping band unless `keepBand`.
void UnpackFhss(TModelEditorFrm& f, TEeprom24lc04& img, bool keepBand = false);
// The mode-1 list of the kind and wake-up flag with the image's time selected.
void UnpackMode1List(TModelEditorFrm& f, int kind, bool wake, const TEeprom24lc04& img);
// Kind 0: the mode-0 safety wake and its time (shown only with firmware 04.28 or later, or none read).
void UnpackSafetyWake(TTxOptionAreas& o, int mode, TShutdownTimes& time, const TEeprom24lc04& img);
// Selector of byte 129: 1 to `maxSelector` its steps; 0 or a step count the box does not offer
// "Not in use".
void UnpackSelector(TTxOptionAreas& o, const TEeprom24lc04& img, int maxSelector = 3);
// PSSR's box is offered in kind 0, mode 0 with power start.
bool PssrInUse(const TTxOptionAreas& o, int mode);
// Byte 132 bit 3 (in `a`, the image's byte) from the PSSR box while the box is offered; else the
// bit stays as the image holds it.
void PackPssr(const TTxOptionAreas& o, int mode, quint8& a);
// The two mode-1 options of byte 133 as the boxes show them: rechargeable in mode 1 (bit 5), and
// the pushbutton wake of kinds 1 and 2 in mode 1 (bit 0) unless rechargeable is set, which
// clears it.
struct TMode1Options {
    bool rechargeable;
    bool wake;
};
TMode1Options Mode1OptionsOf(const TEeprom24lc04& img, int kind, int mode);
// The custom mode-1 time of byte 133 bit 1 in mode 1.
void UnpackCustomMode1Time(TModelEditorFrm& f, int kind, int mode, const TEeprom24lc04& img);
// Repair dates and memo.
void UnpackDatesAndMemo(TModelEditorFrm& f, const TEeprom24lc04& img);
// Why an image of the family (or of the sibling model whose boards the family also takes, as
// UnpackDeviceType) cannot be unpacked (a table byte out of range; with `en13849Mode1` an EN13849
// image with the mode bit clear), or an empty text.
QString UnpackError(const TEeprom24lc04& image, quint8 family, bool en13849Mode1, quint8 sibling = 0);

// The previous-GID cell of a write list: the image's own value while the group ID is the one last
// read or written, else the last one (which becomes the image's group ID).
void AppendPreviousGid(TEp24DataList& list, int prevAddress, quint8 prevInImage, quint8 gid);
// The transmitter write list: device type, previous GID/ID by the bookkeeping rule, the ID-change
// counter, the settings block and the memo. True when it holds cells.
enum class TxWriteOrder {
    Common,          // 9, 10, 11, 13, 38, 39, settings, memo
    DeviceTypeFirst, // 9, 13, 38, 39, 10, 11, settings, memo (the Kovra 304)
};
bool TxWriteList(const TEeprom24lc04& image, TEp24DataList& list, TxWriteOrder order = TxWriteOrder::Common);

// ---- The whole transmitter image of a 308-family model (307, 308, 312): the blocks above in the
// order of its codec, with the model's values. Where the models differ, the field says how.
struct TFamilyTx {
    quint8 family;                              // 0x07, 0x08, 0x12
    int model;                                  // RF tables
    QString bandTitle;                          // "Zorla 308 readback data..."
    const std::array<QString, 81>* labels;      // record area
    bool memoTrimmed;                           // the 308 trims the memo, the 307 stores it as it stands
    bool keepFhssBand;                          // kind 2 unpacks without setting byte 138 (307)
    bool selectorShown;                         // the selector area is offered
    int maxSelector;                            // byte 129 above this unpacks as "Not in use"
    TShutdownTimes* mode0Time;                  // the form's mode-0 safety-wake time; null: the form
                                                // keeps that time in its spin edits only (312)
    bool kind1ClearsFhssBit = false;            // kind 1 packs byte 133 bit 4 as 0 (307); else kept (308)
    // An EN13849 image with the mode bit clear: refused before anything changes (312), else
    // reported and unpacked in mode 1 (307, 308).
    bool en13849Mode0Stops = false;
    // The start method, interlock and the two mode-1 option boxes are unpacked before the radio and
    // the mode-1 list (312), else after the mode-1 list (307, 308). The rechargeable box's handler
    // selects "no shutdown" in the list: after the list it shows that, before it the list shows the
    // image's time.
    bool optionsBeforeMode1List = false;
    int pressingCount = TxMap::PressingTimesCount;    // record area: pressing-count words from byte 48
    int lockCount = TxMap::LockTimesCount;      // lock-count words from byte 82
    TxSelectorRow selectorRow = TxSelectorRow::Names;
};
// Packs the form into a copy of `image` and stores it when every block passed (throws otherwise).
void PackFamilyTx(TModelEditorFrm& f, TTxOptionAreas& o, const TFamilyTx& p, TEeprom24lc04& image);
// Unpacks the image (repairing it where the rules say) into the form. An image UnpackError refuses
// throws before anything changes.
void UnpackFamilyTx(TTxFamilyEditorFrm& f, const TFamilyTx& p, TEeprom24lc04& img);

} // namespace TxCodec
