#pragma once
// The pushbutton pair dialog: the functions of the two pushbuttons of one pair and their interlock.
// The odd pushbutton's list is Right_RGp1, the even one's Left_RGp1.
#include "device/text/Colors.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class TCheckBox;
class TRadioGroup;

// A frame line: a bar of the given thickness; without pen it shows the brush colour.
class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(Qt::Orientation o, QWidget* parent = nullptr);
    void SetPen(int width, bool solid, TColor color);
    void SetBrushColor(TColor c);
    int PenWidth() const { return FPenWidth; }
    bool PenSolid() const { return FPenSolid; }
    QColor ShownColor() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Place();
    Qt::Orientation FOrientation;
    QRect FBase;
    int FPenWidth = 1;
    bool FPenSolid = true;
    TColor FPenColor = clGray;
    TColor FBrushColor = clGray;
    friend class TBtnSetFrm2;
};

class TBtnSetFrm2 : public QDialog {
    Q_OBJECT
public:
    explicit TBtnSetFrm2(QWidget* parent = nullptr);

    bool BtnSet_result = false;

    TRadioGroup* Right_RGp1;
    TRadioGroup* Left_RGp1;
    QLabel* Right_RGp1_Lab;
    QLabel* Left_RGp1_Lab;
    TCheckBox* InterlockCbx;
    TShape* Shape1;
    TShape* Shape2;
    TShape* Shape3;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void InterlockCbxClick();
    void Right_RGp1Click();
    void Left_RGp1Click();
    void OkBtnClick();
    void CancelBtnClick();

private:
    void SetShapes(int width, bool solid, TColor color);
};

// The open pair dialog, nullptr while none exists.
extern TBtnSetFrm2* BtnSetFrm2;

// Digit of the function code for a list position: interlock clear 0, 2, 3, 4, 7; checked 1, 5, 6.
// -1 for a position without a digit.
int BtnSetDigitOf(bool interlock, int position);
// List position and interlock for a digit of the code (read as hexadecimal, -1 for none): digits
// outside 0 to 7 give position 0 without interlock.
void BtnSetPositionOf(int digit, bool& interlock, int& position);

// One pair edit of a function-code dialog: BtnSetFrm2 is created under `owner` and translated, takes
// the owner's OK and Cancel captions and the list labels "PushButton " + num1str and + num2str;
// `load` presets it, it is shown modally, and `apply` runs after OK. The pair dialog is freed and
// BtnSetFrm2 emptied on every path.
void RunBtnSetFrm2(QWidget* owner, const QString& okText, const QString& cancelText, const QString& num1str,
                   const QString& num2str, const std::function<void()>& load, const std::function<void()>& apply);
// Presets the open pair dialog from the code: the characters at positions num1 (Right_RGp1) and
// num2 (Left_RGp1), 1-based, read as hexadecimal digits; the interlock box is set from each in turn.
void BtnSetLoadFromCode(const QString& code, int num1, int num2);
// Writes the open pair dialog's choice at positions num1 and num2 of code; a list without a
// position leaves its digit.
void BtnSetApplyToCode(QString& code, int num1, int num2);
// The function-code dialogs open centred on the screen of `near` (the primary screen without one),
// fitted to it with their `buttons` (OK, Cancel) in view.
void CentreOnScreen(QDialog* dialog, const QWidget* near, const QList<QWidget*>& buttons);

// The dialog's texts in the current language.
void TranslateCodeDialog(QDialog* dialog);

// A function-code dialog in its global `slot` for one run: made and translated when there is none;
// deleted and the slot cleared when the run ends (every path).
template <class Dialog> class TCodeDialogRun {
public:
    TCodeDialogRun(Dialog*& slot, QWidget* parent) : m_free{slot}
    {
        if (!slot) {
            slot = new Dialog(parent);
            TranslateCodeDialog(slot);
        }
    }
    TCodeDialogRun(const TCodeDialogRun&) = delete;
    TCodeDialogRun& operator=(const TCodeDialogRun&) = delete;
    Dialog* operator->() const { return m_free.slot; }
    Dialog* get() const { return m_free.slot; }

private:
    struct Free {
        Dialog*& slot;
        ~Free()
        {
            delete slot;
            slot = nullptr;
        }
    } m_free;
};

// The dialog's "OK" and "Cancel" buttons (OkBtn, CancelBtn) at the given places.
void MakeOkCancelButtons(QDialog* dialog, QPushButton*& ok, const QRect& okPlace, QPushButton*& cancel,
                         const QRect& cancelPlace);

// The labels of the function-code dialogs: `base` in the design faces at `px` pixels; a text colour.
QFont CodeDialogFont(const QFont& base, int px, bool bold = true);
void SetTextColor(QWidget* w, TColor c);
