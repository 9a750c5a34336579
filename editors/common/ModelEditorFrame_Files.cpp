// Parameter files (open, save), the settings that write and save need, and the bridge to the
// model's codec (defaults, pack, unpack, loader and writer, the main window's file image).
#include "editors/common/ModelEditorFrame.h"

#include "device/text/CommFunit.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/windows/PromptService.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/lang/gnugettext_Packages.h"

#include <QLineEdit>

// ---- Parameter files

void TModelEditorFrm::Open1Click()
{
    const QString file = PromptOpenFile(IniFileRequest());
    // An empty name means the dialog was cancelled, and nothing changes.
    if (file.isEmpty())
        return;
    // The loader switches the side only for a valid file, so IsTxFlag is read after it and the
    // side now current is unpacked.
    if (LoadRomFile(file))
        UnpackSide(IsTxFlag());
    else
        AppMessageBox(OpenFailedText(), windowTitle());
}

QString TModelEditorFrm::OpenFailedText() const
{
    return MsgText[52] + QStringLiteral(" ") + ModelText() + QStringLiteral(" ") + MsgText[53];
}

QString TModelEditorFrm::SpecialEditionOpenFailedText() const
{
    return MsgText[52] + QStringLiteral(" ") + ModelText() + QStringLiteral(" (") + SpecialEditionText + QStringLiteral(")")
        + MsgText[53];
}

void TModelEditorFrm::Save1Click()
{
    const bool tx = IsTxFlag();
    // Only the transmitter side has the selection check. It runs before the shared settings check,
    // so its box is the one shown when both fail.
    if (tx && SelectionIncomplete()) {
        AppMessageBox(ModelText() + MsgText[48], windowTitle());
        return;
    }
    if (!SettingsShown())
        return;
    const QString file = PromptSaveFile(IniFileRequest());
    if (file.isEmpty())
        return;
    // The form is packed into the side's image only after a file name is chosen, so a cancelled
    // dialog leaves the image as it was.
    PackSide(tx);
    QString error;
    if (!SaveRomFile(file, &error))
        ShowErrMsg(ModelText(), error, ErrorTicks);
}

// ---- Settings that write and save need

void TModelEditorFrm::OwnSetting(QWidget* control, const QString& name, std::function<bool()> applies)
{
    // The same control may be added twice; ForgetSetting removes every entry for it.
    m_settings.push_back({control, name, std::move(applies)});
}

void TModelEditorFrm::ForgetSetting(QWidget* control)
{
    std::erase_if(m_settings, [control](const TOwnedSetting& s) { return s.control == control; });
}

QString TModelEditorFrm::UnshownSettingText() const
{
    // A kind the editor cannot show is reported before any setting.
    const QString kind = UnshownKind();
    if (!kind.isEmpty())
        return Format(Translate(QStringLiteral("This editor cannot show a \"%s\" board.\r\nIt is not written or saved.")),
                      {Translate(kind)});
    for (const TOwnedSetting& s : m_settings) {
        // The settings page counts as shown whichever page is in front.
        const QWidget* page = Pnl_Body->isAncestorOf(s.control) ? Pnl_Body : this;
        if (!s.control->isVisibleTo(page) || (s.applies && !s.applies()))
            continue;
        // Settings are checked in the order they were owned, and the first missing one gives the
        // text. An index of -1 is a list without a selection.
        if (const auto* box = qobject_cast<const QComboBox*>(s.control); box && box->currentIndex() < 0)
            return NotInListText(s.name);
        // Trim makes an edit holding only spaces count as empty.
        if (const auto* edit = qobject_cast<const QLineEdit*>(s.control); edit && Trim(edit->text()).isEmpty())
            return EmptyFieldText(s.name);
    }
    return {};
}

QString TModelEditorFrm::NotInListText(const QString& name)
{
    return Format(Translate(QStringLiteral("\"%s\": the board holds a value that is not in the list.\r\n"
                                           "Choose a value before writing or saving.")),
                  {Translate(name)});
}

QString TModelEditorFrm::EmptyFieldText(const QString& name)
{
    return Format(Translate(QStringLiteral("\"%s\" is empty.\r\nEnter it before writing or saving.")), {Translate(name)});
}

bool TModelEditorFrm::SettingsShown()
{
    const QString text = UnshownSettingText();
    if (text.isEmpty())
        return true;
    AppMessageBox(text, windowTitle());
    return false;
}

// ---- The model's codec

void TModelEditorFrm::LoadSideDefaults(bool tx)
{
    // Both sides' defaults are set, the other side first, but only the chosen side is unpacked.
    // For example, tx true runs setDefaults(false), setDefaults(true), unpack(true). The
    // transmitter image then comes from defaults, not from the board.
    m_codec.setDefaults(!tx);
    m_codec.setDefaults(tx);
    m_txImageFromBoard = false;
    m_codec.unpack(tx);
}

bool TModelEditorFrm::SelectionIncomplete() { return m_codec.selectionIncomplete(); }
void TModelEditorFrm::PackSide(bool tx) { m_codec.pack(tx); }
void TModelEditorFrm::UnpackSide(bool tx) { m_codec.unpack(tx); }
bool TModelEditorFrm::LoadRomFile(const QString& fileName)
{
    // A refused file leaves the board flag as it was; only a loaded file clears it.
    if (!m_codec.loadFile(fileName))
        return false;
    m_txImageFromBoard = false;
    return true;
}
bool TModelEditorFrm::SaveRomFile(const QString& fileName, QString* error) { return m_codec.saveFile(fileName, error); }

void TModelEditorFrm::LoadFileImage(bool tx, const TZ3hIniFile& file)
{
    if (tx) {
        // A file image the form cannot show leaves the editor's image as it was.
        if (m_codec.txUnpackError) {
            const QString problem = m_codec.txUnpackError(file.Buf24);
            if (!problem.isEmpty())
                throw ErrorMessage(problem);
        }
        *m_codec.txImage = file.Buf24;
        m_txImageFromBoard = false;
    } else if (m_codec.rx93Image)
        *m_codec.rx93Image = file.Buf93;
    else
        *m_codec.rx24Image = file.Buf24;
    // A receiver file goes to the 93LC46 image when the model has one, else from Buf24 to the
    // 24LC04 receiver image. In either case only the chosen side is unpacked.
    m_codec.unpack(tx);
}
