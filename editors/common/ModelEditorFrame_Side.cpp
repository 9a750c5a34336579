// The side switch (transmitter or receiver) with its radio buttons and pictures, and locking
// around device work.
#include "editors/common/ModelEditorFrame.h"

#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/text/CommOptionUnit.h"
#include "device/link/Pump.h"
#include "shell/UsbStatusTimerUnit.h"

#include <QLabel>

// ---- Side switch

void TModelEditorFrm::TxRx_is_Change(bool IsTxFlag)
{
    // A receiver request is ignored when TransmitterOnly holds; every other call switches sides
    // and ends with Pump.
    if (!IsTxFlag && TransmitterOnly())
        return;
    if (IsTxFlag) {
        SetIsTxFlag(true);
        LoadSideDefaults(true);
        StatusBar1->SetPanelText(2, MsgText[99]);
        // The window title changes only when the editor is not transmitter-only.
        if (!TransmitterOnly())
            setWindowTitle(TxEditorCaption + ProgramVersionText);
        {
            // The blocker keeps setChecked from emitting TransmitterMenu1's signals, so the side
            // handlers are not entered again.
            const QSignalBlocker b(TransmitterMenu1);
            TransmitterMenu1->setChecked(true);
        }
        Rx_Gpx01->hide();
        TX_RF_Gpx->show();
        ID_Combo1->show();
        ID_Lab->show();
        // The box ends up shown and disabled.
        TypeKind_Combo->setEnabled(true);
        TypeKind_Combo->show();
        TypeKind_Combo->setEnabled(false);
        ShowSideAreas(true);
        ReceiverMenu1->hide();
        Receiver_Img->hide();
        Transmitter_Img->show();
        Transmitter_Img->setEnabled(true);
        TransmitterMenu1->show();
        TransmitterMenu1->setEnabled(true);
    } else {
        SetIsTxFlag(false);
        TypeKind_Combo->setEnabled(false);
        TypeKind_Combo->hide();
        // The type-kind box is hidden on the receiver side. A non-zero kind is put back to 0 and
        // applied before the receiver defaults load.
        if (TypeKind_Combo->currentIndex() != 0) {
            TypeKind_Combo->setCurrentIndex(0);
            TypeKind_Change(0);
        }
        LoadSideDefaults(false);
        StatusBar1->SetPanelText(2, MsgText[110]);
        setWindowTitle(RxEditorCaption + ProgramVersionText);
        {
            const QSignalBlocker b(ReceiverMenu1);
            ReceiverMenu1->setChecked(true);
        }
        TX_RF_Gpx->hide();
        // A receiver has a group ID whatever kind the transmitter side showed last.
        ID_FHSS_Panel->hide();
        ID_Normal_Panel->show();
        ID_Combo1->hide();
        ID_Lab->hide();
        // Eight zeros fill the hidden ID edit's eight characters.
        ID_Combo1->setText(QStringLiteral("00000000"));
        Rx_Gpx01->show();
        ShowSideAreas(false);
        Receiver_Img->show();
        Receiver_Img->setEnabled(true);
        ReceiverMenu1->show();
        ReceiverMenu1->setEnabled(true);
        TransmitterMenu1->hide();
        Transmitter_Img->hide();
    }
    Pump();
}

void TModelEditorFrm::TransmitterMenu1Click()
{
    if (TransmitterMenu1->isEnabled())
        TxRx_is_Change(true);
}

void TModelEditorFrm::Transmitter_ImgClick()
{
    // Does nothing when this side is already checked.
    if (!TransmitterMenu1->isChecked())
        TransmitterMenu1->setChecked(true); // runs TransmitterMenu1Click
}

void TModelEditorFrm::ReceiverMenu1Click()
{
    if (ReceiverMenu1->isEnabled())
        TxRx_is_Change(false);
}

void TModelEditorFrm::Receiver_ImgClick()
{
    if (!ReceiverMenu1->isChecked())
        ReceiverMenu1->setChecked(true);
}

// ---- Locking

void TModelEditorFrm::LockEditor()
{
    // m_savedPollBusy is taken only on the first lock, so a second LockEditor does not overwrite
    // the saved value with the true set below.
    for (QWidget* w : std::initializer_list<QWidget*>{MainPanel1, RepairDate_gpx, zButtomPanel1, Top_Pnl1})
        w->setEnabled(false);
    if (!m_locked)
        m_savedPollBusy = StatusPollBusy;
    m_locked = true;
    StatusPollBusy = true;
    TypeKind_Combo->setEnabled(false);
}

void TModelEditorFrm::UnlockEditor()
{
    for (QWidget* w : std::initializer_list<QWidget*>{MainPanel1, RepairDate_gpx, zButtomPanel1, Top_Pnl1})
        w->setEnabled(true);
    // Unlocking sets TransferCancel to 1. It also restores the poll flag saved by LockEditor, or
    // clears it when the editor was not locked.
    TransferCancel = 1;
    StatusPollBusy = m_locked ? m_savedPollBusy : false;
    m_locked = false;
    TypeKind_Combo->setEnabled(false);
}

TModelEditorFrm::DeviceOperation::DeviceOperation(TModelEditorFrm* form, QWidget* button)
    : m_form(form), m_button(button)
{
    // A skipped constructor leaves m_started false, so the destructor does nothing. While one
    // operation runs, LockEditor has set StatusPollBusy and m_inOperation is set, so a second
    // DeviceOperation is skipped.
    if (StatusPollBusy || form->m_inOperation)
        return; // a status tick or another operation holds the programmer
    m_started = true;
    form->m_inOperation = true;
    if (m_button)
        m_button->setEnabled(false);
    // Status monitoring stops before the editor locks, and the destructor restarts it after
    // unlocking.
    EnableStatusMonitor(0);
    form->LockEditor();
}

TModelEditorFrm::DeviceOperation::~DeviceOperation()
{
    // Undoes the constructor's steps: unlock, restart monitoring, re-enable the button, then clear
    // m_inOperation.
    if (!m_started)
        return;
    m_form->UnlockEditor();
    EnableStatusMonitor(1);
    if (m_button) {
        m_button->setEnabled(true);
        // Locking took the focus away; it goes back to the pressed button of a showing editor.
        if (m_form->isVisible() && m_button->isVisible())
            m_button->setFocus(Qt::OtherFocusReason);
    }
    m_form->m_inOperation = false;
}
