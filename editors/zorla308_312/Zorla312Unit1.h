#pragma once
// The Zorla312 editor window: the frame's controls plus the 312's type kinds, the mode matrix, the
// MSSI/FSI rules and the display-only selector steps; on the receiver side the group ID, the
// receiver's mode-0 time and the memo.
#include "editors/common/ModelEditorFrame.h"
#include "editors/common/TxOptionAreas.h"

class QLabel;

class TZorla312Frm : public TModelEditorFrm, public TTxOptionAreas {
    Q_OBJECT
public:
    explicit TZorla312Frm(QWidget* parent = nullptr);
    ~TZorla312Frm() override;

    TCheckBox* MSSI_Chk;
    QSpinBox* Hour_M0_Edt;
    QSpinBox* Minute_M0_Edt;
    QSpinBox* Second_M0_Edt;
    // Receiver group.
    QLabel* ShutDown_Lab;
    TNumberComboBox* Rx_M0_ShutDownTime_cbx;
    QLabel* Rx13849_Act_Label;

    // Public methods (the codec's unpacking runs them).
    void TypeKind_Change(int idx) override;
    void MSSI_Change();
    bool Get_Wakeup_Mode() const override;
    void Check_MyShutTime_M0();
    // MSSI/FSI may be offered: selector in use, no interlock, SSI, straight layout, pushbutton wake
    // and rechargeable mode all off (the kind is the caller's).
    bool MssiOffered() const;
    // Byte 133 bit 7 of kinds 0 and 1: offered and checked.
    bool MssiPackRule() const;

    // Handlers.
    void Mode_RGpClick();
    void Start_SEL1Click();
    void Start_SEL2Click();
    void MSSI_ChkClick();
    void BtnInterlock_CbxChange();
    void SelectorSW_SafePb_ChkClick();
    void Straight_cbxClick();
    void SelectorSWChange();
    void SafeBtnWake_M0_ChkClick();
    void StartBtnWakup_ChkClick();
    void Mode1_rechargeable_chkClick();
    void Mode0_Shutdown_CbxChange();

    // Model hooks.
    int ModelCode() const override;
    QString ModelText() const override;
    QString CloseQuestionText() const override;
    QString OpenFailedText() const override;
    quint8 TypeKindListId() const override { return 3; }
    bool IsTxFlag() const override;
    void SetIsTxFlag(bool tx) override;
    void ShowSideAreas(bool tx) override;
    TBoardModel BoardModel() override;

protected:
    void FormCreateModel() override;

private:
    void ResolveMssi();
    bool m_resolving = false;
    bool m_resolveAgain = false;
};
