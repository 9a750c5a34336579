#pragma once
// The program's edit: painted character by character so that digits stand out (TextNumberColor)
// from other characters (TextColor). Change() is emitted on every change of the text.
#include "device/text/Colors.h"

#include <QLineEdit>

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor v);
    TColor TextNumberColor() const { return FTextNumberColor; }
    void SetTextNumberColor(TColor v);
    QString Text() const { return text(); }
    void SetText(const QString& s) { setText(s); }
    // Folds typed letters to upper case.
    void SetUpperCase(bool v);

signals:
    void Change();

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    virtual void PaintCustom(QPainter& p);

    TColor FTextColor = clNavy;
    TColor FTextNumberColor = clRed;
};

// The shared painting of TEdit and TMaskEdit: digitColors false paints digits like other characters.
void PaintColorEdit(QLineEdit* e, QPainter& p, TColor textColor, TColor numberColor, bool digitColors);
// Installs upper-case folding of typed text on an edit.
void SetEditUpperCase(QLineEdit* e, bool on);
