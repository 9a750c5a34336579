/*
 * Builds the Kovra 304 transmitter editor on the shared editor frame. The constructor hides the
 * mode group and two of the three ID fields, adds the rechargeable box, and hands the model's
 * codec functions (defaults, pack, unpack, selection check, files, write list) to the frame
 * through UseModelRoutines before FormCreate runs. TypeKind_Change stores the chosen kind in
 * m_listKind, which Mode1ListKind returns and UnshownKind names, and it derives the EEPROM ID,
 * panels and shutdown list from that kind. The rechargeable box ties the mode-1 shutdown list to
 * its no-shutdown entry, and read errors leave by exception.
 */
#include "editors/vanto_kovra_1700/ZKovra304Unit1.h"

#include "editors/ModelBoardProfiles.h"

#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/board/CommFunitBoard.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/windows/PromptService.h"
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "device/lang/gnugettext_Packages.h"
#include "editors/common/TxMemoryMap.h"
#include "editors/vanto_kovra_1700/ZKovra304CommFunit.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QVBoxLayout>

TZKovra304Frm::TZKovra304Frm(QWidget* parent)
    : TModelEditorFrm(parent), TShutTimeNames(this)
{
    resize(832, 549);
    SetClientColor(clMoneyGreen);
    HidePageTabs();
    Mode1_Shutdown_Gpx->setTitle(QStringLiteral("Mode1 Shutdown Time：   "));

    // Mode 1 only: the mode group stays hidden on mode 1.
    Mode_RGp->SetItemIndex(1);
    Mode_RGp->hide();
    Mode_RGp->setEnabled(false);

    Mode1_rechargeable_chk = new TCheckBox(QStringLiteral("Mode1 transmitting rechargeable"), Pnl_M1);
    Mode1_rechargeable_chk->setObjectName(QStringLiteral("Mode1_rechargeable_chk"));
    // Pnl_M1 must carry a QVBoxLayout for this cast to hold; the box goes below its existing
    // controls.
    static_cast<QVBoxLayout*>(Pnl_M1->layout())->addWidget(Mode1_rechargeable_chk);
    BodyRight->addStretch(1);
    BodyLeft->addStretch(1);

    // The frequency-hopping ID has one field here ("IDH", IDL_Edt), shown only for that kind.
    IDH_Edt->hide();
    IDM_Edt->hide();
    IDH_Edt->setEnabled(false);
    IDM_Edt->setEnabled(false);

    // Each click re-applies the rechargeable rule to the shutdown list.
    connect(Mode1_rechargeable_chk, &TCheckBox::Click, this, [this] { Mode1_rechargeable_chkClick(); });

    // The receiver entries are null and only transmitter routines are given; the registration
    // comes before FormCreate below.
    UseModelRoutines<TZKovra304Frm, TEeprom93lc46>(this, {.profile = &ZKovra304BoardProfile,
                                                          .openForm = &ZKovra304Frm,
                                                          .isTxFlag = &ZKovra304_IsTxFlag,
                                                          .txImage = &ZKovra304TxRom,
                                                          .rxImage = nullptr,
                                                          .setTxDefault = &Set_ZKovra304TxRom_Default,
                                                          .setRxDefault = nullptr,
                                                          .txToForm = &ZKovra304TxRom_To_Frm,
                                                          .rxToForm = nullptr,
                                                          .formToTx = &ZKovra304Frm_To_TxRom,
                                                          .formToRx = nullptr,
                                                          .selectionIncomplete = &ZKovra304_SelectionIncomplete,
                                                          .loadFile = &Load_ZKovra304Rom_File,
                                                          .saveFile = &Save_ZKovra304Rom_File,
                                                          .txWriteList = &ZKovra304_TX_to_ep24datas});
    FormCreate();
}

