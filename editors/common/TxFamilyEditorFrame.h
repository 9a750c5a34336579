#pragma once
// The editor window of the 308 family (Zorla307, Zorla308, Zorla312): the frame with the shared
// transmitter option areas and the window rules these models share, from the type kind's steps to
// the firmware gates of a write. A model passes its start pushbutton's text and its device-type
// byte, builds its own controls and answers the hooks below.
#include "editors/common/ModelEditorFrame.h"
#include "editors/common/TxOptionAreas.h"

class TTxFamilyEditorFrm : public TModelEditorFrm, public TTxOptionAreas {
    Q_OBJECT
public:
    // `pb`: the start pushbutton in texts ("7th", "11th"); `family`: the device-type byte (0x08).
    TTxFamilyEditorFrm(QWidget* parent, const QString& pb, quint8 family);

    QSpinBox* Hour_M0_Edt;
    QSpinBox* Minute_M0_Edt;
    QSpinBox* Second_M0_Edt;

    // The transmitter device-type word of a type kind (0x0808, 0x08A8, 0x08B8 for the Zorla308).
    quint16 KindEEID(int kind) const;
    // The kind's controls, the mode matrix and the mode-1 list; the MSSI box where a model has one.
    void TypeKind_Change(int idx) override;
    bool Get_Wakeup_Mode() const override;
    // The transmitter options, the mode group and (in mode 1) the mode-1 panel on the transmitter
    // side only.
    void ShowSideAreas(bool tx) override;
    virtual void Check_MyShutTime_M0() = 0;
    // The MSSI/FSI resolver of a model with that box (MSSI_Chk); nothing for the others.
    virtual void MSSI_Change() {}

    // Handlers.
    virtual void Mode_RGpClick() = 0;
    void Start_SEL1Click();
    void Start_SEL2Click();
    void StartBtnWakup_ChkClick();
    virtual void Mode1_rechargeable_chkClick() = 0;
    virtual void SafeBtnWake_M0_ChkClick();
    void Mode0_Shutdown_CbxChange();
    void Hour_M0_EdtChange();
    void Minute_M0_EdtChange();
    void Second_M0_EdtChange();
    virtual void SelectorSWChange() = 0;
    void SelectorResetBtnClick();

    // What the family's firmware gates read of the form.
    bool StartWakeChecked() const override;
    bool SafetyWakeChecked() const override;

protected:
    // The option areas' colours and frames.
    void FormCreateModel() override;
    // The mode matrix as the type kind's steps run it (after the mode group is set for the kind).
    virtual void KindModeMatrix(int kind);
    // The selector's new step count `idx` into byte 129 of the transmitter image at once, the steps
    // preset for it; false when idx is negative or the byte holds it already.
    bool StoreSelectorSteps(TEeprom24lc04& image, int idx);
    // The MSSI box, where a model has one, disabled, hidden and unchecked.
    void WithdrawMssi();
    // The mode-1 time of the rechargeable box in mode 1 (while the box is enabled): checked, the wake
    // box is cleared and the mode-1 list rebuilt for it before "no shutdown" is chosen, so the item
    // shown is the code packed; unchecked by the user, the kind's default time.
    void SelectRechargeableTime(int kind, int mode);

private:
    QString m_pb;
    quint8 m_family;
};
