#pragma once
// The Zorla308 editor window: the frame's controls plus the 308's type kinds, mode matrix, start and
// wake methods, mode-0 safety wake with its time, interlocks, selector steps, and on the receiver
// side the relay options and the pushbutton function code.
#include "editors/common/RxRelayAreas.h"
#include "editors/common/TxFamilyEditorFrame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TZorla308Frm : public TTxFamilyEditorFrm, public TRxRelayAreas {
    Q_OBJECT
public:
    explicit TZorla308Frm(QWidget* parent = nullptr);

    TShutdownTimes MyShutTime_M0;

    // Public methods.
    void Set_ModeGpx_Change(quint8 aTypeKind, quint8 aMode);
    void Check_MyShutTime_M0() override;

    // Handlers.
    void Mode_RGpClick() override;
    void Mode1_rechargeable_chkClick() override;
    void SelectorSWChange() override;
    void DecodeFun_BtnClick();

    // Model hooks.
    quint8 TypeKindListId() const override { return 2; }
    void ShowSideAreas(bool tx) override;

protected:
    void KindModeMatrix(int kind) override;

private:
};
