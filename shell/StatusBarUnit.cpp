#include "shell/StatusBarUnit.h"

#include "shell/controls/ElidingCaption.h"

#include <QResizeEvent>

TPanelStatusBar::TPanelStatusBar(const QList<int>& panelWidths, QWidget* parent) : QFrame(parent), m_widths(panelWidths)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    for (int i = 0; i < panelWidths.size(); ++i) {
        auto* panel = new TElidingLabel(this); // a text wider than its panel ends in an ellipsis
        // Internal parts: a form resizer leaves them to the bar.
        panel->setObjectName(QStringLiteral("qt_panel_%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        m_panels << panel;
    }
    LayoutPanels();
}

void TPanelStatusBar::LayoutPanels()
{
    // Panels side by side with their widths, the last one to the end of the bar.
    int x = 1;
    const int h = std::max(0, height() - 2);
    for (int i = 0; i < m_panels.size(); ++i) {
        const int w = i == m_panels.size() - 1 ? std::max(m_widths[i], width() - x - 1) : m_widths[i];
        m_panels[i]->setGeometry(x, 1, w, h);
        x += w + 2;
    }
}

void TPanelStatusBar::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    LayoutPanels();
}

void TPanelStatusBar::SetPanelText(int index, const QString& text)
{
    if (QLabel* p = Panel(index))
        p->setText(text);
}

QString TPanelStatusBar::PanelText(int index) const
{
    const QLabel* p = Panel(index);
    return p ? p->text() : QString();
}

void TPanelStatusBar::SetPanelWidth(int index, int width)
{
    if (index >= 0 && index < m_widths.size()) {
        m_widths[index] = width;
        LayoutPanels();
    }
}
