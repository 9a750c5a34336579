#pragma once
// Keyboard rules the program's windows share: no push button answers Enter for the window (Enter
// only confirms the control that has it), and the Tab key walks a window's areas in reading order.
#include <QList>

class QWidget;

// Every push button under `root`: neither the default button nor one that becomes it on focus.
void NoDefaultButtons(QWidget* root);

// The widgets under `area` that Tab stops at, in the reading order of its layouts: grid rows top
// to bottom, each row left to right; box layouts in their direction; a widget's own children after
// it. Focusable widgets that no layout places follow their parent's in creation order.
QList<QWidget*> ReadingOrder(QWidget* area);

// Chains the widgets for Tab in the given order (Shift+Tab walks it back).
void SetTabChain(const QList<QWidget*>& order);
