#pragma once
// Form resizer: records the geometry and font size of every control of a window when the window
// is created and rescales them by the window's size ratio on every resize. Windows that carry one
// place their controls in absolute design coordinates; a control placed by a Qt layout keeps the
// layout's geometry and only has its font scaled.
//
// Use: member `TFormResizer* FormResizer1 = new TFormResizer(this);` set ResizeFonts, MinFontSize,
// MaxFontSize; call FormResizer1->InitializeForm() as the last step of the constructor and
// FormResizer1->ResizeAll() from resizeEvent().
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class EResizerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One recorded control.
class TSingleResizer {
public:
    // Throws EResizerException without control or form.
    TSingleResizer(QWidget* linkedControl, QWidget* parentForm, bool incFont, int minFS, int maxFS);

    QWidget* Component() const { return FComponent; }
    void Resize(double ownerHeight, double ownerWidth, double heightRatio, double widthRatio);

    bool FlexHeight = true, FlexHorizPos = true, FlexVertPos = true, FlexWidth = true;
    bool SglResizeFonts;
    int SglMinFontSize, SglMaxFontSize;
    int InitHeight, InitLeft, InitTop, InitWidth;
    int InitHeightOwner, InitWidthOwner;
    int InitFontSize = 0;  // in points, or in pixels for a pixel-sized font
    bool FontInPixels = false;

private:
    QPointer<QWidget> FComponent;
    QWidget* Owner;
    void SetFontSize(int size);
};

class TFormResizer : public QObject {
    Q_OBJECT
public:
    using TPostResizeEvent = std::function<void(TFormResizer* sender, QWidget* comp, double heightRatio,
                                                double widthRatio)>;

    // Throws EResizerException "TFormResizer created without an owner" or "TFormResizer owner must
    // be a panel or form".
    explicit TFormResizer(QObject* owner);
    ~TFormResizer() override;

    bool ResizeFonts = false;
    int MinFontSize = 8;
    int MaxFontSize = 48;
    bool EnforceMinSize = false;
    TPostResizeEvent OnPostResize;

    // Records the owner's size and every control it holds; runs once.
    virtual void InitializeForm();
    // Rescales every recorded control to the owner's current size.
    virtual void ResizeAll();

    bool AlreadyInitialized() const { return FAlreadyInitialized; }
    int InitHeightOwner = 0, InitWidthOwner = 0;
    const std::vector<std::unique_ptr<TSingleResizer>>& ResizerList() const { return FResizerList; }
    // The entry of a control, nullptr when it was not recorded.
    TSingleResizer* Find(const QWidget* w) const;

    // Whether a control is one of the window's own (not an internal child of a Qt widget).
    static bool IsOwnControl(const QWidget* w);

protected:
    virtual void DoPostResize(QWidget* comp, double heightRatio, double widthRatio);

private:
    QWidget* FOwnerWidget;
    bool FAlreadyInitialized = false;
    std::vector<std::unique_ptr<TSingleResizer>> FResizerList;
};

// Rounds to the nearest integer, halves to even.
int RoundHalfEven(double v);

class QDialog;
class QScreen;

// The frame a window manager puts around a window, as the edges beyond its client area. Before a
// window is framed it is not known: a window is fitted to the frame of the windows already framed
// (ExpectedFrame), or where there is none, to these allowances: the title bar and the bottom edge
// together, and the two side edges together.
constexpr int TitleBarAllowance = 30;
constexpr int FrameSideAllowance = 8;
constexpr QMargins FallbackFrame{FrameSideAllowance / 2, TitleBarAllowance - FrameSideAllowance / 2,
                                 FrameSideAllowance / 2, FrameSideAllowance / 2};
// The frame of a window the window manager has framed (its frame geometry less its geometry);
// none for a window that is not framed.
QMargins WindowFrame(const QWidget* window);
// A window's geometry with its frame.
QRect FrameGeometry(const QWidget* window);
// The frame `window` is to get: the largest of the frames of the visible framed top-level windows
// other than it (the main window is framed when an editor opens), else FallbackFrame.
QMargins ExpectedFrame(const QWidget* window);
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
// At the window's next showing (or now, where it is shown): once the window manager has framed it
// and the frame has stopped changing, a frame that is not wholly inside the available area is made
// to fit: `shrink` gets the room the real frame leaves the client area (it may shrink the window,
// never grow it), then the frame is centred there. A window placed centred is also centred again by
// its real frame where it is not. Each call covers one showing: a window shown again later stays
// where the user left it.
enum class TFramePlace { Kept, Centred };
void KeepFrameInArea(QWidget* window, std::function<void(const QSize& room)> shrink,
                     TFramePlace place = TFramePlace::Kept);
// Whether KeepFrameInArea still waits for the frame of the window's showing.
bool FrameKeeperWaiting(const QWidget* window);
// The available area of the screen `window` is on (the primary screen's while it has none; an
// empty rectangle without a screen), or the area set by SetScreenAreaForTests.
QRect AvailableScreenArea(const QWidget* window);
// Tests: the area AvailableScreenArea answers for every window; an empty rectangle: the screens'.
void SetScreenAreaForTests(const QRect& area);
