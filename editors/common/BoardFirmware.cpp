/*
 * Carries out the header's firmware rules for each model's profile. Three predicates read off the
 * profile's TFirmwareUse decide who sets TxFirmwareVersion, whether the write re-reads the version
 * and whether the gates read it. TTxFirmwareRead checks the confirmed word before and after a
 * board read. TTxFirmwareWrite runs GatesPass first and ConfirmedBeforeTransfer last; the second
 * compares its re-read with the version the first kept in m_gatesVersion. Refusals are reported
 * through ShowErrMsg and return false.
 */
#include "editors/common/BoardFirmware.h"

#include "device/link/ApiUSB.h"
#include "device/lang/gnugettext_Packages.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Format.h"
#include "device/windows/CommFunitMsg.h"
#include "editors/common/BoardSession.h"
#include "editors/common/Transmitter_firmware_bug_Fix.h"
#include "editors/common/TxMemoryMap.h"

namespace {

// BCD minimums are compared as plain integers, which keeps decimal order: 0x0428 > 0x0424 just as
// 04.28 > 04.24.
constexpr quint16 StartWakeMinimum = 0x0423;
constexpr quint16 SafetyWakeMinimum = 0x0428;
constexpr quint16 CustomTimeMinimum = 0x0424;

const QString CrLf = QStringLiteral("\r\n");

// Where TxFirmwareVersion takes a version (the table of the header): the read and the gates set it
// for the models whose fix follows it; the re-read for every model that re-reads.
bool ReadAndGatesSetVersion(const TBoardProfile& profile) { return HasFirmware0424Fix(profile); }
// True for Fix0424 and RereadOnly, false for GatesOnly.
bool RereadBeforeTransfer(const TBoardProfile& profile) { return profile.firmware.use != TFirmwareUse::GatesOnly; }
bool GatesReadVersion(const TBoardProfile& profile)
{
    // A fix model reads the version at the gates even with no gate of its own.
    return !profile.firmware.gates.empty() || ReadAndGatesSetVersion(profile);
}

// kind and mode come from the session's form; a gate whose condition holds must meet its minimum.
bool GateApplies(const TFirmwareGate& gate, const IBoardSession& session, int kind, int mode)
{
    switch (gate.condition) {
    case TGateCondition::StartWakeInMode1:
        return (kind == 1 || kind == 2) && mode == 1 && session.StartWakeChecked();
    case TGateCondition::SafetyWakeInMode0:
        return kind == 0 && mode == 0 && session.SafetyWakeChecked();
    case TGateCondition::CustomTimeInMode1:
        return mode == 1 && session.CustomMode1TimeChosen();
    case TGateCondition::CustomTime:
        return session.CustomMode1TimeChosen();
    }
    return false;
}

QString FirmwareGateText(const TFirmwareGate& gate, quint16 firmware)
{
    // Each BCD word is passed as its high and low bytes, 0x0423 as 0x04 and 0x23, to show as major
    // and minor.
    const QString minimum = Format("%0.2x.%2.2x", {gate.minimum >> 8, gate.minimum & 0xFF});
    return Translate(gate.feature) + ", " + CrLf + Translate("Transmitter firmware version")
         + Format(" %0.2x.%2.2x < ", {firmware >> 8, firmware & 0xFF}) + minimum;
}

// A version the write needs could not be read: nothing is written.
void ReportUnreadFirmware(const TBoardProfile& profile)
{
    ShowErrMsg(profile.titles.write.tx, MsgText[14] + CrLf + UnreadFirmwareLine(), ErrorTicks);
}

// The board's version is not the one the read of the form saw: nothing is written; the board is to
// be read again.
void ReportVersionChanged(const TBoardProfile& profile)
{
    ShowErrMsg(profile.titles.write.tx,
               Translate(QStringLiteral("The transmitter's firmware version is not the one this form was read from. "
                                        "Read the transmitter again.")),
               ErrorTicks);
}

} // namespace

std::vector<TFirmwareGate> TxFamilyGates(const QString& pb)
{
    return {
        {QStringLiteral("[Assign ") + pb + QStringLiteral(" pushbutton wake] Function"), StartWakeMinimum,
         TGateCondition::StartWakeInMode1},
        {QStringLiteral("[safety button wake] Function"), SafetyWakeMinimum, TGateCondition::SafetyWakeInMode0},
        CustomTimeGate(),
    };
}

TFirmwareGate CustomTimeGate(TGateCondition condition)
{
    return {QStringLiteral("[Advanced Mode1 Shutdown Time] Function"), CustomTimeMinimum, condition};
}

bool HasFirmware0424Fix(const TBoardProfile& profile) { return profile.firmware.use == TFirmwareUse::Fix0424; }

