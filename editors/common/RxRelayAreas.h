#pragma once
// The receiver group of the models with the common receiver's relay options and the six-digit
// pushbutton function code (Zorla307, Zorla308): its controls, what each side shows of them, and
// "SET".
#include "editors/common/RxCodec.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TNumberComboBox;

struct TRxRelayAreas {
    QCheckBox* Rx_SN_cbx = nullptr;
    QCheckBox* Rx_U2D2_cbx = nullptr;
    QCheckBox* Rx_StartLV_cbx = nullptr;
    QCheckBox* Rx_StopLV_cbx = nullptr;
    QLabel* Rx_M0_ShutDownTime_Lab = nullptr;
    TNumberComboBox* Rx_M0_ShutDownTime_cbx = nullptr;
    QLabel* Rx13849_Act_Label = nullptr;
    QLabel* DecodeFun_Lab = nullptr;
    QLineEdit* DecodeFun_Edit1 = nullptr;
    QPushButton* DecodeFun_Btn = nullptr;

    // Builds the controls into the (empty) receiver group.
    void BuildRxRelayAreas(QWidget* group);
    // Transmitter side: the function code reset and hidden. Receiver side: the relay options
    // North/South and Up/Down shown, Start LV, Stop LV and the 13849 note hidden, the function
    // code shown but display-only.
    void ShowRxRelayAreas(bool tx);
    // "SET": the pushbutton dialog of `model` on the trimmed function code; OK takes its first six
    // characters.
    void EditFunctionCode(int model, QWidget* parent);
    // The controls the receiver codec packs and unpacks.
    TRxControls RxControls() const;
};
