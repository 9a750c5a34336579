#pragma once
// The pushbutton function dialog of the 304, 307 and 308 receivers: the handset with the function
// of every pushbutton written beside it and a "SET" button per pair, which opens TBtnSetFrm2.
// The function code is six characters, one digit 0 to 7 per pushbutton U, D, E, W, N, S.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class TCheckBox;
class TMaskEdit;

class TKeySetFrm1 : public QDialog {
    Q_OBJECT
public:
    explicit TKeySetFrm1(QWidget* parent = nullptr);

    bool _KeySet_Result = false;

    QLabel* KeyBtnPic;
    QLabel* Zorla304Img;
    QLabel* Zorla307Img_3;  // cross
    QLabel* Zorla307Img_4;  // straight
    QLabel* Zorla308Img_1;  // cross
    QLabel* Zorla308Img_2;  // straight
    QLabel* ZorlaLab;
    QLabel* Btn_Lab[9] = {};    // [1..8]: the letters U, D, E, W, N, S and "Aux", "Aux"
    QLabel* Btn_BLab1[7] = {};  // [1..6]: first function line
    QLabel* Btn_BLab3[7] = {};  // [1..6]: second function line
    QLabel* Btns_UD;
    QLabel* Btns_EW;
    QLabel* Btns_NS;
    QPushButton* SetBtn12;
    QPushButton* SetBtn34;
    QPushButton* SetBtn56;
    TCheckBox* Switch_Cbx;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    TMaskEdit* KeyBtnMedt;  // hidden; holds the code

    // Writes the lines of pushbutton CurrentKeyBtn for digit si (any other value: empty lines).
    void BtnImgSet(int si);
    // Shows the handset picture of a picture code (3040, 3073, 3074, 3081, 3082) and the model label;
    // another code hides every picture.
    void ShowKeyPicture(int code);
    void KeyLabelsCrossLayout();
    void KeyLabelsStraightLayout();
    // Edits pair num1/num2 in TBtnSetFrm2 (modal).
    void SetBtn(int num1, int num2, const QString& num1str, const QString& num2str);
    // Presets the open pair dialog BtnSetFrm2 from the code.
    void LoadBtnSetFromCode();
    // Writes the pair dialog's choice into the code and relabels the pair.
    void ApplyBtnSetResult();
    // Interlock label of the pair of button 1, 3 or 5; other numbers do nothing.
    void SetInterlockLabel(int button, const QString& text, bool transparent, bool showHint);
    QLabel* InterlockLabel(int button) const;

    void Switch_CbxClick();
    void OkBtnClick();
    void CancelBtnClick();

    QString Code() const;
    // Shows or hides the parts of pushbuttons 5 and 6 (N, S), the Aux labels and the layout switch.
    void ShowSixButtons(bool show);
};

// The open dialog, nullptr while none exists.
extern TKeySetFrm1* KeySetFrm1;
// The pushbutton BtnImgSet writes (and the odd pushbutton of the pair being edited).
extern int CurrentKeyBtn;
// The even pushbutton of the pair being edited.
extern int PairKeyBtn;
// 304, 307 or 308, set by the caller before showing.
extern int KeySetModelNumber;

// The digit of a code character for BtnImgSet: 0 to 9, or -1 for anything else (an erased board's
// "F" included), which leaves the pushbutton's lines empty.
int KeyDigitOf(QChar c);
// The function lines of a pushbutton for digit 0..7 (`odd`: the first pushbutton of its pair) and
// whether the digit interlocks the pair; false (nothing set) for any other digit.
bool KeyFunctionLines(int digit, bool odd, QString& line1, QString& line3, bool& interlock);

// The receiver editors' call: edits the function code of a 304 (four characters), 307 or 308 (six)
// in TKeySetFrm1. Returns true and updates code on OK; a code of the wrong length opens nothing.
bool KeySetEditFunctionCode(int modelNumber, QString& code, QWidget* parent = nullptr);
