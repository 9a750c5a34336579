#pragma once
// The Zorla308 editor window: the frame's controls plus the 308's type kinds, mode matrix, start and
// wake methods, mode-0 safety wake with its time, interlocks, selector steps, and on the receiver
// side the relay options and the pushbutton function code.
#include "editors/common/ModelEditorFrame.h"
#include "editors/common/TxOptionAreas.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TZorla308Frm : public TModelEditorFrm, public TTxOptionAreas {
    Q_OBJECT
public:
    explicit TZorla308Frm(QWidget* parent = nullptr);
    ~TZorla308Frm() override;

    TShutdownTimes MyShutTime_M0;

    // Receiver group.
    QCheckBox* Rx_SN_cbx;
    QCheckBox* Rx_U2D2_cbx;
    QCheckBox* Rx_StartLV_cbx;
    QCheckBox* Rx_StopLV_cbx;
    QLabel* Rx_M0_ShutDownTime_Lab;
    TNumberComboBox* Rx_M0_ShutDownTime_cbx;
    QLabel* Rx13849_Act_Label;
    QLabel* DecodeFun_Lab;
    QLineEdit* DecodeFun_Edit1;
    QPushButton* DecodeFun_Btn;

    QSpinBox* Hour_M0_Edt;
    QSpinBox* Minute_M0_Edt;
    QSpinBox* Second_M0_Edt;

    // Public methods.
    void TypeKind_Change(int idx) override;
    void Set_ModeGpx_Change(quint8 aTypeKind, quint8 aMode);
    bool Get_Wakeup_Mode() const override;
    void Check_MyShutTime_M0();

    // Handlers.
    void Mode_RGpClick();
    void Start_SEL1Click();
    void Start_SEL2Click();
    void StartBtnWakup_ChkClick();
    void Mode1_rechargeable_chkClick();
    void SafeBtnWake_M0_ChkClick();
    void Mode0_Shutdown_CbxChange();
    void Hour_M0_EdtChange();
    void Minute_M0_EdtChange();
    void Second_M0_EdtChange();
    void SelectorSWChange();
    void SelectorResetBtnClick();
    void DecodeFun_BtnClick();

    // Model hooks.
    int ModelCode() const override;
    QString ModelText() const override;
    quint8 TypeKindListId() const override { return 2; }
    bool IsTxFlag() const override;
    void SetIsTxFlag(bool tx) override;
    void ShowSideAreas(bool tx) override;
    TBoardModel BoardModel() override;

protected:
    void FormCreateModel() override;

private:
};
