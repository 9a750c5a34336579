#pragma once
// The Zorla307 editor window: the frame's controls plus the 307's type kinds, its mode matrix, start
// and wake methods, mode-0 safety wake with its time, interlocks, a selector of at most three steps
// on every transmitter, and on the receiver side the relay options and the pushbutton function code.
#include "editors/common/RxRelayAreas.h"
#include "editors/common/TxFamilyEditorFrame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TZorla307Frm : public TTxFamilyEditorFrm, public TRxRelayAreas {
    Q_OBJECT
public:
    explicit TZorla307Frm(QWidget* parent = nullptr);

    TShutdownTimes MyShutTime_M0;

    // Public methods.
    void Check_MyShutTime_M0() override;
    // Steps 1 to 3 only; other step numbers are ignored.
    void Set_SW_Step_ItemIndex(quint8 StepNum, quint8 StepValue);
    void Set_SW_Step_Status(quint8 StepNum, int StepIdx, bool aEnabled, bool aVisible);
    // Step values 1 to 3 ("I", "II", "I+II"); 0 or -1 for anything else.
    static quint8 Get_SW_StepValue_By_StepIdx(int idx);
    static int Get_SW_StepIdx_By_StepValue(quint8 value);

    // Handlers.
    void Mode_RGpClick() override;
    void PSSR_checkClick() {}
    void Mode1_rechargeable_chkClick() override;
    void SelectorSWChange() override;
    void DecodeFun_BtnClick();

    // Model hooks.
    quint8 TypeKindListId() const override { return 1; }
    void ShowSideAreas(bool tx) override;
};
