#pragma once
// The Vanto receiver's pushbutton function dialog: the handset with its six pushbuttons in one
// column, the function lines written beside each pushbutton and a "SET" button per pair, which
// opens the pair dialog TBtnSetFrm2. The code lives in KeyBtnMedt while the dialog is open.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class TMaskEdit;

class TVantoKeySetFrm : public QDialog {
    Q_OBJECT
public:
    explicit TVantoKeySetFrm(QWidget* parent = nullptr);

    bool _KeySet_Result = false;

    QLabel* VantoImg;
    QLabel* Btn_Lab[7] = {};    // [1..6]: "U", "D", "E", "W", "N", "S"
    QPushButton* SetBtn12;
    QPushButton* SetBtn34;
    QPushButton* SetBtn56;
    TMaskEdit* KeyBtnMedt;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    // The function lines of pushbutton aNum (1..8) for digit aBtnfun.
    void BtnImgSet(int aNum, int aBtnfun);
    // Presets the open pair dialog from the digits of pushbuttons aNum1 and aNum2.
    void Set_Button_Context(int aNum1, int aNum2);
    // Writes the pair dialog's choice into the code and relabels both pushbuttons.
    void BtnImgSetting(int aNum, int aNum_other);
    // Edits one pair in TBtnSetFrm2 (modal).
    void SetBtn(int num1, int num2, const QString& num1str, const QString& num2str);
    // Line n (1..3) of pushbutton aNum := text; line 2 exists for pushbuttons 1, 3, 5 only.
    void SetLine(int aNum, int line, const QString& text, bool transparent);
    QLabel* Line(int aNum, int line) const;

    void OkBtnClick();
    void CancelBtnClick();
};

// The open dialog, nullptr while none exists.
extern TVantoKeySetFrm* VantoKeySetFrm;

// The editor's call: edits a six-digit function code in the dialog; true and the new code on OK.
// A code that is not six characters long shows its length and opens nothing; a character that is
// not a decimal digit raises a conversion error.
bool VantoKeySetEditFunctionCode(QString& code, QWidget* parent = nullptr);
