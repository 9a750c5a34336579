#pragma once
// Windows fitted to the screen and placed there by the frame they get: the pushbutton dialogs,
// which keep their design coordinates and scroll where the screen is too small; the main window
// and the editors, sized and centred; and the keeper that corrects a window whose real frame
// turned out other than the one it was placed by.
#include "shell/controls/WindowFrame.h"

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>

class QDialog;
class QScreen;
class QWidget;

// The room a window's client area has in `avail` (a screen's available area) with its frame.
QSize ClientRoom(const QRect& avail, const QMargins& frame = FallbackFrame);
// Fits a dialog laid out in design coordinates into `avail` (a screen's available area) with the
// frame it is to get (ExpectedFrame). A dialog that is larger keeps its design layout: everything
// above the row of `buttons` scrolls (to the control that gets the focus; the scroll box is no Tab
// stop), and that row, with whatever stands beside it, stays at the bottom in view (sideways it
// follows the body, and scrolls to a button of it that gets the focus). The Tab order, and so the
// first stop, stays the design's. A dialog that fits is left as it is. Once shown and framed, a
// dialog whose real frame does not fit is fitted again to the room that frame leaves
// (KeepFrameInArea).
void FitDialogToScreen(QDialog* dialog, const QList<QWidget*>& buttons, const QRect& avail);
// The same with the client area's room given.
void FitDialogToRoom(QDialog* dialog, const QList<QWidget*>& buttons, const QSize& room);
// Fits the dialog to the available area of `screen` and centres its frame there.
void FitAndCentreOnScreen(QDialog* dialog, const QList<QWidget*>& buttons, const QScreen* screen);
// Centres a window with `frame` in `avail`; the frame's top left corner never leaves that area.
void CentreInArea(QWidget* window, const QRect& avail, const QMargins& frame);
// Sizes a window to `want` as far as `avail` leaves room for `frame` (ClientRoom), centres it there,
// and keeps it so once it is framed (KeepFrameInArea: shrunk to the room of its real frame).
void FitAndCentreWindow(QWidget* window, const QSize& want, const QRect& avail, const QMargins& frame);

// The safety net for a window placed before it first shows by the frame it was expected to get:
// where the window manager framed it otherwise (another frame than the one asked or remembered, a
// window manager that places it elsewhere at mapping), its frame could leave the screen, title bar
// first, or sit off centre. At the window's next showing (or now, where it is shown), once it is
// mapped and framed, and judged as the window manager placed it at mapping (SinceMapping: a window
// moved since is the user's, and one that cannot be told is left where it is too): a frame that is
// not wholly inside the available area is made to fit (`shrink` gets the room the real frame leaves
// the client area; it may shrink the window, never grow it) and centred there; a window placed
// centred is also centred again by its real frame where it is not. What moves or resizes it after
// that is the user's hand and stays; should the frame itself change later, the window is fitted
// again (not moved, once the user has moved it). Each call covers one showing: a window shown again
// later stays where the user left it.
enum class TFramePlace { Kept, Centred };
void KeepFrameInArea(QWidget* window, std::function<void(const QSize& room)> shrink,
                     TFramePlace place = TFramePlace::Kept);
// Whether KeepFrameInArea still watches the frame of the window's showing.
bool FrameKeeperWaiting(const QWidget* window);

// The available area of the screen `window` is on (the primary screen's while it has none; an
// empty rectangle without a screen), or the area set by SetScreenAreaForTests.
QRect AvailableScreenArea(const QWidget* window);
// Tests: the area AvailableScreenArea answers for every window; an empty rectangle: the screens'.
void SetScreenAreaForTests(const QRect& area);
