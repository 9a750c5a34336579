#pragma once
// Keyboard rules the program's windows share: no push button answers Enter for the window (Enter
// confirms the control that has it, and presses a push button that has it), the Tab key walks a
// window's areas in reading order, and a scrolled area follows the focus.
#include <QList>

class QAbstractButton;
class QScrollArea;
class QWidget;

// The rules for every window of the application, once: Return and Enter press the push button that
// has the focus, as Space does (a key held down presses it once); push buttons and combo boxes
// mark the focus as the program's own controls do. Call once the application object exists.
void InstallApplicationKeyboard();

// Every push button under `root`: neither the default button nor one that becomes it on focus.
void NoDefaultButtons(QWidget* root);

// The scroll box is no Tab stop of its own, and scrolls to the control inside it that gets the
// focus: the control with the controls shown with it (ShowWithFocus) where they fit, else the
// control; a control larger than the box shows its top-left corner (a grid its labels).
void ScrollToFocus(QScrollArea* box);

// The controls a scroll box shows with `w` when it gets the focus (the letters and function lines
// of a pair beside its "SET" button).
void ShowWithFocus(QWidget* w, const QList<QWidget*>& area);

// The widgets under `area` that Tab stops at, in the reading order of its layouts: grid rows top
// to bottom, each row left to right; box layouts in their direction; a widget's own children after
// it. Focusable widgets that no layout places follow their parent's in creation order. Every
// button of a radio group is listed, since the group's stop moves with its checked button.
QList<QWidget*> ReadingOrder(QWidget* area);

// Chains the widgets for Tab in the given order (Shift+Tab walks it back).
void SetTabChain(const QList<QWidget*>& order);

// Buttons that stand for one choice (a radio group's, the main window's side boxes): one Tab stop,
// on the checked button (the first when none is checked); the others take the focus by a click or
// an arrow key.
void PlaceChoiceTabStop(const QList<QAbstractButton*>& buttons);

// Check boxes that stand for one choice, at the keyboard as a radio group: the Tab stop follows
// the check (PlaceChoiceTabStop); Left and Up take the focus to the previous box shown and enabled,
// Right and Down to the next, and check it as a click on it does. An arrow never leaves the boxes.
// Keeping one box checked is their click handlers' business.
void ChoiceCheckBoxes(const QList<QAbstractButton*>& boxes);
