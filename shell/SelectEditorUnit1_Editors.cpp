// The main window opening the model editors: "next step" after the EEPROM-ID check and the read
// offer, and "Open File" into the file's editor.
#include "shell/SelectEditorUnit1.h"

#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/text/Format.h"
#include "device/windows/CommFunitMsg.h"
#include "device/windows/PromptService.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/lang/gnugettext_Packages.h"
#include "shell/EditorFactory.h"
#include "shell/UsbStatusTimerUnit.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"

#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <vector>

namespace {

bool IsTxEEIDOf(int row, std::uint16_t eeid) { return ModelCatalog[size_t(row)].OwnsTxEEID(eeid); }

bool IsNoBoardEEID(std::uint16_t eeid) { return eeid == 0x0000 || eeid == 0xFFFF; }

// Enables the three selection panels again and clears StatusPollBusy when "next step" ends.
class TPanelsLock {
public:
    explicit TPanelsLock(std::initializer_list<QWidget*> panels) : m_panels(panels)
    {
        for (QWidget* p : m_panels)
            p->setEnabled(false);
        StatusPollBusy = false;
    }
    ~TPanelsLock()
    {
        for (QWidget* p : m_panels)
            p->setEnabled(true);
        StatusPollBusy = false;
    }
    TPanelsLock(const TPanelsLock&) = delete;
    TPanelsLock& operator=(const TPanelsLock&) = delete;

private:
    std::vector<QWidget*> m_panels;
};

// The main window hidden while an editor is shown, and shown again (and active) on every path.
class TMainHidden {
public:
    explicit TMainHidden(QWidget* w) : m_w(w) { m_w->hide(); }
    ~TMainHidden()
    {
        m_w->show();
        m_w->activateWindow();
    }
    TMainHidden(const TMainHidden&) = delete;
    TMainHidden& operator=(const TMainHidden&) = delete;

private:
    QWidget* m_w;
};

// The keyboard focus back on the pressed button when its handler ends, on every path (locking the
// panels or hiding the window took it away), once the button can take it.
class TFocusBack {
public:
    explicit TFocusBack(QWidget* pressed) : m_pressed(pressed) {}
    ~TFocusBack()
    {
        if (m_pressed && m_pressed->isVisible() && m_pressed->isEnabled())
            m_pressed->setFocus(Qt::OtherFocusReason);
    }
    TFocusBack(const TFocusBack&) = delete;
    TFocusBack& operator=(const TFocusBack&) = delete;

private:
    QPointer<QWidget> m_pressed;
};

} // namespace

void TSelectEditorFrm::SetEditorCaptions(int row)
{
    // The editors of the models with a receiver show these; the others keep their own.
    if (row < 0 || row >= RowCount || !ModelCatalog[size_t(row)].HasReceiver())
        return;
    TxEditorCaption = ModelPairText(row) + QStringLiteral("  ") + Tx_chkbox->Caption();
    RxEditorCaption = ModelPairText(row) + QStringLiteral("  ") + Rx_chkbox->Caption();
}

void TSelectEditorFrm::OKBtnClick()
{
    const TFocusBack focusBack(OKBtn);
    TPanelsLock lock({ButtomPanel, Selector_Panel, SelAxx_Panel});
    const int row = GetSelectZorlaItem();
    if (row == RowNone)
        return;
    SetEditorCaptions(row);
    const TModelFacts& model = ModelCatalog[size_t(row)];
    int number = 0;
    if (!model.HasReceiver())
        number = model.TxSelectNum;
    else if (Rx_chkbox->Checked())
        number = model.RxSelectNum;
    else if (Tx_chkbox->Checked())
        number = model.TxSelectNum;
    if (number == 0)
        return;
    OpenEditor(row, number);
}

void TSelectEditorFrm::ShowEditorModal(IModelEditor& editor)
{
    editor.ShowFirstPage();
    QDialog* form = editor.Form();
    form->raise();
    TMainHidden hidden(this);
    form->exec();
}

