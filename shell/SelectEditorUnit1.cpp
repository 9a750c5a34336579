// The main window is one form over several files, one a concern: this one its creation, caption,
// language switch, leaving and the window's own events; _Layout the controls and the model box
// table; _Editors opening editors and files; _Selection the model and side selection and the
// auto-selection that follows the attached board.
#include "shell/SelectEditorUnit1.h"

#include "device/link/ApiUSB.h"
#include "device/text/CommFunit.h"
#include "device/text/DesignFont.h"
#include "device/windows/CommFunitMsg.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/lang/gnugettext_Packages.h"
#include "shell/EditorFactory.h"
#include "shell/UsbStatusTimerUnit.h"
#include "shell/controls/EasyFormReSize.h"
#include "shell/controls/ScreenFit.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QWindow>

TSelectEditorFrm* SelectEditorFrm = nullptr;

namespace {

std::function<void()>& TerminateHook()
{
    static std::function<void()> hook;
    return hook;
}

void Terminate()
{
    if (TerminateHook())
        TerminateHook()();
    else
        QCoreApplication::exit(0); // every event loop of the thread ends, modal ones included
}

} // namespace

void TSelectEditorFrm::TerminateApplication() { Terminate(); }

std::function<void()> TSelectEditorFrm::SetTerminateHookForTests(std::function<void()> hook)
{
    std::function<void()> old = std::move(TerminateHook());
    TerminateHook() = std::move(hook);
    return old;
}

TSelectEditorFrm::TSelectEditorFrm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SelectEditorFrm"));
    // No buttons in the title bar; the window has its own task-bar entry as a top-level window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(DesignFont(11, false));
    resize(DesignWidth, DesignHeight);
    setMinimumSize(640, 400);
    BuildControls();
    SelectEditorFrm = this;
    SetStatusMonitorWindow(this);
    FormCreate();
}

TSelectEditorFrm::~TSelectEditorFrm()
{
    if (SelectEditorFrm == this)
        SelectEditorFrm = nullptr;
    if (StatusMonitorWindow() == this)
        SetStatusMonitorWindow(nullptr);
}

void TSelectEditorFrm::FormCreate()
{
    // 1. Boxed check boxes; the side boxes with a round orange mark on a teal frame.
    for (TCheckBox* box : m_modelBoxes)
        box->SetCustomerStyle(1);
    for (TCheckBox* side : {Tx_chkbox, Rx_chkbox}) {
        side->SetCustomerStyle(1);
        side->SetIsCircular(true);
        side->SetBox_ON_Color(0x0066FF);
        side->SetBoxLine_ON_Color(clTeal);
    }
    // 2.
    Setlect_Zorla_chkbox(ModelCatalog[RowZorla308].ModelCode);
    Setlect_RxTx_chkbox(true);
    // 3. Fitting to the screen comes after the resizer has recorded the design layout (step 10).
    // 4.
    StatusPollBusy = false;
    // 5.
    for (const TModelFacts& m : ModelCatalog) {
        if (m.BoxCaption)
            continue;
        m_modelBoxes[m.Row]->SetCaption(ModelPairText(m.Row));
        m_modelBoxes[m.Row]->setToolTip(ModelPairText(m.Row));
    }
    for (TCheckBox* box : m_modelBoxes) {
        box->setVisible(true);
        box->setEnabled(true);
    }
    // 6. No board known yet. A board the monitor identified before this window existed (ticks run
    // during the start-up warning) is identified again on the next tick.
    ConnectedEEID = 0xFFFF;
    BoardAttachCount = 0;
    // 7. Language box.
    LangCbx1->setEnabled(false);
    TLanguagePack& lang = LanguagePack();
    QStringList names;
    lang.Get_LanguageNames(names);
    LangCbx1->clear();
    LangCbx1->addItems(names);
    if (lang.HasLangLocaleDir()) {
        try {
            LangCbx1->setCurrentIndex(lang.Get_LangIdx_By_LangIni());
            lang.Change_Language_By_LangIni();
            lang.TranslateForm(this);
            LangCbx1->setCurrentIndex(lang.GetLangIndex());
        } catch (...) {
            LangCbx1->setEnabled(true);
            throw;
        }
        LangCbx1->setEnabled(true);
    } else {
        lang.EnglishToTranslateForm(this);
        LangCbx1->setCurrentIndex(0);
    }
    // 8.
    FillDefaultMessages();
    // 9.
    UpdateCaption();
    // 10.
    FormResizer1->InitializeForm();
    FitToScreen();
    // The keyboard starts on "next step", where it comes back after every step.
    OKBtn->setFocus(Qt::OtherFocusReason);
}

