/*
 * Converts between the 93LC46 receiver image (the RxMap layout) and the editor's controls.
 * PackRxImage writes the group ID, function code, relay and mode-0 word, repair dates and memo
 * into a copy, and assigns the copy only at the end. UnpackRxImage fills the form and the record
 * grid and repairs an unknown mode-0 code in the image itself. BuildRxWriteList selects the words
 * to write and reads and updates the shared LastGID.
 */
#include "editors/common/RxCodec.h"

#include "device/text/AnsiCodec.h"
#include "device/text/BinTabUnit1.h"
#include "device/text/CommFunit.h"
#include "device/board/CommFunitBoard.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "editors/common/ModelEditorFrame.h"
#include "editors/common/RxMemoryMap.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {
// Two lower-case hex digits of a byte, used for the previous-GID row.
QString Hex2(quint8 b) { return Format(QStringLiteral("%2.2x"), {b}); }
// Sets or clears only the bits in mask; all other bits of b are kept.
void SetBit(quint8& b, quint8 mask, bool on) { b = on ? quint8(b | mask) : quint8(b & ~mask); }

// The relay boxes with their bits of word 9's high byte.
std::array<std::pair<QCheckBox*, quint8>, 4> RelayBoxes(const TRxControls& c)
{
    using namespace RxMap;
    return {{{c.northSouth, Relay::NorthSouthExchange},
             {c.upDown, Relay::UpDownNo1stOn2nd},
             {c.startLV, Relay::StartLV},
             {c.stopLV, Relay::StopLV}}};
}
} // namespace

// ---- Receiver

void SetRxDefault(TEeprom93lc46& image)
{
    image.fill(0);
    image[RxMap::GidWord] = RxMap::EEIDByte;
    image[RxMap::EEIDLowWord] = RxMap::EEIDByte;
    image[RxMap::RelayShutdown] = RxMap::DefaultRelayShutdown;
}

void PackRxImage(const TModelEditorFrm* form, const TRxControls& c, TEeprom93lc46& image)
{
    using namespace RxMap;
    TEeprom93lc46 img = image;
    const QString gid = c.gidHexDigitsOnly ? HexDigitsOnly(form->GID_Combo1->text()) : form->GID_Combo1->text();
    // The group ID goes in the high byte and the device-type byte in the low byte, so GID text
    // "3C" gives 0x3CAA.
    img[GidWord] = quint16((HexTextToInt(gid) & 0xFF) << 8 | EEIDByte);
    // The high byte of word 6 is kept as read; only its low byte is forced to the device-type
    // byte.
    img[EEIDLowWord] = quint16(High(img, EEIDLowWord) << 8 | EEIDByte);
    const QString code = c.functionCode->text();
    // The six function-code characters are split four and two: "123456" gives word 7 = 0x1234 and
    // word 8 = 0x5600.
    img[FuncCode1to4] = quint16(HexTextToInt(code.mid(0, 4)));
    img[FuncCode5to6] = quint16((HexTextToInt(code.mid(4, 2)) & 0xFF) << 8);
    // Starts from the stored relay byte, so the bit of a null box keeps its image value.
    quint8 relay = High(img, RelayShutdown);
    for (auto [box, bit] : RelayBoxes(c))
        if (box)
            SetBit(relay, bit, box->isChecked());
    // The mode-0 code fills the low byte; with no selection, Mode0CodeOfIndex gives 0x28.
    img[RelayShutdown] = quint16(relay << 8 | Mode0CodeOfIndex(c.mode0Time->currentIndex()));
    for (int n = 1; n <= RepairDateCount; ++n) {
        quint16 year = 0, monthDay = 0;
        try {
            SetYMD(form->SDate[size_t(n - 1)]->text(), year, monthDay);
        } catch (const ErrorMessage&) {
            continue; // hidden field: left as the image holds it
        }
        img[RepairDateWord(n)] = monthDay;
        img[RepairDateWord(n) + 1] = year;
    }
    TAnsiWordArray memo{};
    // Stores the ANSI bytes unchanged, at most 16, two per word with the first in the low byte:
    // "AB" gives memo[0] = 0x4241. Words beyond the text stay zero.
    if (c.memoAsItStands) {
        const QByteArray bytes = AnsiCodec::encode(form->Customer_Memo->text()).left(2 * MemoWords);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            memo[size_t(i / 2)] |= quint16(quint8(bytes[i]) << (i % 2 ? 8 : 0));
    } else {
        TextToWordArray(form->Customer_Memo->text(), memo);
    }
    // Only the first MemoWords words of the array go into words 40 to 47.
    std::copy_n(memo.begin(), MemoWords, img.begin() + Memo);
    image = img;
}