bool TSelectEditorFrm::OfferRead(IModelEditor& editor, const QString& question)
{
    if (ShowMsgDlg(question, mtInformation, mbOKCancel) != mrOk)
        return false;
    // Only a read that completed shows the editor; a progress value left from an earlier transfer
    // counts for nothing.
    return editor.ReadDataBtnClick();
}

void TSelectEditorFrm::OpenEditor(int row, int aSlectNum)
{
    if (row < 0 || row >= RowCount)
        return;
    const TModelFacts& model = ModelCatalog[size_t(row)];
    const bool isTx = aSlectNum == model.TxSelectNum;
    if (!isTx && (!model.HasReceiver() || aSlectNum != model.RxSelectNum))
        return; // a receiver number of a transmitter-only model opens nothing

    std::unique_ptr<IModelEditor> editor = CreateModelEditor(row);
    if (!editor)
        return; // every model row has an editor once the program has registered them
    TOpenEditorScope open(editor.get());
    editor->TxRx_is_Change(isTx);

    const QString pair = ModelPairText(row);
    const std::uint16_t eeid = ConnectedEEID;
    if (isTx) {
        if (IsTxEEIDOf(row, eeid)) {
            if (OfferRead(*editor, MsgText[104] + pair + MsgText[105]))
                ShowEditorModal(*editor);
        } else if (IsNoBoardEEID(eeid)) {
            ShowEditorModal(*editor);
        } else {
            ShowErrMsg(QString(), Translate(QStringLiteral("EEPROM ID check unmatch~")), ErrorTicks);
        }
    } else {
        if (eeid == ReceiverEEID) {
            if (LastBoardStatus == model.RxStatus && OfferRead(*editor, MsgText[115] + pair + MsgText[116]))
                ShowEditorModal(*editor);
        } else if (IsNoBoardEEID(eeid)) {
            ShowEditorModal(*editor);
        } else {
            ShowErrMsg(QString(), Translate(QStringLiteral("EEPROM ID check unmatch~")), ErrorTicks);
        }
    }
}

void TSelectEditorFrm::OpenFileBtnClick()
{
    const TFocusBack focusBack(OpenFileBtn);
    const QString fileName = PromptOpenFile(IniFileRequest());
    if (fileName.isEmpty())
        return;

    TZ3hIniFile& reader = Z3hIniFile;
    if (!reader.Load4file(fileName)) {
        // A cell value that does not fit its cell refuses the whole file and is reported; any
        // other file the reader does not take is ignored.
        if (reader.CellTooLarge)
            Prompts().ErrorBox(QStringLiteral("FileName:") + fileName + QStringLiteral("\r\n") + reader.ErrMsg);
        return;
    }

    const int number = reader.GetSlectNum();
    ConnectedEEID = reader.EEID;
    const bool known = ModelOfSelectNum(number) != nullptr;
    const bool accepted = known && reader.Check_EEID();
    // The file's EEID stood for the board only for the checks: from here on the status texts
    // describe the board on the programmer again, identified afresh.
    ForgetAttachedBoard();
    if (!known)
        return;
    SetSelectZorlaItem(std::uint8_t(number));
    SetEditorCaptions(reader.GetSelectorsSelAxx());
    if (accepted)
        Set_To_ZorlaForm(number);
    else
        ShowErrMsg(QStringLiteral("Open Files... "),
                   QStringLiteral("FileName:") + fileName + QStringLiteral("\r\n") +
                       Format(QStringLiteral("EEID %4.4x Error! "), {reader.EEID}),
                   999);
}

void TSelectEditorFrm::Set_To_ZorlaForm(int aSlectNum)
{
    const TZ3hIniFile& reader = Z3hIniFile;
    const int row = reader.GetSelectorsSelAxx();
    int numberRow = RowNone;
    bool isTx = true;
    if (row < 0 || row >= RowCount || !SelectionToRow(aSlectNum, numberRow, isTx) || numberRow != row)
        return;
    std::unique_ptr<IModelEditor> editor = CreateModelEditor(row);
    if (!editor)
        return; // every model row has an editor once the program has registered them
    TOpenEditorScope open(editor.get());
    editor->TxRx_is_Change(isTx);
    editor->LoadFileImage(isTx, reader);
    ShowEditorModal(*editor);
}
