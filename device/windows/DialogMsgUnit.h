#pragma once
// The timed message dialog: picture, coloured title, message and a countdown in ticks of 500 ms;
// an error dialog flashes its title and a frame around itself.
#include "device/text/Colors.h"
#include "device/windows/PromptService.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TDialogMsgFrm : public QDialog {
    Q_OBJECT
public:
    static constexpr int ErrorPicture = 1;
    static constexpr int SuccessPicture = 5;

    explicit TDialogMsgFrm(QWidget* parent = nullptr);
    ~TDialogMsgFrm() override;

    QFrame* CaptionPanel = nullptr;
    QLabel* MyImage = nullptr;
    QLabel* CaptionLabel = nullptr;
    QPlainTextEdit* MsgMemo = nullptr;
    QFrame* BottomPanel = nullptr;
    QLabel* MCountlbl = nullptr;
    QPushButton* ExitBtn = nullptr;
    QTimer* Timer1 = nullptr;

    quint8 mPicIdx = 0; // the picture shown

    // Shows picture `picIndex` of the picture list; false (and no picture) outside the list.
    bool SetMyPic(int picIndex);
    static int PictureCount();

    // Fills the dialog from `request` and starts the countdown.
    void Setup(const TimedDialogRequest& request);
    // One countdown step (the timer calls it).
    void Tick();
    // Draws the alert frame around the dialog in `color`.
    void DrawAlertFrame(TColor color);

    int TickCount() const { return mTickCount; }
    int Timeout() const { return mTimeout; }
    bool IsOpen() const { return mOpen; }
    bool IsRunning() const { return mRunning; }
    // The window that carries the alert frame (nullptr until the first frame is drawn).
    QWidget* AlertFrame() const { return mAlertFrame; }
    int TitleBaseSize() const { return mTitleBaseSize; }

    // Runs the dialog modally until it closes.
    int exec() override;
    void reject() override;

    // The tick length of every dialog in milliseconds (500); returns the previous one. Tests shorten it.
    static int SetTickInterval(int ms);
    static int TickInterval();
    // How long after a dialog closed itself (its countdown ran out) the keys that would have
    // answered it (Return, Enter, Escape, its button's shortcut; Space and Select outside text
    // fields) reach no control of the application, in milliseconds (1000; 0: not at all): a key
    // meant for the dialog does not press what lies under it, while text, Tab and arrows reach the
    // focus. Returns the previous value. Tests turn it off.
    static int SetKeyGuardTime(int ms);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int mTickCount = 0;
    int mTimeout = 10;
    int mTitleBaseSize = 24;
    bool mOpen = false;
    bool mRunning = false;
    TColor mTitleColor = clNavy;
    std::function<void()> mWhenClosed;
    QPointer<QWidget> mAlertFrame;
    QPoint mDragOffset;
    bool mDragging = false;

    void SetTitleStyle(int pixelSize, TColor color);
};

// The dialog in existence, nullptr while there is none.
extern TDialogMsgFrm* DialogMsgFrm;

// The window that new dialogs and boxes belong to: the active modal window, passing over timed
// dialogs (they are freed as soon as they close). nullptr when no window is modal.
QWidget* ModalParent();

// Shows a new timed dialog for `request` modally (closing one that still shows) and frees it when
// it has closed.
void RunDialogMsgFrm(const TimedDialogRequest& request);
