/*
 * Builds and drives the transmitter option controls the 308-family editors share. Build must run
 * first: it creates every widget into the caller's layout, and StyleAreas, like every other
 * member, dereferences those pointers afterwards. The start-method, selector and interlock boxes
 * are read back through the getters and MssiOffered, while the step helpers translate between list
 * indexes and stored step values. The mode-0 safety-wake time is kept through the H:M:S edits and
 * a caller's TShutdownTimes. Its link line is a transparent overlay redrawn, queued, whenever its
 * panel is resized, shown or laid out.
 */
#include "editors/common/TxOptionAreas.h"

#include "device/text/Format.h"
#include "editors/common/BoardFirmware.h"
#include "editors/common/EditorWidgets.h"
#include "shell/controls/ElidingCaption.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TSafetyLinkImage::TSafetyLinkImage(QWidget* parent) : QWidget(parent)
{
    // Clicks pass through the overlay to the checkbox and group lying under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TSafetyLinkImage::paintEvent(QPaintEvent*)
{
    // An empty line, set while the safety-wake box is unchecked, draws nothing.
    if (m_line.size() < 2)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Same colour value as the frame of the mode-0 time group in StyleAreas, so the line joins
    // that frame.
    QPen pen(ToQColor(0x0066FF));
    pen.setWidth(4);
    p.setPen(pen);
    p.drawPolyline(m_line);
}

void TSafetyLinkImage::FollowPanel(std::function<void()> draw)
{
    m_draw = std::move(draw);
    // The filter sits on the parent, so the image must be created with a parent (here
    // Pnl_M0_Safety).
    parentWidget()->installEventFilter(this);
}

bool TSafetyLinkImage::eventFilter(QObject* o, QEvent* e)
{
    // Queued, because the filter sees Resize or LayoutRequest before the panel handles it; a
    // direct call would read child geometries the layout has not yet updated.
    if (o == parentWidget() && m_draw
        && (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest))
        QMetaObject::invokeMethod(this, m_draw, Qt::QueuedConnection);
    return QWidget::eventFilter(o, e);
}

void TTxOptionAreas::Build(QWidget* parent, QVBoxLayout* layout, const QString& pb)
{
    TxOptions = Named(new QWidget(parent), QStringLiteral("TxOptions"));
    auto* lay = new QVBoxLayout(TxOptions);
    lay->setContentsMargins(0, 0, 0, 0);

    Start_RGp = Named(new TGroupBox(QStringLiteral("activate method"), TxOptions), QStringLiteral("Start_RGp"));
    auto* st = new QVBoxLayout(Start_RGp);
    Start_SEL1 = Named(new TRadioButton(QStringLiteral("power start"), Start_RGp), QStringLiteral("Start_SEL1"));
    // The caption carries the model's pushbutton text, e.g. "7th pushbutton activated(power
    // start)".
    Start_SEL2 = Named(new TRadioButton(pb + QStringLiteral(" pushbutton activated(power start)"), Start_RGp),
                       QStringLiteral("Start_SEL2"));
    st->addWidget(Start_SEL1);
    st->addWidget(Start_SEL2);
    lay->addWidget(Start_RGp);

    Options_Pnl = Named(new QWidget(TxOptions), QStringLiteral("Options_Pnl"));
    auto* op = new QGridLayout(Options_Pnl);
    op->setContentsMargins(0, 0, 0, 0);
    auto check = [&](const char* name, const QString& caption) {
        return Named(new TCheckBox(caption, Options_Pnl), QString::fromLatin1(name));
    };
    POS_Check = check("POS_Check", QStringLiteral("POS"));
    PSSR_check = check("PSSR_check", QStringLiteral("PSSR"));
    EMS_Check = check("EMS_Check", QStringLiteral("EMS Check"));
    StartBtnWakup_Chk = check("StartBtnWakup_Chk", QStringLiteral("Assign ") + pb + QStringLiteral(" pushbutton wake"));
    Mode1_rechargeable_chk = check("Mode1_rechargeable_chk", QStringLiteral("Mode1 transmitting rechargeable"));
    Straight_cbx = check("Straight_cbx", QStringLiteral("pushbuttons allocated in straight line"));
    DeadMan_Chk = check("DeadMan_Chk", QStringLiteral("Deadman function"));
    BtnInterlock_Lab = Named(new TElidingLabel(QStringLiteral("Pushbutton interlocked"), Options_Pnl),
                             QStringLiteral("BtnInterlock_Lab"));
    BtnInterlock_Cbx = Named(new TNumberComboBox(Options_Pnl), QStringLiteral("BtnInterlock_Cbx"));
    BtnInterlock_Cbx->addItems({QStringLiteral("Not in use"), QStringLiteral("PBs 1~6 only (U,D,E,W,N,S)"),
                                QStringLiteral("All PBs"), QStringLiteral("PBs 1~6,one pb can operate at a time")});
    // Index 0 is "Not in use"; MssiOffered counts 0 and no selection (-1) as no interlock.
    BtnInterlock_Cbx->setCurrentIndex(0);
    op->addWidget(POS_Check, 0, 0);
    op->addWidget(PSSR_check, 0, 1);
    op->addWidget(EMS_Check, 0, 2);
    op->addWidget(StartBtnWakup_Chk, 1, 0, 1, 3);
    op->addWidget(Mode1_rechargeable_chk, 2, 0, 1, 3);
    op->addWidget(Straight_cbx, 3, 0, 1, 3);
    op->addWidget(DeadMan_Chk, 4, 0, 1, 3);
    op->addWidget(BtnInterlock_Lab, 5, 0);
    op->addWidget(BtnInterlock_Cbx, 5, 1, 1, 2);
    lay->addWidget(Options_Pnl);

    Pnl_M0_Safety = Named(new QWidget(TxOptions), QStringLiteral("Pnl_M0_Safety"));
    // The image is a child of the panel but not in its layout; Draw_M0_Safety_Link gives it the
    // panel's whole rect.
    img_Pnl_M0_Safety = Named(new TSafetyLinkImage(Pnl_M0_Safety), QStringLiteral("img_Pnl_M0_Safety"));
    auto* sf = new QVBoxLayout(Pnl_M0_Safety);
    SafeBtnWake_M0_Chk = Named(new TCheckBox(QStringLiteral("Safety button  wake"), Pnl_M0_Safety), QStringLiteral("SafeBtnWake_M0_Chk"));
    Mode0_Shutdown_Gpx = Named(new TGroupBox(QStringLiteral("Mode0 Shutdown Time：   "), Pnl_M0_Safety), QStringLiteral("Mode0_Shutdown_Gpx"));
    auto* m0 = new QVBoxLayout(Mode0_Shutdown_Gpx);
    Mode0_Shutdown_Cbx = Named(new TNumberComboBox(Mode0_Shutdown_Gpx), QStringLiteral("Mode0_Shutdown_Cbx"));
    ShutTimeM0_Pnl = Named(new THmsEdits(QStringLiteral("M0"), QStringLiteral("_Edt"), Mode0_Shutdown_Gpx), QStringLiteral("ShutTimeM0_Pnl"));
    m0->addWidget(Mode0_Shutdown_Cbx);
    m0->addWidget(ShutTimeM0_Pnl);
    SafeBtnWake_M0_Chk->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    sf->addWidget(SafeBtnWake_M0_Chk);
    auto* indent = new QHBoxLayout;
    // The 120-pixel indent leaves room for the line to drop from the box's centre and turn right
    // into the group.
    indent->addSpacing(120);
    indent->addWidget(Mode0_Shutdown_Gpx, 1);
    sf->addLayout(indent);
    // Lowered so the line is painted behind the panel's controls.
    img_Pnl_M0_Safety->lower();
    img_Pnl_M0_Safety->FollowPanel([this] { Draw_M0_Safety_Link(); });
    lay->addWidget(Pnl_M0_Safety);

    Selector_Gpx = Named(new TGroupBox(QStringLiteral("Selector Area"), TxOptions), QStringLiteral("Selector_Gpx"));
    auto* se = new QGridLayout(Selector_Gpx);
    SelectorSW = Named(new TNumberComboBox(Selector_Gpx), QStringLiteral("SelectorSW"));
    SelectorSW->addItems({QStringLiteral("Not in use"), QStringLiteral("2 Steps"), QStringLiteral("3 Steps"), QStringLiteral("4 Steps")});
    SelectorResetBtn = Named(new QPushButton(QStringLiteral("Reset"), Selector_Gpx), QStringLiteral("SelectorResetBtn"));
    se->addWidget(SelectorSW, 0, 0, 1, 2);
    se->addWidget(SelectorResetBtn, 0, 2);
    // Labels keep a trailing space ("Step1 "); SettingLists trims it for the captions.
    for (int i = 0; i < 4; ++i) {
        SW_StepLab[size_t(i)] = Named(new TElidingLabel(QStringLiteral("Step%1 ").arg(i + 1), Selector_Gpx),
                                      QStringLiteral("SW_StepLab%1").arg(i + 1));
        SW_Step[size_t(i)] = Named(new TNumberComboBox(Selector_Gpx), QStringLiteral("SW_Step%1").arg(i + 1));
        SW_Step[size_t(i)]->addItems({QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("I+II"), QStringLiteral("None")});
        se->addWidget(SW_StepLab[size_t(i)], i + 1, 0);
        se->addWidget(SW_Step[size_t(i)], i + 1, 1);
    }
    SelectorSW_SafePb_Chk = Named(new TCheckBox(QStringLiteral("safety pb7 for selector(SSI)"), Selector_Gpx), QStringLiteral("SelectorSW_SafePb_Chk"));
    se->addWidget(SelectorSW_SafePb_Chk, 5, 0, 1, 3);
    lay->addWidget(Selector_Gpx);

    layout->addWidget(TxOptions);
}

std::vector<std::pair<QWidget*, QString>> TTxOptionAreas::SettingLists() const
{
    // Five entries: the selector, then each step box with its trimmed label, e.g. "Step1 " becomes
    // "Step1".
    std::vector<std::pair<QWidget*, QString>> lists{{SelectorSW, QStringLiteral("Selector Area")}};
    for (size_t i = 0; i < SW_Step.size(); ++i)
        lists.emplace_back(SW_Step[i], Trim(SW_StepLab[i]->text()));
    return lists;
}

void TTxOptionAreas::StyleAreas()
{
    constexpr TColor LinkOrange = 0x0066FF;
    constexpr TColor SelectorColor = 0xF4FFE3;
    Mode0_Shutdown_Gpx->SetIsDrawPaint(true);
    Mode0_Shutdown_Gpx->SetFrameLineColor(LinkOrange);
    Mode0_Shutdown_Gpx->SetCaptionFrameLineColor(LinkOrange);
    DrawMyShutTime_M0_Frame(false);
    // The time group shows only while the safety-wake box is checked at styling time.
    Mode0_Shutdown_Gpx->setVisible(SafeBtnWake_M0_Chk->isChecked());
    QStringList mode0;
    // The mode-0 list is rebuilt from TxMode0ShutdownTimes and reset to its first item.
    TxMode0ShutdownTimes.GetItems(0, mode0);
    Mode0_Shutdown_Cbx->clear();
    Mode0_Shutdown_Cbx->addItems(mode0);
    Mode0_Shutdown_Cbx->setCurrentIndex(0);
    Selector_Gpx->SetColor(SelectorColor);
    Selector_Gpx->SetUseGradients(true);
    Selector_Gpx->SetGradientsColor(SelectorColor);
    Selector_Gpx->SetIsDrawPaint(true);
    Selector_Gpx->SetFrameLineColor(clWhite);
    Selector_Gpx->SetCaptionColor(clNavy);
    Selector_Gpx->SetUseCaptiontFrame(true);
    Selector_Gpx->SetCaptionFrameLineColor(0x00CC99);
    Selector_Gpx->SetCaptionFrameColor(0xF0F6F4);
    SelectorSW_SafePb_Chk->SetColor(SelectorColor);
    // The deadman box is built into the grid but kept hidden here.
    DeadMan_Chk->hide();
}

// ---- Start method, wake-up, rechargeable

quint8 TTxOptionAreas::Get_Start_Activate_method() const
{
    // SEL2 wins should both read as checked; neither checked gives 0.
    return Start_SEL2->isChecked() ? 2 : Start_SEL1->isChecked() ? 1 : 0;
}

void TTxOptionAreas::Set_Start_Activate_method(quint8 aStartMethod)
{
    // No change when the form already shows the method; otherwise both are cleared, so a value
    // other than 1 or 2 leaves neither checked.
    if (Get_Start_Activate_method() == aStartMethod)
        return;
    Start_SEL1->SetChecked(false);
    Start_SEL2->SetChecked(false);
    if (aStartMethod == 1)
        Start_SEL1->SetChecked(true);
    else if (aStartMethod == 2)
        Start_SEL2->SetChecked(true);
}

void TTxOptionAreas::Start_SEL1Click(int mode)
{
    // Acts only for an enabled, checked button: mode 0 offers PSSR, any other mode withdraws it.
    if (!Start_SEL1->isEnabled() || !Start_SEL1->isChecked())
        return;
    if (mode == 0) {
        PSSR_check->setEnabled(true);
        PSSR_check->show();
    } else {
        HidePssr();
    }
}

void TTxOptionAreas::Start_SEL2Click()
{
    if (Start_SEL2->isEnabled() && Start_SEL2->isChecked())
        HidePssr();
}

void TTxOptionAreas::HidePssr()
{
    // Unchecked as well as hidden, so a hidden PSSR box never stays set.
    PSSR_check->setEnabled(false);
    PSSR_check->setChecked(false);
    PSSR_check->hide();
}

void TTxOptionAreas::SetWakeVisible(bool on)
{
    // Visibility and enabled state move together, so a hidden box cannot be toggled.
    StartBtnWakup_Chk->setVisible(on);
    StartBtnWakup_Chk->setEnabled(on);
}

void TTxOptionAreas::SetRechargeableVisible(bool on)
{
    Mode1_rechargeable_chk->setVisible(on);
    Mode1_rechargeable_chk->setEnabled(on);
}

bool TTxOptionAreas::MssiOffered() const
{
    // Selector 1..3 means two to four steps; 0 ("Not in use") and -1 fail.
    const int sel = SelectorSW->currentIndex();
    const int interlock = BtnInterlock_Cbx->currentIndex();
    return sel >= 1 && sel <= 3 && interlock <= 0 && !SelectorSW_SafePb_Chk->isChecked() && !Straight_cbx->isChecked()
        && !StartBtnWakup_Chk->isChecked() && !Mode1_rechargeable_chk->isChecked();
}

// ---- Selector

quint8 TTxOptionAreas::Get_SW_StepValue_By_StepIdx(int idx)
{
    // Index 0 gives 1 and index 2 gives 3; 3 ("None") and any out-of-range index give 0.
    return idx >= 0 && idx <= 2 ? quint8(idx + 1) : 0;
}

int TTxOptionAreas::Get_SW_StepIdx_By_StepValue(quint8 value)
{
    // 0 maps to 3 and 1..3 to 0..2; above 3 gives -1, no list item.
    return value == 0 ? 3 : value <= 3 ? value - 1 : -1;
}

void TTxOptionAreas::Set_SW_Step_ItemIndex(quint8 StepNum, quint8 StepValue)
{
    // StepNum is 1-based; anything outside 1..4 is ignored.
    if (StepNum < 1 || StepNum > 4)
        return;
    // Display-only steps show a value they do not list as the board holds it.
    TNumberComboBox* box = SW_Step[StepNum - 1];
    const int index = Get_SW_StepIdx_By_StepValue(StepValue);
    // A stored value of 7 gives index -1: an editable box is left unselected, which
    // StepsUnselected then reports.
    if (StepsEditable)
        box->setCurrentIndex(index);
    else
        box->SelectOrHold(index, QString::number(StepValue));
}

void TTxOptionAreas::Set_SW_Step_Status(quint8 StepNum, int StepIdx, bool aEnabled, bool aVisible)
{
    if (StepNum < 1 || StepNum > 4)
        return;
    // Held with empty text, so an unlisted index shows no value.
    SW_Step[StepNum - 1]->SelectOrHold(StepIdx, QString());
    for (QWidget* w : {static_cast<QWidget*>(SW_Step[StepNum - 1]), static_cast<QWidget*>(SW_StepLab[StepNum - 1])}) {
        w->setEnabled(aEnabled);
        w->setVisible(aVisible);
    }
}

void TTxOptionAreas::Set_SelectorSW_Status(quint8 Selector_total_step)
{
    const int n = Selector_total_step;
    constexpr int none = 3;
    const bool e = StepsEditable;
    if (n >= 1 && n <= 3) {
        Set_SW_Step_Status(1, 0, e, true);
        Set_SW_Step_Status(2, 1, e, true);
        Set_SW_Step_Status(3, n >= 2 ? 2 : none, e && n >= 2, n >= 2);
        Set_SW_Step_Status(4, none, e && n == 3, n == 3);
    } else {
        for (quint8 i = 1; i <= 4; ++i)
            Set_SW_Step_Status(i, none, false, false);
    }
    // Reset is offered only for editable steps with the selector in use.
    SelectorResetBtn->setVisible(e && n >= 1 && n <= 3);
}

bool TTxOptionAreas::StepsUnselected(int count) const
{
    // Stops at the four boxes even when count is larger; index -1 is a box with no selection.
    for (int i = 0; i < count && i < int(SW_Step.size()); ++i)
        if (SW_Step[size_t(i)]->currentIndex() < 0)
            return true;
    return false;
}

// ---- Mode-0 safety-wake time

void TTxOptionAreas::Set_MyShutTime_M0_Default(TShutdownTimes& time) { ShutTimeM0_Pnl->SetDefaultTime(time); }

void TTxOptionAreas::DrawMyShutTime_M0_Frame(bool IsAdvancedShutTime)
{
    ShutTimeM0_Pnl->DrawInFrame(Mode0_Shutdown_Gpx, IsAdvancedShutTime);
}

// Inactive: the default time, no frame. Active with the last item (the custom one) chosen: the
// frame is drawn and the edits' time stored. Any other item: the default again, and no selection
// becomes the first item.
void TTxOptionAreas::CheckMode0Time(bool active, TShutdownTimes& time)
{
    if (!active) {
        Set_MyShutTime_M0_Default(time);
        DrawMyShutTime_M0_Frame(false);
        return;
    }
    // The count guard matters: on an empty list count - 1 is -1, equal to the unset index, and
    // would wrongly count as the custom item.
    if (Mode0_Shutdown_Cbx->count() > 0 && Mode0_Shutdown_Cbx->currentIndex() == Mode0_Shutdown_Cbx->count() - 1) {
        DrawMyShutTime_M0_Frame(true);
        ShutTimeM0_Pnl->StoreTime(time);
    } else {
        Set_MyShutTime_M0_Default(time);
        DrawMyShutTime_M0_Frame(false);
        if (Mode0_Shutdown_Cbx->currentIndex() < 0)
            Mode0_Shutdown_Cbx->setCurrentIndex(0);
    }
}

void TTxOptionAreas::HideSafetyWake()
{
    Pnl_M0_Safety->hide();
    SafeBtnWake_M0_Chk->setEnabled(false);
    SafeBtnWake_M0_Chk->setChecked(false);
}

void TTxOptionAreas::Draw_M0_Safety_Link()
{
    // Both controls are children of the panel, so their geometries already share the overlay's
    // coordinates.
    img_Pnl_M0_Safety->setGeometry(Pnl_M0_Safety->rect());
    if (!SafeBtnWake_M0_Chk->isChecked()) {
        img_Pnl_M0_Safety->SetLine({});
        return;
    }
    const QRect box = SafeBtnWake_M0_Chk->geometry();
    const QRect grp = Mode0_Shutdown_Gpx->geometry();
    const int x = box.left() + box.width() / 2;
    const int yMid = grp.top() + grp.height() / 2;
    // Box (10,5) 100x20 and group top 40, height 60, left 130: x = 60, giving (60,26) to (60,70)
    // to (128,70).
    img_Pnl_M0_Safety->SetLine(QPolygon({QPoint(x, box.top() + box.height() + 1), QPoint(x, yMid), QPoint(grp.left() - 2, yMid)}));
}

bool TTxOptionAreas::SafetyWakeFirmware() { return SafetyWakeOffered(); }
