#include "device/windows/DialogMsgUnit.h"

#include "device/lang/gnugettext_Packages.h"
#include "device/text/DesignFont.h"

#include "device/link/Pump.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSizeGrip>
#include <QSvgRenderer>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

static void InitDialogResources() { Q_INIT_RESOURCE(device); }

TDialogMsgFrm* DialogMsgFrm = nullptr;

namespace {

int gTickInterval = 500;
int gKeyGuardTime = 1000;

// The picture list, in index order: information, error, warning, question, busy, success.
const char* const kPictures[] = {
    ":/dialog/msg_information.svg", ":/dialog/msg_error.svg", ":/dialog/msg_warning.svg",
    ":/dialog/msg_question.svg",    ":/dialog/msg_busy.svg",  ":/dialog/msg_success.svg",
};

QFont TahomaBold(int pixelSize) { return DesignFont(pixelSize, true); }

void SetTextColor(QWidget* w, QPalette::ColorRole role, TColor color)
{
    QPalette p = w->palette();
    p.setColor(role, ToQColor(color));
    w->setPalette(p);
}

// The alert frame: a window of the dialog's own that shows only an 8-pixel ring around it.
class AlertFrameWindow : public QWidget {
public:
    static constexpr int Distance = 10; // from the dialog's client area to the middle of the ring
    static constexpr int PenWidth = 8;

    explicit AlertFrameWindow(QWidget* owner)
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                             | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
    {
        setObjectName(QStringLiteral("AlertFrame"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
    }

    void Place(const QRect& clientOnScreen, TColor color)
    {
        const int outside = Distance + PenWidth / 2;
        setGeometry(clientOnScreen.adjusted(-outside, -outside, outside, outside));
        setMask(QRegion(rect()) - QRegion(rect().adjusted(PenWidth, PenWidth, -PenWidth, -PenWidth)));
        mColor = ToQColor(color);
        update();
        if (!isVisible())
            show();
        raise();
    }

    QColor Color() const { return mColor; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), mColor);
    }

private:
    QColor mColor;
};

// Whether `w` takes typed text, so that Space there is a character and presses nothing: an
// editable line, text, spin or combo box (an item view's cell editor is one of these).
bool TakesTypedText(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QComboBox*>(w))
        return e->isEditable();
    return false;
}

// Keeps the keys that would have answered a dialog (Return, Enter, Escape, its button's shortcut,
// and Space and Select unless the focus takes typed text) from every control for a while, their
// releases and shortcut overrides too: a dialog that closed itself leaves the focus on what lies
// under it, and a key meant for the dialog must not press that. Space on anything else (a button,
// a check box, a radio button, a closed list, a grid) would press, toggle or open it. Text, Tab and
// arrows pass. Ends itself when the time is over.
class KeyGuard : public QObject {
public:
    // `buttonShortcut`: the shortcut of the dialog's button (its mnemonic), empty if it has none.
    static void Start(int ms, const QKeySequence& buttonShortcut)
    {
        static QPointer<KeyGuard> current;
        if (ms <= 0 || !qApp)
            return;
        if (!current) {
            current = new KeyGuard(qApp);
            qApp->installEventFilter(current);
        }
        current->mUntil.setRemainingTime(ms);
        current->mButtonShortcut = buttonShortcut.isEmpty() ? QKeyCombination() : buttonShortcut[0];
        QTimer::singleShot(ms, current, [guard = current.data()] {
            if (guard->mUntil.hasExpired())
                guard->deleteLater();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease && e->type() != QEvent::ShortcutOverride)
            return false;
        if (mUntil.hasExpired() || !Holds(*static_cast<QKeyEvent*>(e)))
            return false;
        e->accept(); // an accepted shortcut override: no shortcut fires either
        return true;
    }

private:
    using QObject::QObject;
    QDeadlineTimer mUntil;
    QKeyCombination mButtonShortcut; // Qt::Key_unknown: none

    bool Holds(const QKeyEvent& e) const
    {
        switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return true;
        case Qt::Key_Space:
        case Qt::Key_Select: // presses a focused button as Space does
            // Decided by the focus, where the key goes: the filter is shown it at the window first.
            return !TakesTypedText(QApplication::focusWidget());
        default:
            break;
        }
        // The button's shortcut, also with further modifiers held (Alt+Shift+C for Alt+C).
        const Qt::KeyboardModifiers needed = mButtonShortcut.keyboardModifiers();
        return mButtonShortcut.key() != Qt::Key_unknown && e.key() == mButtonShortcut.key()
               && (e.modifiers() & needed) == needed;
    }
};

} // namespace

QWidget* ModalParent()
{
    QWidget* w = QApplication::activeModalWidget();
    while (w && qobject_cast<TDialogMsgFrm*>(w))
        w = w->parentWidget();
    return w;
}

