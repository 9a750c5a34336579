// The window of every editor: creation, the fixed control states, keyboard rules, window
// events, pages and step buttons, the status bar and closing.
#include "editors/common/ModelEditorFrame.h"

#include "shell/controls/EasyFormReSize.h"
#include "shell/controls/ScreenFit.h"

#include "device/link/ApiUSB.h"
#include "device/board/CommFunitBoard.h"
#include "device/board/ModelCatalog.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/DesignFont.h"
#include "device/tables/RF_dBm_Lib1.h"
#include "device/lang/gnugettext_Packages.h"
#include "shell/controls/DialogKeyboard.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

TModelEditorFrm::TModelEditorFrm(QWidget* parent) : QDialog(parent)
{
    // Own task-bar button: a top-level window of its own.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(640, 400);
    setFont(WithDesignFamilies(font()));
    // The layouts place the controls; the resizer scales their fonts with the window.
    FormResizer1 = new TFormResizer(this);
    FormResizer1->ResizeFonts = true;
    FormResizer1->MinFontSize = 4;
    FormResizer1->MaxFontSize = 18;
    BuildControls();
}

TModelEditorFrm::~TModelEditorFrm()
{
    if (m_codec.openForm)
        m_codec.openForm(false);
}

void TModelEditorFrm::SetClientColor(TColor color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    setPalette(pal);
    setAutoFillBackground(true);
    for (QWidget* w : {static_cast<QWidget*>(MainBox->viewport()), static_cast<QWidget*>(TabSheet1),
                       static_cast<QWidget*>(TabSheet2)})
        w->setAutoFillBackground(true);
}

void TModelEditorFrm::HidePageTabs() { PageControl1->tabBar()->hide(); }

bool TModelEditorFrm::Focused(const QWidget* w) { return w && w->hasFocus(); }

// ---- Creation and window events

void TModelEditorFrm::FormCreate()
{
    m_designSize = size();
    FitToScreen(QSize());
    TypeKind_Combo->clear();
    TypeKind_Combo->addItems(TypeKindNames(TypeKindListId()));
    TypeKind_Combo->setCurrentIndex(0);
    TypeKind_Combo->setEnabled(true);
    TypeKind_Combo->show();

    LanguagePack().DefaultToTranslateForm(this);
    PageControl1->setCurrentWidget(TabSheet1);

    ZorlaFreq._Get_dBm_Value_List(ModelCode(), 4);
    QStringList bands;
    TZorlaFreqRec::_Get_Band_Names(ModelCode(), bands);
    Band_Combo->clear();
    Band_Combo->addItems(bands);

    ApplyAccessLevel();
    Mode1_Shutdown_Gpx->SetIsDrawPaint(true);
    DrawMyShutTime_M1_Frame(false);
    FormCreateModel();
    ApplyKeyboardRules();
    m_codec.openForm(true);
}

void TModelEditorFrm::ApplyKeyboardRules()
{
    // Enter confirms an edit and never presses a button ("Open" would replace the board's data).
    NoDefaultButtons(this);
    // Tab: the settings top to bottom, left column then right, the record page, then the action
    // buttons (top row, bottom row). The pages change with "last step" and "next step" (or the
    // page keys, see InstallPageKeys); their tabs are no stop.
    PageControl1->setFocusPolicy(Qt::NoFocus);
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    QList<QWidget*> order = ReadingOrder(TabSheet1) + ReadingOrder(TabSheet2);
    const QList<QWidget*> actions = ReadingOrder(Top_Pnl1) + ReadingOrder(zButtomPanel1);
    for (QWidget* w : ReadingOrder(this))
        if (!order.contains(w) && !actions.contains(w))
            order << w;
    SetTabChain(order + actions);
}

void TModelEditorFrm::InstallPageKeys()
{
    // From any control of the window, the record grid included. Ctrl+Shift+Tab also answers the
    // Backtab key that Shift makes of Tab.
    const struct {
        QKeySequence keys;
        int step;
    } pageKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& k : pageKeys) {
        auto* shortcut = new QShortcut(k.keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = k.step] { SwitchPage(step); });
    }
}

void TModelEditorFrm::SwitchPage(int step)
{
    if (m_locked || PageControl1->count() < 2)
        return;
    const int count = PageControl1->count();
    // A control of the page left gives the focus to the page shown.
    PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + count) % count);
}

void TModelEditorFrm::ApplyAccessLevel()
{
    test_panel->setEnabled(false);
    RepairDate_gpx->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{addBtn, EE_Lab, EE_Lab2, EE_MEdit1, EE_MEdit2, EEPROM_Btn, TRAddBtn,
                                                      MfrDateBitBtn1, OneKeyWriteBtn}) {
        w->hide();
        w->setEnabled(false);
    }
    for (QPushButton* b : DateBtn) {
        b->hide();
        b->setEnabled(false);
    }
    TypeKind_Combo->setEnabled(false);
    TypeKind_Combo->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{SN_MEdit1, MfgDate_MEdit1, Ch_Limit1, Band_Combo})
        w->setEnabled(false);
    for (TMaskEdit* e : SDate)
        e->setEnabled(false);
}