bool WriteReadsFirmwareVersion(const TBoardProfile& profile)
{
    return GatesReadVersion(profile) || RereadBeforeTransfer(profile);
}

// 0 passes, so an unknown version does not hide the option.
bool SafetyWakeOffered() { return TxFirmwareVersion == 0 || TxFirmwareVersion >= SafetyWakeMinimum; }

QString UnreadFirmwareLine() { return Format("Read for ox%4.4x error...", {TxMap::FirmwareVersion}); }

void ApplyFirmwareFix(const TBoardProfile& profile, TEeprom24lc04& image)
{
    // Only fix models, and only at the exact buggy version, get the byte exchanged; any other
    // version leaves the image as it is.
    if (HasFirmware0424Fix(profile) && TxFirmwareVersion == BuggyTxFirmware)
        Fix_Tx_Firmware0424_Flags(image);
}

bool TTxFirmwareRead::Confirmed()
{
    const std::optional<quint16> word = ReadTxFirmwareWord();
    // Set before the word is tested, so an unread word leaves TxFirmwareVersion at 0 on fix
    // models.
    if (ReadAndGatesSetVersion(m_session.BoardProfile()))
        TxFirmwareVersion = word ? TxFirmwareVersionOf(*word) : 0;
    if (!word)
        return false;
    m_word = *word;
    return true;
}

bool TTxFirmwareRead::CellsAgree(const TEeprom24lc04& cells)
{
    // The word the loop read in the version cells must equal the one confirmed before the loop.
    // Otherwise the read ends incomplete, and fix models drop the version they set in Confirmed.
    if (TxMap::FirmwareVersionOf(cells) == m_word)
        return true;
    if (ReadAndGatesSetVersion(m_session.BoardProfile()))
        TxFirmwareVersion = 0;
    return false;
}

void TTxFirmwareRead::ImageTaken() { m_session.MarkTxImageFromBoard(); }

bool TTxFirmwareWrite::GatesPass()
{
    const TBoardProfile& profile = m_session.BoardProfile();
    // Models with neither gates nor the fix go on to write without reading.
    if (!GatesReadVersion(profile))
        return true;
    const std::vector<TFirmwareGate>& gates = profile.firmware.gates;
    const int kind = m_session.FormTypeKind();
    const int mode = m_session.FormMode();
    m_gatesVersion = ReadTxFirmwareVersion();
    const quint16 firmware = m_gatesVersion.value_or(0);
    if (ReadAndGatesSetVersion(profile))
        TxFirmwareVersion = firmware;
    // A fix model always needs the version, so for it an unread word refuses the write even when
    // no gate applies. For other models, only a gate that applies needs it.
    bool needed = HasFirmware0424Fix(profile);
    for (const TFirmwareGate& gate : gates)
        needed = needed || GateApplies(gate, m_session, kind, mode);
    if (!m_gatesVersion && needed) {
        ReportUnreadFirmware(profile);
        return false;
    }
    // Gates are checked in profile order, and the first one that applies with a minimum above the
    // version refuses. An unread version that got past the check above has no gate that applies,
    // so its 0 never refuses here.
    for (const TFirmwareGate& gate : gates) {
        if (GateApplies(gate, m_session, kind, mode) && firmware < gate.minimum) {
            ShowErrMsg(profile.titles.gate, FirmwareGateText(gate, firmware), ErrorTicks);
            return false;
        }
    }
    return true;
}

bool TTxFirmwareWrite::ConfirmedBeforeTransfer(bool sameSerial)
{
    const TBoardProfile& profile = m_session.BoardProfile();
    if (!RereadBeforeTransfer(profile))
        return true;
    const std::optional<quint16> word = ReadTxFirmwareWord();
    const std::optional<quint16> firmware = word ? std::optional<quint16>(TxFirmwareVersionOf(*word)) : std::nullopt;
    // Confirmed when the re-read succeeds and matches the gates' version, or when the gates read
    // none. If the gates read 0x0424 and the re-read gives 0x0423, TxFirmwareVersion becomes 0.
    const bool confirmed = firmware && (!m_gatesVersion || *firmware == *m_gatesVersion);
    TxFirmwareVersion = confirmed ? *firmware : 0;
    // RereadOnly models keep the version set above and go on, whatever it is.
    if (!HasFirmware0424Fix(profile))
        return true;
    if (!confirmed) {
        ReportUnreadFirmware(profile);
        return false;
    }
    // word holds a value here because confirmed needs a successful read. It is compared raw with
    // the image's version cells only on the same board and only when the image came from a board
    // read, so a form loaded any other way skips this check.
    if (sameSerial && m_session.TxImageFromBoard() && *word != TxMap::FirmwareVersionOf(*m_session.TxImage())) {
        ReportVersionChanged(profile);
        return false;
    }
    return true;
}
