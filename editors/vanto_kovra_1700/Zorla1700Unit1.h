#pragma once
// The Zorla1700 editor window: transmitter only. The frame's identity, radio, memo and record
// controls plus the 1700's type list, pushbutton interlock, double-speed boxes and LED option; an ID
// without group ID or parity rule. It reads the first 256 bytes of a board and writes the 1700's
// cells one by one, each verified, then reads every written cell back.
#include "editors/common/ModelEditorFrame.h"

class QLabel;
class TCheckBox;

class TZorla1700Frm : public TModelEditorFrm {
    Q_OBJECT
public:
    explicit TZorla1700Frm(QWidget* parent = nullptr);

    QLabel* Type_Lab;
    TNumberComboBox* Type_Combo;          // "Z1700(S, T, A)", "Z1700E", "Z2200(S, T, A)"
    QLabel* BtnInterlock_Lab;
    TNumberComboBox* BtnInterlock_Cbx;    // "Not in use", "Only 6 pushbuttons(U,D,E,W,N,S)", "All pushButton"
    TGroupBox* Speed_2nd_Gpx;             // "double speed function"
    QLabel* Speed_Note_Lab;
    TCheckBox* btn12_2sp_chk;
    TCheckBox* btn34_2sp_chk;
    TCheckBox* btn56_2sp_chk;
    TCheckBox* BtnDsLedChk;

    // The answer of the last unpack of the image (false: a bad device type, type or band).
    bool ImageValid = true;

    // The main window's call: the side flag set, the default image unpacked, the side text shown.
    void TxRx_is_Change(bool IsTxFlag) override;
    void Type_ComboChange();
    // Up arrow or keypad minus adds 1 to the ID, Down arrow or keypad plus subtracts 1 (wrapping).
    void ID_Combo1KeyDown(int key) override;
    // No parity rule.
    void ID_Combo1Exit() override {}

    // Cells the read passes over (256-511) and cells the write leaves alone (all but 8-19,
    // 128-159, 192-207).
    static bool IsSkippedReadAddress(int address);
    static bool IsSkippedTxAddress(int address);
    // Packs the form and writes every cell the skip rule allows, each verified, then reads them back
    // and compares; true only when every cell was written and matched.
    bool WriteTxRomByBytes();

    // Model hooks.
    quint8 TypeKindListId() const override { return 6; }
    bool MemoResetFillsSerial() const override { return false; }
    // An image that fails the unpack's checks (each reported by the unpack) is no read.
    bool ImageAccepted(bool tx) override;
    // The read's success box, then the editor to the front while it is showing.
    void ReportReadSuccess(bool tx) override;
    // An incomplete selection refuses the write; the write goes byte by byte.
    bool TxWritePrecheck() override;
    bool TxWriteTransfer() override;

protected:
    void FormCreateModel() override;
};