void TZKovra304Frm::FormCreateModel()
{
    setWindowTitle(QStringLiteral("Kovra 304 ") + Translate(QStringLiteral("Transmitter")));
    // The one type kind is shown, not offered; the band is shown only.
    TypeKind_Combo->show();
    TypeKind_Combo->setEnabled(false);
    Band_Combo->setEnabled(false);
    Receiver_Img->hide();
    ReceiverMenu1->hide();
    {
        // Ticks the transmitter menu item without emitting any of its signals; the blocker ends at
        // the closing brace.
        const QSignalBlocker b(TransmitterMenu1);
        TransmitterMenu1->setChecked(true);
    }
    Rx_Gpx01->hide();
}

// ---- Model hooks

// ---- Type kind and rechargeable

QString TZKovra304Frm::UnshownKind() const
{
    // Kind 0 gives an empty name; any other kind is looked up by index in TypeKindNames(2).
    return m_listKind == 0 ? QString() : TypeKindNames(2).value(m_listKind);
}

void TZKovra304Frm::TypeKind_Change(int idx)
{
    // Any index below 0 or above 2 counts as kind 0, so an empty selection (-1) behaves as the
    // first kind.
    const int kind = idx < 0 || idx > 2 ? 0 : idx;
    m_listKind = kind;
    // The EEPROM ID is the family in the high byte and the kind's model byte in the low byte, e.g.
    // family F and byte B give F*256+B.
    SetEEID_MEdit(quint16(ZKovra304_Family << 8 | TxMap::ModelByteOfKind(ZKovra304_ModelByte, kind)));
    tx_Left_pnl->setVisible(kind != TxMap::KindFhss);
    FHSS_pnl->setVisible(kind == TxMap::KindFhss);
    ID_FHSS_Panel->setVisible(kind == TxMap::KindFhss);
    // Only the frequency-hopping kind edits the single ID field; every other kind clears it, so no
    // value from that kind stays behind.
    IDL_Edt->setEnabled(kind == TxMap::KindFhss);
    if (kind != TxMap::KindFhss)
        IDL_Edt->clear();

    // With the rechargeable box ticked, the shutdown group stays enabled but its list is locked;
    // the list is refilled for the kind and the time picked again under that rule.
    const bool rech = Mode1_rechargeable_chk->isChecked();
    Set_Mode1_Shutdown_Gpx_Enabled(true);
    Mode1_Shutdown_Cbx->setEnabled(!rech);
    FillMode1List(kind, false);
    if (kind == TxMap::KindFhss)
        FHSS_dbm_cbb->setCurrentIndex(10);
    SelectMode1Time(kind, false, rech);
    // Disabled again at the end, since the kind is shown and never offered.
    TypeKind_Combo->setEnabled(false);
}

void TZKovra304Frm::Mode1_rechargeable_chkClick()
{
    const bool rech = Mode1_rechargeable_chk->isChecked();
    // Only a ticked, enabled box moves the list to its no-shutdown entry for the current list
    // kind; unticking keeps the selection and unlocks the list.
    if (Mode1_rechargeable_chk->isEnabled() && rech)
        Mode1_Shutdown_Cbx->setCurrentIndex(TTXMode1_ShutdownTimes::GetNoShutdownIndex(Mode1ListKind()));
    Mode1_Shutdown_Cbx->setEnabled(!rech);
    Check_MyShutTime();
}

// ---- Board sequences: the Kovra 304's values

void TZKovra304Frm::ReportReadError(TReadError kind, const QString&, const QString& text)
{
    // A refused read first shows "eeid=" with the connected EEPROM ID in four hex digits; every
    // kind then throws the given text, which ends the read.
    if (kind == TReadError::Refused)
        AppMessageBox(Format(QStringLiteral("eeid=%4.4x"), {ConnectedEEID}), windowTitle());
    throw ErrorMessage(text);
}

void TZKovra304Frm::ReportReadSuccess(bool)
{
    // The success box appears only while the editor is on screen; a hidden read shows nothing.
    if (isVisible())
        ShowMsg(QStringLiteral("KOVRA Zorla304 TX Reading "), MsgText[15], 0);
}