void TSelectEditorFrm::FitToScreen()
{
    // Not larger than the screen leaves it with the frame it is to get (ExpectedFrame); that frame
    // centred there. Fitted again once the window manager has framed it, where its real frame does
    // not fit or is not centred.
    FitAndCentreWindow(this, size(), AvailableScreenArea(this), ExpectedFrame(this));
}

void TSelectEditorFrm::UpdateCaption()
{
    const QString caption = SeriesText + QStringLiteral(" ") + MsgText[149] + ProgramVersionText;
    setWindowTitle(caption);
    TopPnlCaption->setText(QStringLiteral("  ") + caption);
}

void TSelectEditorFrm::CancelBtnClick()
{
    if (ConfirmOkCancel(MsgText[56] + QStringLiteral(" ") + SeriesText + QStringLiteral(" ") + MsgText[149] +
                        QStringLiteral(" ?"))) {
        EnableStatusMonitor(0);
        m_closing = true;
        Terminate();
    }
}

void TSelectEditorFrm::LangCbx1Change()
{
    if (!LangCbx1->isEnabled())
        return;
    // Disabling the box moves the keyboard focus on; it comes back with the box.
    struct Reenable {
        QWidget* w;
        bool hadFocus;
        ~Reenable()
        {
            w->setEnabled(true);
            if (hadFocus)
                w->setFocus(Qt::OtherFocusReason);
        }
    } reenable {LangCbx1, LangCbx1->hasFocus()};
    LangCbx1->setEnabled(false);
    const int index = LangCbx1->currentIndex();
    if (index < 0)
        return;
    TLanguagePack& lang = LanguagePack();
    // The chosen language first: a report that the choice cannot be kept speaks it.
    lang.Change_UseLanguage(lang.FLangCodes.value(index));
    QString notKept;
    lang.Set_LangIdx_By_LangIni(index, &notKept);
    lang.Change_Language_By_LangIni();
    lang.ReTranslateForm(this);
    LangCbx1->setCurrentIndex(lang.GetLangIndex());
    FillDefaultMessages();
    UpdateCaption();
    // The choice holds for this run; the next start would not know it.
    if (!notKept.isEmpty())
        ShowErrMsg(QString(), notKept, ErrorTicks);
}

void TSelectEditorFrm::ActivateFromOtherCopy()
{
    QWidget* target = QApplication::activeModalWidget();
    if (!target && OpenModelEditor())
        target = OpenModelEditor()->Form();
    if (!target)
        target = this;
    if (target->isMinimized())
        target->showNormal();
    else
        target->raise();
    target->activateWindow();
}

void TSelectEditorFrm::CloseFromOtherCopy()
{
    TransferCancel = 1; // a running transfer stops at its next cell
    if (IModelEditor* editor = OpenModelEditor())
        editor->CloseWithoutQuestion();
    close();
}

void TSelectEditorFrm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    AutoSelectDone = false;
}

void TSelectEditorFrm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (FormResizer1)
        FormResizer1->ResizeAll();
}

void TSelectEditorFrm::closeEvent(QCloseEvent* e)
{
    // Any close of the main window ends the application without asking.
    e->accept();
    if (!m_closing) {
        m_closing = true;
        Terminate();
    }
}

bool TSelectEditorFrm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == LangCbx1 && e->type() == QEvent::KeyPress) {
        // Typed characters never pick a language. Tab, Return and Space carry text too: they move
        // on, and Space opens the list, as on any combo box.
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString text = k->text();
        if (!text.isEmpty() && text.front().isPrint() && k->key() != Qt::Key_Space)
            return true;
    }
    if (e->type() == QEvent::MouseButtonPress && watched != LangCbx1 &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (QWindow* handle = windowHandle()) {
            handle->startSystemMove();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}
