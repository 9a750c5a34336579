#pragma once
// The frame a window manager puts around a top-level window, as the edges beyond its client area:
// the real one of a window it has framed, and the one a window is to get, known before the window
// first shows so that it can be placed where it stays. On X11 the real frame is the window
// manager's _NET_FRAME_EXTENTS as Qt reads it: the frame the user sees, without the invisible
// borders some window managers (metacity) add to their frame window; every placement and the
// keeper (ScreenFit.h) compare by that.
#include <QMargins>
#include <QRect>

class QWidget;

// The frame assumed where nothing better is known: the title bar and the bottom edge together, and
// the two side edges together.
constexpr int TitleBarAllowance = 30;
constexpr int FrameSideAllowance = 8;
constexpr QMargins FallbackFrame{FrameSideAllowance / 2, TitleBarAllowance - FrameSideAllowance / 2,
                                 FrameSideAllowance / 2, FrameSideAllowance / 2};
// How long ExpectedFrame waits for the window manager's answer: long enough for one that answers
// on a busy machine (a late answer would count it among those that never answer); waited at most
// once while a window manager that never answers runs.
constexpr int FrameAnswerMs = 1000;

// The frame of a shown window the window manager has framed (its frame geometry less its
// geometry); none for a window that is not framed.
QMargins WindowFrame(const QWidget* window);
// A window's geometry with its frame.
QRect FrameGeometry(const QWidget* window);
// The frame `window` is to get. A framed window's own; otherwise, in this order:
// - the window manager's answer (on X11 the frame-extents request, asked once the window's type and
//   size hints are set, which decide its frame: the native window is made for it; only of a window
//   manager that runs, as its check window shows, and never again of one that let a request go
//   unanswered: a window waits for it at most once while it runs);
// - the last real frame seen (RememberFrame, or of a window framed now) of a window of the same kind
//   (normal or dialog, resizable or not), else the largest edges seen of any kind;
// - FallbackFrame.
QMargins ExpectedFrame(QWidget* window);
// Notes the real frame of a framed window for ExpectedFrame.
void RememberFrame(const QWidget* window);
// Whether a shown window stands where the window manager put it as it mapped the window's frame,
// or was moved or resized since (by the user, a pager or the window manager): on X11 told by the
// frame's events in the order the server sent them, however late the program looks; unknown where
// no record of the frame's mapping is had (no window manager frames it, no X connection of the
// program's own). Elsewhere nothing but the program moves a window before its user sees it:
// unmoved. Where unmoved, `placed` gets the window's client area where it stands (on X11 as the
// server has it: Qt's idea may still be one from the window's reparenting).
enum class TSinceMapping { Unmoved, Moved, Unknown };
TSinceMapping SinceMapping(const QWidget* window, QRect* placed = nullptr);
// Starts the record SinceMapping reads (X11), for the windows mapped from now on.
void RecordMappings();
// Sends the window system what the program asked of it so far (X11: Qt's requests wait until its
// next pass of events otherwise).
void SendWindowRequests();
// Tests: how ExpectedFrame guesses a frame not yet real: as described (Ask), without asking the
// window manager (as where none answers), or FallbackFrame for every window. Returns the one before.
enum class TFrameGuess { Ask, Remembered, Fallback };
TFrameGuess SetFrameGuessForTests(TFrameGuess guess);
