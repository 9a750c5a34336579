// An unchanged read-then-write changes nothing on the board: every editor, on both sides, packs an
// image it accepts (unpacks it, and would write and save it without asking for a choice) back byte
// for byte, on one form reused from image to image, but for the cells that a rule of the model's
// codec sets. Those rules are listed below, each with what it sets and why.
#include "common/RecordingPrompts.h"
#include "device/board/ModelCatalog.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/link/ApiUSB.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/text/CommOptionUnit.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"
#include "tests/editors/RandomImages.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace RandomImages;
using namespace TxMap;

namespace {

// Each side of each model gets this many random images; every side must accept more than a fifth
// of them (more than 60) or the test fails.
constexpr int ImagesPerSide = 300;

using Tx = TEeprom24lc04;
using Rx93 = TEeprom93lc46;

// ---- Facts of a transmitter image of the common map.

int KindOf(const Tx& r) { return TypeKindOfModelByte(r[EEIDLow]) < 0 ? 0 : TypeKindOfModelByte(r[EEIDLow]); }
// A normal-kind image takes its mode from the Mode1 bit of OptionA; every other kind counts as
// mode 1 whatever that bit holds.
int ModeOf(const Tx& r) { return KindOf(r) == KindNormal ? (r[OptionA] & OptA::Mode1) : 1; }
// True when any bit of `mask` is set, so a mask of several bits asks "any of them", not "all of
// them".
bool Has(const Tx& r, int address, quint8 mask) { return (r[address] & mask) != 0; }
void Set(Tx& e, int address, quint8 mask, bool on) { SetBit(e, address, mask, on); }
// The rechargeable bit counts only in mode 1; in mode 0 a set bit is ignored here, and the rules
// below write it 0.
bool Rechargeable(const Tx& r) { return ModeOf(r) == 1 && Has(r, OptionB, OptB::Rechargeable); }
// The pushbutton wake of kinds 1 and 2 (the rechargeable mode excludes it).
bool PushbuttonWake(const Tx& r) { return KindOf(r) != KindNormal && Has(r, OptionB, OptB::Wake) && !Rechargeable(r); }
// Each nibble above 9 counts as 0: 0x15 gives 15, 0x1F gives 10 and 0xA3 gives 3.
int BcdValue(quint8 b) { return ((b >> 4) > 9 ? 0 : (b >> 4)) * 10 + ((b & 0x0F) > 9 ? 0 : (b & 0x0F)); }

// A fold over `||`: true when `row` equals any of the rows given, false when none are given.
template <class... Rows>
bool OneOf(TModelRow row, Rows... rows)
{
    return ((row == rows) || ...);
}
// The 307, 308 and 312, which share most of the rules below.
bool Family308(TModelRow row) { return OneOf(row, RowZorla307, RowZorla308, RowZorla312); }

// The selector's step count as the model offers it (0 where it offers none).
int OfferedSteps(TModelRow row, const Tx& r)
{
    // The raw selector byte; a model that offers steps keeps it only within its own range, and any
    // other value counts as 0 (no selector).
    const int steps = r[Selector];
    switch (row) {
    // The 307 offers up to 2 steps.
    case RowZorla307: return steps <= 2 ? steps : 0;
    case RowZorla308: {
        // The firmware version is two BCD bytes, major then minor: 0x04 0x15 is 4.15 and offers
        // steps, while 0x04 0x10 (4.10) does not.
        const int major = BcdValue(r[FirmwareVersion]), minor = BcdValue(r[FirmwareVersion + 1]);
        const bool selectorFirmware = (major >= 5 && major <= 99) || (major == 4 && minor >= 15);
        return selectorFirmware && steps <= 3 ? steps : 0;
    }
    case RowZorla312: return steps <= 3 ? steps : 0;
    // The Vanto keeps the byte whatever it holds.
    case RowZorlaVanto: return steps;
    // The 304, the Kovra 304 and the 1700 offer no selector.
    default: return 0;
    }
}

// A rule of a model's codec that sets cells whatever the image holds.
struct TxRule {
    const char* what; // the cells it sets, and why
    // Whether the rule is part of the codec of this model at all.
    bool (*applies)(TModelRow row);
    // Reads the image as read (`read`) and changes `expected`; a rule may also read `expected` to
    // see what earlier rules set.
    void (*apply)(TModelRow row, const Tx& read, Tx& expected);
};

// Every model but the 1700, whose transmitter has its own map.
bool AllCommonMap(TModelRow row) { return row != RowZorla1700; }

// The memo is cut at its first zero byte: "AB\0C" becomes "AB\0\0"; a memo with no zero is left as
// it is.
const TxRule MemoRule = {"the memo shows the text up to its first zero byte: the bytes after it are written 0",
                         [](TModelRow) { return true; },
                         [](TModelRow, const Tx&, Tx& e) {
                             const auto end = e.begin() + Memo + MemoLength;
                             std::fill(std::find(e.begin() + Memo, end, quint8(0)), end, quint8(0));
                         }};

const TxRule MemoTrimRule = {"the 308 trims the memo (both sides)", [](TModelRow row) { return row == RowZorla308; },
                             [](TModelRow, const Tx&, Tx& e) {
                                 // `end` is the first zero byte, or the memo's end; the trim looks
                                 // only at the text before it.
                                 const auto begin = e.begin() + Memo,
                                            end = std::find(begin, e.begin() + Memo + MemoLength, quint8(0));
                                 // Bytes up to 0x20 (spaces and control bytes) are trimmed at both
                                 // ends: "  AB \0X" keeps "AB".
                                 const auto first = std::find_if(begin, end, [](quint8 c) { return c > 0x20; });
                                 auto last = end;
                                 while (last != first && *(last - 1) <= 0x20)
                                     --last;
                                 std::vector<quint8> text(first, last);
                                 // The trimmed text is moved to the start of the memo and every
                                 // byte after it is zero.
                                 std::fill(begin, begin + MemoLength, quint8(0));
                                 std::copy(text.begin(), text.end(), begin);
                             }};

// Applied in this order to one copy of the image; the power rule reads `e[Band]`, so it sees the
// band after the 433 MHz rule has replaced an unlisted one.
const std::vector<TxRule> TxRules = {
    {"byte 128 (model code) is written 0", AllCommonMap, [](TModelRow, const Tx&, Tx& e) { e[ModelCode] = 0; }},
    {"the 304 takes the Kovra 304's boards and writes its own device type",
     [](TModelRow row) { return row == RowZorla304; },
     [](TModelRow, const Tx& r, Tx& e) { e[EEIDLow] = ModelByteOfKind(0x04, KindOf(r)); }},
    {"group ID FE shows as 00 and is stored so (kinds 0, 1)", AllCommonMap,
     [](TModelRow, const Tx& r, Tx& e) {
         // Kinds other than frequency hopping store group ID 0xFE as 0.
         if (KindOf(r) != KindFhss && r[GID] == 0xFE)
             e[GID] = 0;
     }},
    {"a band the model does not list is reported and becomes 433 MHz (kinds 0, 1)", AllCommonMap,
     [](TModelRow row, const Tx& r, Tx& e) {
         // Band code 4 is the 433 MHz band.
         if (KindOf(r) != KindFhss && TZorlaFreqRec::_Get_Band_Index(ModelCatalog[row].ModelCode, r[Band]) < 0)
             e[Band] = 4;
     }},
    {"a power code outside 0-31 and 128-159 shows the band's default power (kinds 0, 1; the 1700 on its own bands)",
     [](TModelRow) { return true; },
     [](TModelRow row, const Tx& r, Tx& e) {
         const int model = ModelCatalog[row].ModelCode;
         const int power = r[Power];
         // Codes 32 to 127 and from 160 up are outside: 100 and 200 are replaced, while 13 and 131
         // are kept.
         const bool outside = (power >= 32 && power <= 127) || power >= 160;
         // The default is looked up for the band in `e`, so it is skipped when that band is still
         // unlisted.
         if (KindOf(r) != KindFhss && outside && TZorlaFreqRec::_Get_Band_Index(model, e[Band]) >= 0)
             e[Power] = TZorlaFreqRec::_Get_dBm_DefaultValue(model, e[Band]);
     }},
    {"a channel above the channel list (or 0) shows the list's first channel, 01 (kinds 0, 1; the 1700)",
     [](TModelRow) { return true; },
     [](TModelRow, const Tx& r, Tx& e) {
         // A limit of 0 or above 68 counts as 68; with a limit of 20, channel 25 becomes 1, and
         // channel 0 always becomes 1.
         const int limit = r[ChannelLimit] == 0 || r[ChannelLimit] > 68 ? 68 : r[ChannelLimit];
         if (KindOf(r) != KindFhss && (r[Channel] < 1 || r[Channel] > limit))
             e[Channel] = 1;
     }},
    {"kinds 1, 2 have no POS, PSSR, EMS: set bits are reported and cleared",
     [](TModelRow row) { return row == RowZorla304 || Family308(row); },
     [](TModelRow, const Tx& r, Tx& e) {
         // Only normal-kind images keep POS, PSSR and EMS.
         if (KindOf(r) != KindNormal)
             e[OptionA] &= quint8(~(OptA::POS | OptA::PSSR | OptA::EMS));
     }},
    {"an EN13849 image in mode 0 is reported and shown in mode 1",
     [](TModelRow row) { return row == RowZorla304 || Family308(row); },
     [](TModelRow, const Tx& r, Tx& e) {
         // An EN13849 image always packs with the mode-1 bit set.
         if (KindOf(r) == KindEN13849)
             Set(e, OptionA, OptA::Mode1, true);
     }},
    {"interlock: one choice of bits 132.5, 132.7, 133.3 (both 132 bits: none)",
     [](TModelRow row) { return Family308(row) || row == RowZorlaVanto; },
     [](TModelRow, const Tx& r, Tx& e) {
         const bool all = Has(r, OptionA, OptA::InterlockAll), only = Has(r, OptionA, OptA::Interlock1to6);
         // i is 1 for 1-to-6 only, 2 for all only, and 0 for both or neither; then 133.3 gives
         // choice 3, so both 132 bits together with 133.3 pack as 133.3 alone.
         int i = all && !only ? 2 : only && !all ? 1 : 0;
         if (i == 0 && Has(r, OptionB, OptB::InterlockOneAtATime))
             i = 3;
         Set(e, OptionA, OptA::Interlock1to6, i == 1);
         Set(e, OptionA, OptA::InterlockAll, i == 2);
         Set(e, OptionB, OptB::InterlockOneAtATime, i == 3);
     }},
    {"EMS Check is offered in mode 1 only: mode 0 packs it 0",
     [](TModelRow row) { return row == RowZorla304 || Family308(row); },
     [](TModelRow, const Tx& r, Tx& e) {
         // Mode 0 packs the EMS bit as 0.
         if (ModeOf(r) == 0)
             Set(e, OptionA, OptA::EMS, false);
     }},
    {"rechargeable is a mode-1 option: mode 0 packs it 0",
     [](TModelRow row) { return AllCommonMap(row) && row != RowZorlaVanto; },
     [](TModelRow, const Tx& r, Tx& e) {
         if (ModeOf(r) == 0) // (the Kovra 304 reads its mode from 132.0 too)
             Set(e, OptionB, OptB::Rechargeable, false);
     }},
    {"the safety-button wake (133.0) is a mode-0 option of kind 0; rechargeable excludes the pushbutton wake",
     Family308,
     [](TModelRow, const Tx& r, Tx& e) {
         // A normal-kind image keeps the wake bit only in mode 0; other kinds keep it only as the
         // pushbutton wake, which rechargeable excludes.
         if (KindOf(r) == KindNormal ? ModeOf(r) == 1 : !PushbuttonWake(r))
             Set(e, OptionB, OptB::Wake, false);
     }},
    {"the 304's option bits without a box: 132 bits 1, 6, 7; 133 bits 3, 6, 7, and by kind 133.0, 133.2, 133.4",
     [](TModelRow row) { return row == RowZorla304; },
     [](TModelRow, const Tx& r, Tx& e) {
         // The 304 always clears these three bits of 132.
         e[OptionA] &= quint8(~(OptA::Start7th | OptA::Straight | OptA::Interlock1to6));
         // Indexed by kind: kind 0 keeps Wake, kind 1 keeps Unused2 and kind 2 keeps FhssFixTable;
         // the bits in the next line are kept for every kind.
         static constexpr quint8 keptB[] = {OptB::Wake, OptB::Unused2, OptB::FhssFixTable}; // kind 0, 1, 2
         e[OptionB] &= quint8(keptB[KindOf(r)] | OptB::CustomMode1Time | OptB::Rechargeable);
     }},
    {"the 308 family's unused bits of 133: bit 7 (but the 312's MSSI), bit 2 (kept for kind 1), bit 4 (frequency "
     "hopping; the 308 keeps it for kind 1)",
     Family308,
     [](TModelRow row, const Tx& r, Tx& e) {
         const int kind = KindOf(r);
         // Only the 312 keeps 133.7 here, and the MSSI rule below decides for it.
         if (row != RowZorla312)
             Set(e, OptionB, OptB::MSSI, false);
         if (kind != KindEN13849)
             Set(e, OptionB, OptB::Unused2, false);
         // The 308 keeps 133.4 for kind 1; the 307 and 312 clear it for kinds 0 and 1.
         if (kind == KindNormal || (kind == KindEN13849 && row != RowZorla308))
             Set(e, OptionB, OptB::FhssFixTable, false);
     }},
    {"the 312's MSSI/FSI (133.7) only where its box is offered", [](TModelRow row) { return row == RowZorla312; },
     [](TModelRow, const Tx& r, Tx& e) {
         const int kind = KindOf(r);
         // An interlock is chosen when exactly one 132 bit is set, or when 133.3 is set and the
         // all bit is not.
         const bool interlock = Has(r, OptionA, OptA::InterlockAll) != Has(r, OptionA, OptA::Interlock1to6)
                                || (!Has(r, OptionA, OptA::InterlockAll) && Has(r, OptionB, OptB::InterlockOneAtATime));
         // The box is offered only when every one of these holds; when any fails, 133.7 packs as
         // 0.
         const bool offered = kind != KindFhss && r[Selector] >= 1 && r[Selector] <= 3 && !interlock
                              && !Has(r, OptionB, OptB::SSI) && !Has(r, OptionA, OptA::Straight) && !PushbuttonWake(r)
                              && !Rechargeable(r)
                              && !(kind == KindNormal && ModeOf(r) == 0 && Has(r, OptionB, OptB::Wake));
         if (!offered)
             Set(e, OptionB, OptB::MSSI, false);
     }},
    {"the Vanto writes 132.6 (straight layout, no box) as 0", [](TModelRow row) { return row == RowZorlaVanto; },
     [](TModelRow, const Tx&, Tx& e) { Set(e, OptionA, OptA::Straight, false); }},
    {"the Kovra 304 writes 132 as 1 (mode 1, nothing else)", [](TModelRow row) { return row == RowZKovra304; },
     [](TModelRow, const Tx&, Tx& e) { e[OptionA] = OptA::Mode1; }},
    {"frequency hopping: band 9; FIX Channel clears 133.4; table 0 shows the first table (kind 2)",
     [](TModelRow row) { return row == RowZorla304 || Family308(row); },
     [](TModelRow, const Tx& r, Tx& e) {
         // Frequency hopping (kind 2) only; the other kinds are handled by the band and channel
         // rules above.
         if (KindOf(r) != KindFhss)
             return;
         e[Band] = BandFhss;
         // The FIX Channel bit 133.4 survives only in mode 1.
         if (!Has(r, OptionA, OptA::Mode1))
             Set(e, OptionB, OptB::FhssFixTable, false);
         if (r[Channel] == 0)
             e[Channel] = 1;
     }},
    {"mode-1 time: rechargeable stores 255 (no custom time); the custom time stores 2; a listed code its list "
     "item's code (64 no shutdown, frequency hopping 0 -> 1) and no time word; mode 0 none of them",
     AllCommonMap,
     [](TModelRow row, const Tx& r, Tx& e) {
         // The pushbutton wake picks its own list of shutdown codes, except on the 304 and the
         // Kovra 304.
         const int kind = KindOf(r);
         const bool wake = PushbuttonWake(r) && row != RowZorla304 && row != RowZKovra304;
         // The index of the read code in the list for this kind and wake.
         const int listed = TTXMode1_ShutdownTimes::GetIndexOfValue(kind, wake, r[Mode1Shutdown]);
         // The Kovra 304 always packs mode 1, whatever its mode bit holds.
         const bool mode1 = row == RowZKovra304 || ModeOf(r) == 1; // the Kovra 304 packs mode 1
         // Rechargeable wins over a custom time; the Vanto is not covered by this case.
         if (mode1 && Rechargeable(r) && row != RowZorlaVanto) {
             e[Mode1Shutdown] = TTXMode1_ShutdownTimes::GetNoShutdownValue();
             Set(e, OptionB, OptB::CustomMode1Time, false);
         } else if (mode1 && Has(r, OptionB, OptB::CustomMode1Time)) {
             // A custom time stores code 2 and keeps the time word as read.
             e[Mode1Shutdown] = 2;
         } else if (mode1 || row == RowZorla304 || row == RowZorlaVanto) {
             // (Mode 0 of the 304 and the Vanto: the mode-1 box's code, 2 when it shows none.)
             e[Mode1Shutdown] = TTXMode1_ShutdownTimes::GetValueOfIndex(kind, wake, listed);
             // A listed code has no time word.
             SetWord(e, ShutdownTime, 0);
             Set(e, OptionB, OptB::CustomMode1Time, false);
         } else {
             // Mode 0 of the other models stores code 0 and no custom time.
             e[Mode1Shutdown] = 0;
             Set(e, OptionB, OptB::CustomMode1Time, false);
             // Mode 0 keeps the time word for the safety-button wake only.
             if (!(Family308(row) && Has(r, OptionB, OptB::Wake)))
                 SetWord(e, ShutdownTime, 0);
         }
     }},
    {"selector: a step count the model does not offer is not in use; unused steps and an unused SSI are 0; "
     "the 304 and the Kovra 304 have none",
     AllCommonMap,
     [](TModelRow row, const Tx& r, Tx& e) {
         // The offered count replaces the byte, so an unoffered count packs as 0.
         const int steps = OfferedSteps(row, r);
         e[Selector] = quint8(steps);
         if (steps == 0) {
             // With no steps, both step bytes are 0 and the 308 family clears SSI too.
             e[Steps12] = 0;
             e[Steps34] = 0;
             if (Family308(row))
                 Set(e, OptionB, OptB::SSI, false);
         } else if (steps == 1) {
             e[Steps34] = 0;
         } else if (steps == 2) {
             // Two steps keep only the high nibble of the step 3-4 byte: 0x21 becomes 0x20.
             e[Steps34] &= 0xF0;
         }
     }},
    {"byte 143 (selector status memory, kept by the transmitter) is written 0 by the 304, 307 and 308",
     [](TModelRow row) { return OneOf(row, RowZorla304, RowZorla307, RowZorla308); },
     [](TModelRow, const Tx&, Tx& e) { e[SelectorStatus] = 0; }},
    MemoRule,
    MemoTrimRule,
    {"the 1700's interlock byte is written whole: 0x80, 0x20 or 0 (both bits or neither: 0)",
     [](TModelRow row) { return row == RowZorla1700; },
     [](TModelRow, const Tx& r, Tx& e) {
         // Both bits or neither give 0; only 0x20 gives 0x20; only 0x80 gives 0x80.
         const bool only6 = r[0x84] & 0x80, all = r[0x84] & 0x20;
         e[0x84] = only6 == all ? 0 : all ? 0x20 : 0x80;
     }},
    {"the Z1700E has no double speed: 133 bits 0-3 cleared", [](TModelRow row) { return row == RowZorla1700; },
     [](TModelRow, const Tx& r, Tx& e) {
         // When byte 0x80 holds 1, the low nibble of 0x85 packs as 0.
         if (r[0x80] == 1)
             e[0x85] &= 0xF0;
     }},
};

Tx ExpectedTx(TModelRow row, const Tx& read)
{
    // Cells that no rule touches must come back exactly as read.
    Tx e = read;
    for (const TxRule& rule : TxRules)
        if (rule.applies(row))
            rule.apply(row, read, e);
    return e;
}

// A 93LC46 receiver (the 304, 307, 308 and Vanto).
Rx93 ExpectedRx93(TModelRow row, const Rx93& read)
{
    // Each word's high byte is the byte of the higher address, as the shifts below show.
    Rx93 e = read;
    // Group ID FE shows as 00 and is stored so.
    if ((read[4] >> 8) == 0xFE)
        e[4] &= 0x00FF;
    // Word 8 holds function digits 5 and 6 in its high byte; the 304 has no buttons N and S.
    e[8] = row == RowZorla304 ? 0 : quint16(read[8] & 0xFF00);
    // A mode-0 code not in the table becomes " 5 mins" (the 304 keeps the relay options with it);
    // the 304 has no Start LV and Stop LV.
    if (std::find(std::begin(RxMap::Mode0Codes), std::end(RxMap::Mode0Codes), quint8(read[9] & 0xFF))
        == std::end(RxMap::Mode0Codes))
        e[9] = row == RowZorla304 ? quint16((read[9] & 0xFF00) | 0x28) : RxMap::DefaultRelayShutdown;
    // Clears two bits of word 9's high byte for the 304.
    if (row == RowZorla304)
        e[9] &= quint16(~0x1800);
    // The memo, low byte first, as the transmitter's.
    Tx memo{};
    // Copied into a transmitter-layout buffer so the transmitter's memo rules apply: word 0x4241
    // gives 'A' then 'B'.
    for (int k = 0; k < 8; ++k) {
        memo[size_t(Memo + 2 * k)] = quint8(read[size_t(40 + k)] & 0xFF);
        memo[size_t(Memo + 2 * k + 1)] = quint8(read[size_t(40 + k)] >> 8);
    }
    // The same buffer is passed as read and expected; neither memo rule reads the image as read.
    for (const TxRule* rule : {&MemoRule, &MemoTrimRule})
        if (rule->applies(row))
            rule->apply(row, memo, memo);
    // Back into words 40-47, low byte first, as it was taken out.
    for (int k = 0; k < 8; ++k)
        e[size_t(40 + k)] = quint16(memo[size_t(Memo + 2 * k + 1)] << 8 | memo[size_t(Memo + 2 * k)]);
    return e;
}

// The Zorla312's 24LC04 receiver.
Tx ExpectedRx312(const Tx& read)
{
    // Byte 8 holds the group ID of this receiver: 0xFE packs as 0.
    Tx e = read;
    if (read[8] == 0xFE)
        e[8] = 0;
    e[12] = 0; // written 0
    // The listed mode-0 minutes; any other value in byte 19 packs as 5.
    static constexpr quint8 minutes[] = {0, 1, 3, 5, 10, 15, 20, 25, 30};
    if (std::find(std::begin(minutes), std::end(minutes), read[19]) == std::end(minutes))
        e[19] = 5; // " 5 mins"
    // The memo is cut at its first zero, as the transmitter's MemoRule does.
    const auto end = e.begin() + Memo + MemoLength;
    std::fill(std::find(e.begin() + Memo, end, quint8(0)), end, quint8(0));
    return e;
}

// The differing cells, "address: expected -> packed".
template <class Image>
QString Difference(const Image& expected, const Image& packed)
{
    // Addresses in decimal and values in hex, so "130: ff -> 0" is one line of the failure
    // message.
    QString out;
    for (size_t a = 0; a < expected.size(); ++a)
        if (expected[a] != packed[a])
            out += QStringLiteral("%1: %2 -> %3  ").arg(a).arg(expected[a], 0, 16).arg(packed[a], 0, 16);
    return out;
}

// Unpacks and packs random images on one form of `row`'s side `tx`; each accepted one must come
// back as `expected` makes it from the image read. Returns how many were accepted.
template <class Image>
int RepackOnOneForm(TModelRow row, bool tx, Image* (TModelEditorFrm::*imageOf)(), const std::function<Image()>& random,
                    const std::function<Image(const Image&)>& expected)
{
    // One editor serves every image of the side, so state left over from one image would show up
    // in the next one's pack.
    const std::unique_ptr<IModelEditor> editor = MakeFrameEditor(row);
    TModelEditorFrm& form = *static_cast<TFrameEditorAdapter*>(editor.get())->Editor();
    form.TxRx_is_Change(tx);
    // A reference to the form's own image: assigning to it is what the next unpack reads, and the
    // pack writes back into it.
    Image& image = *(form.*imageOf)();
    int accepted = 0;
    for (int i = 0; i < ImagesPerSide; ++i) {
        // The image as generated is kept, because `image` is overwritten by the pack.
        const Image read = random();
        image = read;
        try {
            form.UnpackSide(tx);
        } catch (const std::exception&) {
            // A refused image is not counted and not packed.
            continue; // refused before anything changes
        }
        // An image that would make the technician choose is skipped without being counted.
        if (!form.UnshownSettingText().isEmpty() || (tx && form.SelectionIncomplete()))
            continue; // the technician must choose first
        // Counted before the pack, so an image whose pack throws still counts as accepted and is
        // reported.
        ++accepted;
        try {
            form.PackSide(tx);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "image " << i << " (" << Hex(read).toStdString() << "): the pack refuses: " << e.what();
            continue;
        }
        // A mismatch is a failure but does not stop the loop, so every differing image is
        // reported.
        if (image != expected(read))
            ADD_FAILURE() << "image " << i << " (" << Hex(read).toStdString()
                          << "): " << Difference(expected(read), image).toStdString();
    }
    return accepted;
}

} // namespace

