#pragma once
// A status bar of fixed-width text panels (the main window's status bars); a text wider than its
// panel is shown cut short with an ellipsis.
#include <QFrame>
#include <QList>
#include <QString>

class QLabel;

class TPanelStatusBar : public QFrame {
    Q_OBJECT
public:
    // One panel per width (pixels); the last panel also takes what is left of the bar.
    explicit TPanelStatusBar(const QList<int>& panelWidths, QWidget* parent = nullptr);

    int PanelCount() const { return int(m_panels.size()); }
    // Out-of-range panels are ignored (empty text).
    void SetPanelText(int index, const QString& text);
    QString PanelText(int index) const;
    void SetPanelWidth(int index, int width);
    QLabel* Panel(int index) const { return index >= 0 && index < PanelCount() ? m_panels[index] : nullptr; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void LayoutPanels();
    QList<int> m_widths;
    QList<QLabel*> m_panels;
};
