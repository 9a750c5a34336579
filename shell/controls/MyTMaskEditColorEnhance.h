#pragma once
// The program's mask edit: TEdit's painting, digits coloured only with UseNumberColor; takes masks
// in the form "AAAAAA;1;_" (characters; save literals; blank character).
#include "shell/controls/MyTEditColorEnhance.h"

class TMaskEdit : public TEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    bool UseNumberColor() const { return FUseNumberColor; }
    void SetUseNumberColor(bool v);
    // Mask characters: L/l letter, A/a letter or digit, C/c any character, 0/9 digit, # digit or
    // sign (upper case required, lower case optional), > upper case, < lower case, <> no case,
    // \ literal next; others literal.
    void SetEditMask(const QString& mask);
    QString EditMask() const { return FEditMask; }

protected:
    void PaintCustom(QPainter& p) override;

private:
    bool FUseNumberColor = false;
    QString FEditMask;
};

// The Qt input mask for a mask of the form above ("" for an empty mask).
QString QtInputMaskOf(const QString& mask);