TEST(UnchangedRepack, EveryAcceptedImageComesBackAsRead)
{
    FillDefaultMessages();
    RecordingPrompts prompts;
    // A fixed seed, so a failing image recurs in the next run.
    Generator random(2024);
    // ForEveryModel resets the shared device values and group-ID bookkeeping before each model.
    ForEveryModel([&](const ModelCase& m) {
        const TModelFacts& model = m.model;
        {
            SCOPED_TRACE("transmitter");
            const int accepted = RepackOnOneForm<Tx>(
                model.Row, true, &TModelEditorFrm::TxImage, [&] { return random.TxOf(m, true); },
                [&](const Tx& read) { return ExpectedTx(model.Row, read); });
            EXPECT_GT(accepted, ImagesPerSide / 5);
        }
        // The receiver ROM picks the pass: 93 means a 93LC46 in words, 24 means the 312's 24LC04;
        // any other value skips the receiver.
        if (model.RxRom == 93) {
            SCOPED_TRACE("receiver");
            const int accepted = RepackOnOneForm<Rx93>(
                model.Row, false, &TModelEditorFrm::Rx93Image, [&] { return random.Rx93(); },
                [&](const Rx93& read) { return ExpectedRx93(model.Row, read); });
            EXPECT_GT(accepted, ImagesPerSide / 5);
        } else if (model.RxRom == 24) {
            SCOPED_TRACE("receiver");
            // The 312's receiver goes through the transmitter image type with its own expected
            // rules.
            const int accepted = RepackOnOneForm<Tx>(
                model.Row, false, &TModelEditorFrm::Rx24Image, [&] { return random.Rx312(); },
                [](const Tx& read) { return ExpectedRx312(read); });
            EXPECT_GT(accepted, ImagesPerSide / 5);
        }
    });
}
