#pragma once
// The program's radio button: boxed-style painting with anti-aliased marks. Becoming checked, by
// the user or by code, emits Click() once; unchecking emits nothing.
#include "shell/controls/MyCheckBoxEnhanceUnit.h"

#include <QRadioButton>

class TRadioButton : public QRadioButton, public TMarkButtonBase {
    Q_OBJECT
public:
    explicit TRadioButton(QWidget* parent = nullptr);
    TRadioButton(const QString& caption, QWidget* parent = nullptr);

    // true: the program's painting; false: the system's look.
    bool CustomerStyle() const { return FCustomerStyle; }
    void SetCustomerStyle(bool v);

    bool Checked() const { return isChecked(); }
    // Checking emits Click() when it changes the state (and unchecks the siblings); unchecking by
    // code works also for the checked button of a group (which Qt alone refuses).
    void SetChecked(bool v);
    void setChecked(bool v) { SetChecked(v); }
    QString Caption() const { return text(); }
    void SetCaption(const QString& s);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool hitButton(const QPoint& pos) const override;
    virtual void PaintCustom(QPainter& p);
    TMarkStyle MarkStyle() const override { return {FCustomerStyle, true, false}; }

private:
    void Init();
    bool FCustomerStyle = true;
};