void UnpackRxImage(TModelEditorFrm* form, const TRxControls& c, TEeprom93lc46& img, const std::array<QString, 81>& L)
{
    using namespace RxMap;
    // The serial is shown as eight hex digits, word 0 first.
    form->SN_MEdit1->setText(Format(QStringLiteral("%4.4x%4.4x"), {img[Serial], img[Serial + 1]}));
    form->MfgDate_MEdit1->setText(YmdTextOfWords(img[MfgYear], img[MfgMonthDay], u'/'));
    form->GID_Combo1->setText(ByteToHex(High(img, GidWord)));
    // Both device-type edits show the literal "AA" whatever the image holds.
    form->EE_MEdit1->setText(QStringLiteral("AA"));
    form->EE_MEdit2->setText(QStringLiteral("AA"));
    for (int n = 1; n <= RepairDateCount; ++n)
        form->SDate[size_t(n - 1)]->setText(YmdTextOfWords(img[RepairDateWord(n) + 1], img[RepairDateWord(n)], u'/'));
    c.functionCode->setText(Format(QStringLiteral("%4.4x%2.2x"), {img[FuncCode1to4], High(img, FuncCode5to6)}));
    // An unknown code is replaced in the caller's image by the default word, so a later pack or
    // write sees 0x0028, not the unknown value.
    int i = Mode0IndexOfCode(Low(img, RelayShutdown));
    if (i < 0) {
        img[RelayShutdown] = DefaultRelayShutdown;
        i = Mode0DefaultIndex;
    }
    c.mode0Time->setCurrentIndex(i);
    const quint8 relay = High(img, RelayShutdown);
    for (auto [box, bit] : RelayBoxes(c))
        if (box)
            box->setChecked(relay & bit);
    QString memo;
    // Each word gives two characters; the text is cut at the first NUL, so unused zero words add
    // nothing.
    for (int w = 0; w < MemoWords; ++w)
        memo += WordToAnsiChars(img[Memo + w]);
    const int nul = int(memo.indexOf(QChar(0)));
    form->Customer_Memo->setText(nul >= 0 ? memo.left(nul) : memo);

    // Counter words are shown in decimal.
    auto dec = [&](int w) { return QString::number(img[w]); };
    GridAssign(ReportGrid, form->advsg1);
    GridClear(ReportGrid);
    const int head = GridAddRow(ReportGrid, L[1], L[0]);
    GridSetBoldRow(ReportGrid, head - 1, L[1], L[0], clLime);
    // The powered time: 24-bit minutes from word 16 and the high byte of word 17, then the low
    // byte of word 17 followed by MsgText[83].
    GridAddRow(ReportGrid, L[2],
               MinutesToText(PoweredMinutesOf(img)) + QStringLiteral("  ") + QString::number(Low(img, PoweredTime + 1)) + MsgText[83]);
    GridAddRow(ReportGrid, L[3], dec(PowerInputTimes));
    GridAddRow(ReportGrid, L[5], dec(DipSwitchAdjustTimes));
    GridAddRow(ReportGrid, L[8], Hex2(High(img, PrevGidIdWord)));
    // The previous GID is shown as hex, the previous ID as binary text.
    GridAddRow(ReportGrid, L[9], ByteToBinText(Low(img, PrevGidIdWord)));
    GridAddEmptyRow(ReportGrid);
    GridAddBoldRow(ReportGrid, L[11], L[0], clRed);
    GridAddRow(ReportGrid, L[14], dec(TxCodeErrorTimes));
    GridAddRow(ReportGrid, L[15], dec(AbnormalSQTimes));
    GridAddRow(ReportGrid, L[16], dec(PowerInsufficiencyTimes));
    GridAddEmptyRow(ReportGrid);
    // The grid is assigned at the start and released here, after focusing cell (1, 2).
    GridFocusCell(ReportGrid, 1, 2);
    GridRelease(ReportGrid);
}

bool BuildRxWriteList(const TEeprom93lc46& image, TEp93DataList& list)
{
    using namespace RxMap;
    list.Clear();
    list.Append(GidWord, image[GidWord]);
    // Word 5 is rewritten only when the GID changed: with LastGID 0x11, image GID 0x22 and word 5
    // = 0x3305, the list gets 0x1105 and LastGID becomes 0x22. A second build of the same image
    // then writes word 5 unchanged.
    if (High(image, GidWord) == LastGID) {
        list.Append(PrevGidIdWord, image[PrevGidIdWord]);
    } else {
        list.Append(PrevGidIdWord, quint16(LastGID << 8 | Low(image, PrevGidIdWord)));
        LastGID = High(image, GidWord);
    }
    // Words 6 to 9 and the memo words 40 to 47 follow; the serial, manufacturing date, counters
    // and repair dates are never in the list.
    for (int w = EEIDLowWord; w <= RelayShutdown; ++w)
        list.Append(quint16(w), image[w]);
    for (int w = Memo; w < Memo + MemoWords; ++w)
        list.Append(quint16(w), image[w]);
    return list.GetCount() > 0;
}