int TDialogMsgFrm::SetTickInterval(int ms)
{
    const int old = gTickInterval;
    gTickInterval = ms;
    return old;
}

int TDialogMsgFrm::TickInterval() { return gTickInterval; }

int TDialogMsgFrm::SetKeyGuardTime(int ms)
{
    const int old = gKeyGuardTime;
    gKeyGuardTime = ms;
    return old;
}

int TDialogMsgFrm::PictureCount() { return int(std::size(kPictures)); }

TDialogMsgFrm::TDialogMsgFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    InitDialogResources();
    setObjectName(QStringLiteral("DialogMsgFrm"));
    setModal(true);
    resize(492, 351);
    setAutoFillBackground(true);
    SetTextColor(this, QPalette::Window, clMoneyGreen);
    SetTextColor(this, QPalette::WindowText, clNavy);
    setFont(TahomaBold(13));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1); // the thin border
    layout->setSpacing(0);

    CaptionPanel = new QFrame(this);
    CaptionPanel->setObjectName(QStringLiteral("CaptionPanel"));
    CaptionPanel->setFixedHeight(64);
    auto* caption = new QHBoxLayout(CaptionPanel);
    caption->setContentsMargins(0, 0, 0, 0);
    caption->setSpacing(0);
    MyImage = new QLabel(CaptionPanel);
    MyImage->setObjectName(QStringLiteral("MyImage"));
    MyImage->setFixedSize(64, 64);
    MyImage->setAlignment(Qt::AlignCenter);
    CaptionLabel = new QLabel(CaptionPanel);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    CaptionLabel->setWordWrap(true);
    CaptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CaptionLabel->installEventFilter(this);
    caption->addWidget(MyImage);
    caption->addWidget(CaptionLabel, 1);
    layout->addWidget(CaptionPanel);

    MsgMemo = new QPlainTextEdit(this);
    MsgMemo->setObjectName(QStringLiteral("MsgMemo"));
    MsgMemo->setReadOnly(true);
    MsgMemo->setFrameShape(QFrame::NoFrame);
    MsgMemo->setFont(TahomaBold(16));
    MsgMemo->setFocusPolicy(Qt::NoFocus);
    SetTextColor(MsgMemo, QPalette::Base, clWhite);
    SetTextColor(MsgMemo, QPalette::Text, clNavy);
    layout->addWidget(MsgMemo, 1);

    BottomPanel = new QFrame(this);
    BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    BottomPanel->setFixedHeight(46);
    auto* bottom = new QHBoxLayout(BottomPanel);
    bottom->setContentsMargins(8, 4, 0, 0);
    MCountlbl = new QLabel(BottomPanel);
    MCountlbl->setObjectName(QStringLiteral("MCountlbl"));
    MCountlbl->setFont(TahomaBold(16));
    SetTextColor(MCountlbl, QPalette::WindowText, clRed);
    ExitBtn = new QPushButton(QStringLiteral("Close"), BottomPanel);
    ExitBtn->setObjectName(QStringLiteral("ExitBtn"));
    ExitBtn->setMinimumSize(100, 32);
    ExitBtn->setDefault(true);
    connect(ExitBtn, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(MCountlbl);
    bottom->addStretch(1);
    bottom->addWidget(ExitBtn);
    bottom->addWidget(new QSizeGrip(BottomPanel), 0, Qt::AlignBottom | Qt::AlignRight);
    layout->addWidget(BottomPanel);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(gTickInterval);
    connect(Timer1, &QTimer::timeout, this, &TDialogMsgFrm::Tick);

    // As every form created later; the title and the message are set afterwards, as given.
    LanguagePack().DefaultToTranslateForm(this);
}

TDialogMsgFrm::~TDialogMsgFrm()
{
    if (DialogMsgFrm == this)
        DialogMsgFrm = nullptr;
}

bool TDialogMsgFrm::SetMyPic(int picIndex)
{
    if (picIndex < 0 || picIndex >= PictureCount()) {
        MyImage->clear();
        return false;
    }
    QSvgRenderer renderer(QString::fromLatin1(kPictures[picIndex]));
    QPixmap pixmap(MyImage->size() * devicePixelRatio());
    pixmap.setDevicePixelRatio(devicePixelRatio());
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Stretched proportionally into 64 x 64, centred.
    QSizeF size = renderer.defaultSize();
    size.scale(QSizeF(MyImage->size()), Qt::KeepAspectRatio);
    const QPointF origin((MyImage->width() - size.width()) / 2, (MyImage->height() - size.height()) / 2);
    renderer.render(&p, QRectF(origin, size));
    p.end();
    MyImage->setPixmap(pixmap);
    mPicIdx = quint8(picIndex);
    return true;
}

void TDialogMsgFrm::SetTitleStyle(int pixelSize, TColor color)
{
    CaptionLabel->setFont(TahomaBold(pixelSize));
    SetTextColor(CaptionLabel, QPalette::WindowText, color);
}

