#pragma once
// Form resizer: records the geometry and font size of every control of a window when the window
// is created and rescales them by the window's size ratio on every resize. Windows that carry one
// place their controls in absolute design coordinates; a control placed by a Qt layout keeps the
// layout's geometry and only has its font scaled.
//
// Use: member `TFormResizer* FormResizer1 = new TFormResizer(this);` set ResizeFonts, MinFontSize,
// MaxFontSize; call FormResizer1->InitializeForm() as the last step of the constructor and
// FormResizer1->ResizeAll() from resizeEvent().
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
