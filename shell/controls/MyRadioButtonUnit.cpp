/*
 * Radio button that either paints itself through TMarkButtonBase (PaintMark) or falls back to the
 * Qt look, chosen by FCustomerStyle. In its own style, the size hint, the clickable area and the
 * painting all switch to the base's versions. Init maps toggled(true) to Click(), so checking by
 * the user and checking by code both emit it.
 */
#include "shell/controls/MyRadioButtonUnit.h"

#include <QEvent>
#include <QPainter>

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent), TMarkButtonBase(this) { Init(); }

TRadioButton::TRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent), TMarkButtonBase(this)
{
    Init();
}

void TRadioButton::Init()
{
    // Hover events are turned on, so moving the mouse in and out of the button produces repaints.
    setAttribute(Qt::WA_Hover);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // toggled(false), from being unchecked or from a sibling being checked, emits nothing.
        if (on)
            emit Click();
    });
}

void TRadioButton::SetChecked(bool v)
{
    if (isChecked() == v)
        return;
    // An auto-exclusive button cannot be unchecked directly, so exclusivity is switched off around
    // the uncheck and then restored.
    if (!v && autoExclusive()) {
        setAutoExclusive(false);
        QRadioButton::setChecked(false);
        setAutoExclusive(true);
        return;
    }
    QRadioButton::setChecked(v);
}

void TRadioButton::SetCustomerStyle(bool v)
{
    if (FCustomerStyle != v) {
        FCustomerStyle = v;
        // The size hint differs between the two looks, so the layout is told to ask for it again.
        updateGeometry();
        update();
    }
}

void TRadioButton::SetCaption(const QString& s) { SetCaptionText(s); }

QSize TRadioButton::sizeHint() const { return FCustomerStyle ? OwnSizeHint() : QRadioButton::sizeHint(); }

void TRadioButton::paintEvent(QPaintEvent* e)
{
    if (!FCustomerStyle) {
        QRadioButton::paintEvent(e);
        return;
    }
    FitOwnPainting(false);
    QPainter p(this);
    PaintCustom(p);
}

void TRadioButton::PaintCustom(QPainter& p) { PaintMark(p, true, true); }

void TRadioButton::changeEvent(QEvent* e)
{
    QRadioButton::changeEvent(e);
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        update();
        break;
    default:
        break;
    }
}

void TRadioButton::resizeEvent(QResizeEvent* e)
{
    QRadioButton::resizeEvent(e);
    FitOwnPainting(true);
}

void TRadioButton::showEvent(QShowEvent* e)
{
    QRadioButton::showEvent(e);
    FitOwnPainting(false);
}

bool TRadioButton::hitButton(const QPoint& pos) const
{
    // In its own style, the whole widget rectangle accepts clicks, caption included.
    return FCustomerStyle ? rect().contains(pos) : QRadioButton::hitButton(pos);
}
