#pragma once
// The status monitor: every 250 ms it connects to the programmer when needed, asks its status,
// identifies a newly attached board, sounds the connect and board beeps, writes the status bars of
// the main window and of the open editor, and lets the main window follow the attached board.
// It reaches the main window through IStatusMonitorWindow and the open editor through IModelEditor.
#include <QTimer>
#include <cstdint>
#include <functional>

class TPanelStatusBar;

// The main window as the monitor writes to it; the main window registers itself while it exists.
class IStatusMonitorWindow {
public:
    virtual ~IStatusMonitorWindow() = default;
    // Programmer and board codes (six panels), the board text, the programmer's device path.
    virtual TPanelStatusBar* CodeStatusBar() const = 0;
    virtual TPanelStatusBar* BoardStatusBar() const = 0;
    virtual TPanelStatusBar* DeviceStatusBar() const = 0;
    virtual bool IsShowing() const = 0;
    // Follows the attached board (called only while the window is showing and a status came).
    virtual void AutoSelectZorlaItem(std::uint16_t aEEID, std::uint8_t aStatus) = 0;
};

// The main window the monitor writes to (nullptr: none).
IStatusMonitorWindow* StatusMonitorWindow();
void SetStatusMonitorWindow(IStatusMonitorWindow* window);

class TMyTimer : public QTimer {
    Q_OBJECT
public:
    using QTimer::QTimer;
};

// The one timer; nullptr before CreateStatusMonitor and after DestroyStatusMonitor.
extern TMyTimer* UsbStatusTimer;

// Ticks in a row on which a board answered (identification runs while it is 1 or 2).
extern int BoardAttachCount;
// Ticks with an error status since a board last answered.
extern int PollErrorCount;
extern bool ConnectBeepDone;
extern bool AttachBeepDone;
extern bool HidSettleDone;
// Set once the main window followed the attached board; cleared when the main window is shown and
// when the board goes away or the programmer reports an error.
extern bool AutoSelectDone;

constexpr int StatusPollIntervalMs = 250;

// Unit start: creates UsbStatusTimer and starts it (StartStatusMonitor). Unit end: stops and frees it.
void CreateStatusMonitor();
void DestroyStatusMonitor();

// Stops the timer, forgets the board and the programmer version, clears the counters, binds
// PollProgrammer at 250 ms and starts it; false without the timer.
bool StartStatusMonitor();
// 0 stops the timer; 1 forgets the board and the programmer version, clears the counters and starts
// it; any other mode, or no timer, does nothing.
void EnableStatusMonitor(std::uint8_t mode);
// One tick (the timer's handler; tests call it directly).
void PollProgrammer();

// Makes the next ticks identify the attached board afresh (ConnectedEEID and BoardAttachCount 0).
void ForgetAttachedBoard();
// Puts the monitor's own flags and counters back to their start values (tests).
void ResetStatusMonitorState();
