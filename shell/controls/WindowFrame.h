#pragma once
// The frame a window manager puts around a top-level window, as the edges beyond its client area:
// the real one of a window it has framed, and the one a window is to get, known before the window
// first shows so that it can be placed where it stays.
#include <QMargins>
#include <QRect>

class QWidget;

// The frame assumed where nothing better is known: the title bar and the bottom edge together, and
// the two side edges together.
constexpr int TitleBarAllowance = 30;
constexpr int FrameSideAllowance = 8;
constexpr QMargins FallbackFrame{FrameSideAllowance / 2, TitleBarAllowance - FrameSideAllowance / 2,
                                 FrameSideAllowance / 2, FrameSideAllowance / 2};
// How long ExpectedFrame waits for the window manager's answer.
constexpr int FrameAnswerMs = 200;

// The frame of a shown window the window manager has framed (its frame geometry less its
// geometry); none for a window that is not framed.
QMargins WindowFrame(const QWidget* window);
// A window's geometry with its frame.
QRect FrameGeometry(const QWidget* window);
// The frame `window` is to get. A framed window's own; otherwise, in this order:
// - the window manager's answer (on X11 the frame-extents request, asked once the window's type and
//   size hints are set, which decide its frame: the native window is made for it);
// - the last real frame seen (RememberFrame, or of a window framed now) of a window of the same kind
//   (normal or dialog, resizable or not), else the largest edges seen of any kind;
// - FallbackFrame.
QMargins ExpectedFrame(QWidget* window);
// Notes the real frame of a framed window for ExpectedFrame.
void RememberFrame(const QWidget* window);
// Tests: whether ExpectedFrame asks the window manager (as by default), or goes on as where none
// answers.
void AskWindowManagerForTests(bool ask);
