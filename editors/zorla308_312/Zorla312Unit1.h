#pragma once
// The Zorla312 editor window: the frame's controls plus the 312's type kinds, the mode matrix, the
// MSSI/FSI rules and the display-only selector steps; on the receiver side the group ID, the
// receiver's mode-0 time and the memo.
#include "editors/common/TxFamilyEditorFrame.h"

class QLabel;

class TZorla312Frm : public TTxFamilyEditorFrm {
    Q_OBJECT
public:
    explicit TZorla312Frm(QWidget* parent = nullptr);

    // Receiver group.
    QLabel* ShutDown_Lab;
    TNumberComboBox* Rx_M0_ShutDownTime_cbx;
    QLabel* Rx13849_Act_Label;

    // Public methods (the codec's unpacking runs them).
    void MSSI_Change() override;
    void Check_MyShutTime_M0() override;
    // Byte 133 bit 7 of kinds 0 and 1: offered and checked.
    bool MssiPackRule() const;

    // Handlers.
    void Mode_RGpClick() override;
    void MSSI_ChkClick();
    void BtnInterlock_CbxChange();
    void SelectorSW_SafePb_ChkClick();
    void Straight_cbxClick();
    void SelectorSWChange() override;
    void SafeBtnWake_M0_ChkClick() override;
    void Mode1_rechargeable_chkClick() override;

    // Model hooks.
    QString CloseQuestionText() const override;
    QString OpenFailedText() const override;
    quint8 TypeKindListId() const override { return 3; }
    void ShowSideAreas(bool tx) override;

protected:
    void FormCreateModel() override;

private:
    void ResolveMssi();
    // The MSSI/FSI resolver after a change of an enabled control.
    void MssiChangeBy(const QWidget* control);
    bool m_resolving = false;
    bool m_resolveAgain = false;
};
