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
    setAttribute(Qt::WA_Hover);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit Click();
    });
}

void TRadioButton::SetChecked(bool v)
{
    if (isChecked() == v)
        return;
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
        updateGeometry();
        update();
    }
}

void TRadioButton::SetCaption(const QString& s)
{
    if (text() != s) {
        setText(s);
        if (FCustomerStyle && isVisible())
            EnsureMinSize(true, false);
        update();
    }
}

QSize TRadioButton::sizeHint() const
{
    if (!FCustomerStyle)
        return QRadioButton::sizeHint();
    const QFontMetrics fm(font());
    int w = 25;
    for (QChar c : text())
        w += CharWidth(fm, c) + 1;
    return QSize(w + 2, RequiredHeight(true));
}

void TRadioButton::paintEvent(QPaintEvent* e)
{
    if (!FCustomerStyle) {
        QRadioButton::paintEvent(e);
        return;
    }
    EnsureMinSize(true, false);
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
    if (FCustomerStyle && isVisible())
        EnsureMinSize(true, false);
}

void TRadioButton::showEvent(QShowEvent* e)
{
    QRadioButton::showEvent(e);
    if (FCustomerStyle)
        EnsureMinSize(true, false);
}

bool TRadioButton::hitButton(const QPoint& pos) const
{
    return FCustomerStyle ? rect().contains(pos) : QRadioButton::hitButton(pos);
}
