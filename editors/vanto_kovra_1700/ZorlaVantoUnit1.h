#pragma once
// The Vanto editor window: the frame's controls plus the Vanto's one-item type list, mode, start
// method, POS/PSSR/EMS options, interlock, a selector of at most three steps, one custom mode-1
// time, and on the receiver side the relay options and the pushbutton function code (edited in the
// Vanto's own dialog).
#include "editors/common/ModelEditorFrame.h"
#include "editors/common/ShutTimeNames.h"
#include "editors/common/TxOptionAreas.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TZorlaVantoFrm : public TModelEditorFrm, public TTxOptionAreas, public TShutTimeNames {
    Q_OBJECT
public:
    explicit TZorlaVantoFrm(QWidget* parent = nullptr);

    // Receiver group.
    QLabel* KeySetLab;
    QLabel* DecodeFun_Label;
    QLineEdit* DecodeFun_Edit1;
    QPushButton* DecodeFun_Btn;
    QCheckBox* Rx_SN_cbx;
    QCheckBox* Rx_U2D2_cbx;
    QCheckBox* Rx_StartLV_cbx;
    QCheckBox* Rx_StopLV_cbx;
    QLabel* ShutDown_Lab;
    TNumberComboBox* Rx_M0_ShutDownTime_cbx;

    // Selector steps: the boxes hold "I", "I+II", "II" (values 1, 3, 2).
    static quint8 StepValueOfIndex(int idx);
    static int StepIndexOfValue(quint8 value);
    // Shows the first n step boxes with their labels (and the reset button for n > 0).
    void ShowSteps(int n);

    void TypeKind_Change(int idx) override;
    void Mode_RGpClick();
    void Start_SEL1Click();
    void Start_SEL2Click();
    void SelectorSWClick();
    void SelectorResetBtnClick();
    void DecodeFun_BtnClick();

    // Model hooks.
    quint8 TypeKindListId() const override { return 4; }
    void ShowSideAreas(bool tx) override;
    bool MemoResetFillsSerial() const override { return false; }
    // The receiver's null serial: asked before the write.
    bool RxWritePrecheck() override;

protected:
    void FormCreateModel() override;

private:
    // The step preset of a step count: 0 none, 2 "I" "II", 3 "I" "II" "I+II".
    void PresetSteps(int n);
};