QSize TModelEditorFrm::ContentSizeHint() const
{
    // Hints as they are now: a layout keeps those of its controls until it is laid out, which the
    // layouts of a window not yet shown have not been since their texts were translated.
    for (QWidget* w : findChildren<QWidget*>())
        w->updateGeometry();
    for (QLayout* l : findChildren<QLayout*>())
        l->invalidate();
    // The window's layout with the scroll box at the size of the pages it holds.
    const int frame = 2 * MainBox->frameWidth();
    const QSize pages = PageControl1->sizeHint() + QSize(frame, frame);
    const QSize window = layout()->sizeHint();
    return QSize(qMax(window.width(), pages.width()), window.height() - MainBox->sizeHint().height() + pages.height());
}

void TModelEditorFrm::FitToScreen(QSize content)
{
    const QRect a = AvailableScreenArea(this);
    if (a.isEmpty())
        return;
    const QMargins frame = ExpectedFrame(this);
    const QSize room = ClientRoom(a, frame);
    QSize want = size().expandedTo(content);
    // Pages that scroll one way take room for the scroll bar the other way.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, MainBox);
    if (content.height() > room.height())
        want.setWidth(qMax(want.width(), content.width() + bar));
    if (content.width() > room.width())
        want.setHeight(qMax(want.height(), content.height() + bar));
    FitAndCentreWindow(this, want, a, frame);
}

void TModelEditorFrm::setVisible(bool visible)
{
    // Opening: the pages whole where the screen has the room. Fitted by the frame it is to get before
    // the window is shown, so that the window manager maps its frame, title bar included, centred
    // where it stays; fitted again should its real frame be other than the one expected.
    if (visible && !FormResizer1->AlreadyInitialized()) {
        ensurePolished();
        FitToScreen(ContentSizeHint());
    }
    QDialog::setVisible(visible);
}

void TModelEditorFrm::showEvent(QShowEvent* e)
{
    if (!FormResizer1->AlreadyInitialized())
        FormResizer1->InitializeForm(); // the fonts scale from the size the window opens at
    ApplyKeyboardRules();
    QDialog::showEvent(e);
    FormShow();
}

void TModelEditorFrm::FormShow() { PageControl1Change(); }

void TModelEditorFrm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (FormResizer1->AlreadyInitialized())
        FormResizer1->ResizeAll();
    StatusBar1->FitPanels();
}

void TModelEditorFrm::UpdateStepButtons()
{
    const int i = PageControl1->currentIndex();
    const bool notFirst = i > 0;
    const bool notLast = i < PageControl1->count() - 1;
    QPushButton* focused = Pre_Button1->hasFocus() ? Pre_Button1 : Next_Button1->hasFocus() ? Next_Button1 : nullptr;
    Pre_Button1->setVisible(notFirst);
    Pre_Button1->setEnabled(notFirst);
    Next_Button1->setVisible(notLast);
    Next_Button1->setEnabled(notLast);
    // A step button that goes hands the focus to the other one, not to the next button in the
    // Tab order ("Writing-in").
    if (focused && focused->isHidden()) {
        QPushButton* other = focused == Pre_Button1 ? Next_Button1 : Pre_Button1;
        if (other->isVisible())
            other->setFocus(Qt::OtherFocusReason);
    }
}

void TModelEditorFrm::Next_Button1Click()
{
    if (PageControl1->currentIndex() < PageControl1->count() - 1)
        PageControl1->setCurrentIndex(PageControl1->currentIndex() + 1);
    UpdateStepButtons();
}

void TModelEditorFrm::Pre_Button1Click()
{
    if (PageControl1->currentIndex() > 0)
        PageControl1->setCurrentIndex(PageControl1->currentIndex() - 1);
    UpdateStepButtons();
}

void TModelEditorFrm::PageControl1Change() { UpdateStepButtons(); }

// ---- Status bar

bool TModelEditorFrm::SetStatusTexts(const QStringList& texts)
{
    if (texts.isEmpty() || !isVisible())
        return false;
    for (int i = 0; i < StatusBar1->PanelCount() && i < texts.size(); ++i)
        StatusBar1->SetPanelText(i, texts[i]);
    return true;
}

// ---- Closing

void TModelEditorFrm::EXIT_ButtonClick() { close(); }

void TModelEditorFrm::CloseWithoutQuestion()
{
    m_noQuestion = true;
    close();
    m_noQuestion = false;
}

void TModelEditorFrm::closeEvent(QCloseEvent* e)
{
    if (!m_noQuestion && ShowMsgDlg(CloseQuestionText(), mtInformation, mbOKCancel) != mrOk) {
        e->ignore();
        return;
    }
    TransferCancel = 1; // a running transfer stops at its next cell
    m_closeConfirmed = true;
    QDialog::closeEvent(e);
    m_closeConfirmed = false;
}

int TModelEditorFrm::ModelCode() const { return BoardProfile().modelCode; }
QString TModelEditorFrm::ModelText() const { return BoardProfile().ModelText(); }

bool TModelEditorFrm::TransmitterOnly() const
{
    const TModelFacts* model = ModelOfCode(ModelCode());
    return model && !model->HasReceiver();
}

void TModelEditorFrm::SetIsTxFlag(bool tx) { *m_codec.isTxFlag = tx || (!m_codec.rx93Image && !m_codec.rx24Image); }

QString TModelEditorFrm::CloseQuestionText() const { return MsgText[56] + ModelText() + MsgText[57]; }

void TModelEditorFrm::reject()
{
    // Escape and the window's own close go through the close question.
    if (m_closeConfirmed)
        QDialog::reject();
    else
        close();
}
