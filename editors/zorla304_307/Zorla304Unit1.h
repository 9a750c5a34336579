#pragma once
// The Zorla304 editor window: the frame's controls plus the 304's type kinds, mode rules, option
// boxes (POS, PSSR, EMS Check, all-pushbutton interlock, rechargeable), the single custom mode-1
// time, the power hint, and on the receiver side the Up/Down relay option and the four-digit
// pushbutton function code.
#include "editors/common/ModelEditorFrame.h"
#include "editors/common/ShutTimeNames.h"
#include "editors/common/TxOptionAreas.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Of the shared option areas the 304 has the options panel with POS, PSSR, EMS Check, rechargeable
// and the (always hidden) deadman box; the other members stay null.
// The custom mode-1 time is the frame's, under the 304's names (TShutTimeNames).
class TZorla304Frm : public TModelEditorFrm, public TTxOptionAreas, public TShutTimeNames {
    Q_OBJECT
public:
    explicit TZorla304Frm(QWidget* parent = nullptr);

    // The 304's only interlock choice (option A bit 5).
    TCheckBox* BtnInterlock_Check;

    // Receiver group.
    QLabel* KeySetLab;
    QLabel* DecodeFun_Label;
    QLineEdit* DecodeFun_Edit1;
    QPushButton* DecodeFun_Btn;
    QLabel* ShutDown_Lab;
    TNumberComboBox* Rx_M0_ShutDownTime_cbx;
    TCheckBox* Rx_U2D2_chk;
    QLabel* Rx13849_Act_Label;

    // Public methods.
    void TypeKind_Change(int idx) override;

    // Handlers.
    void Mode_RGpClick();
    void Mode1_rechargeable_chkClick();
    void dBm_cbxChange();
    void dBm_cbxMouseEnter() { dBm_cbxChange(); }
    void DecodeFun_BtnClick();

    // Model hooks.
    quint8 TypeKindListId() const override { return 0; }
    void ShowSideAreas(bool tx) override;
    QString OpenFailedText() const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