void TDialogMsgFrm::Setup(const TimedDialogRequest& request)
{
    mTickCount = 0;
    CaptionLabel->setText(QStringLiteral(" ") + request.title);
    mTitleColor = request.titleColor;
    mTitleBaseSize = 24;
    SetTitleStyle(mTitleBaseSize, mTitleColor);
    SetTextColor(MsgMemo, QPalette::Text, request.msgColor);
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MsgMemo->setPlainText(text);
    mTimeout = request.ticks;
    MCountlbl->clear();
    SetMyPic(request.picture);
    MyImage->setVisible(request.picture >= 0);
    mWhenClosed = request.whenClosed;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Timer1->setInterval(gTickInterval);
    Timer1->start();
}

void TDialogMsgFrm::Tick()
{
    try {
        raise();
        activateWindow();
        MCountlbl->setText(QString::number(mTimeout - mTickCount));
        if (mPicIdx == ErrorPicture) {
            // 2 points larger on even ticks (at 96 dots per inch).
            if (mTickCount % 2 == 0) {
                SetTitleStyle(mTitleBaseSize + 3, clRed);
                DrawAlertFrame(clRed);
            } else {
                SetTitleStyle(mTitleBaseSize, clBlue);
                DrawAlertFrame(clBlack);
            }
        }
        if (mTickCount >= mTimeout) {
            Timer1->stop();
            KeyGuard::Start(gKeyGuardTime, ExitBtn->shortcut());
            close();
            return;
        }
        ++mTickCount;
    } catch (...) {
    }
}

void TDialogMsgFrm::DrawAlertFrame(TColor color)
{
    if (!mOpen)
        return;
    auto* frame = static_cast<AlertFrameWindow*>(mAlertFrame.data());
    if (!frame) {
        frame = new AlertFrameWindow(this);
        mAlertFrame = frame;
    }
    frame->Place(QRect(mapToGlobal(QPoint(0, 0)), size()), color);
}

int TDialogMsgFrm::exec()
{
    mRunning = true;
    auto running = qScopeGuard([this] { mRunning = false; });
    return QDialog::exec();
}

void TDialogMsgFrm::reject() { close(); }

void TDialogMsgFrm::showEvent(QShowEvent* event)
{
    mOpen = true;
    QDialog::showEvent(event);
}

void TDialogMsgFrm::closeEvent(QCloseEvent* event)
{
    // The close query: stop the countdown and the buzzer at once, then allow the close.
    event->accept();
    if (!mOpen)
        return;
    mOpen = false;
    Timer1->stop();
    if (mAlertFrame)
        mAlertFrame->hide();
    if (mWhenClosed) {
        try {
            mWhenClosed();
        } catch (...) {
        }
    }
    mTickCount = 0;
    mTimeout = 10;
}

void TDialogMsgFrm::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(ToQColor(clGray));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool TDialogMsgFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CaptionLabel) {
        // Pressing the left button on the title drags the window.
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                mDragging = true;
                mDragOffset = e->globalPosition().toPoint() - frameGeometry().topLeft();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (mDragging) {
                move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - mDragOffset);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            mDragging = false;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RunDialogMsgFrm(const TimedDialogRequest& request)
{
    // A dialog that still exists is closed; one whose modal loop is still running (further down the
    // stack) is freed by its own call once that loop has returned.
    if (TDialogMsgFrm* old = DialogMsgFrm) {
        DialogMsgFrm = nullptr;
        old->close();
        if (!old->IsRunning())
            delete old;
    }
    auto* dlg = new TDialogMsgFrm(ModalParent());
    DialogMsgFrm = dlg;
    QPointer<TDialogMsgFrm> guard(dlg);
    auto cleanup = qScopeGuard([&guard] {
        if (!guard)
            return;
        guard->close();
        if (DialogMsgFrm == guard)
            DialogMsgFrm = nullptr;
        if (guard->IsRunning())
            guard->deleteLater();
        else
            delete guard.data();
    });
    dlg->Setup(request);
    if (request.whenShown) {
        // Runs once the dialog's loop dispatches, and only while this dialog is open.
        QTimer::singleShot(0, dlg, [dlg, hook = request.whenShown] {
            if (!dlg->IsOpen())
                return;
            try {
                hook();
            } catch (...) {
            }
        });
    }
    dlg->exec();
    Pump();
}

// A dialog left at exit is closed and freed before the application goes.
static void FreeDialogAtExit()
{
    if (TDialogMsgFrm* dlg = DialogMsgFrm) {
        DialogMsgFrm = nullptr;
        dlg->close();
        delete dlg;
    }
}
static void RegisterDialogCleanup() { qAddPostRoutine(FreeDialogAtExit); }
Q_COREAPP_STARTUP_FUNCTION(RegisterDialogCleanup)
