#include "editors/common/TxOptionAreas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TSafetyLinkImage::TSafetyLinkImage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TSafetyLinkImage::paintEvent(QPaintEvent*)
{
    if (m_line.size() < 2)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ToQColor(0x0066FF));
    pen.setWidth(4);
    p.setPen(pen);
    p.drawPolyline(m_line);
}

namespace {
template <class W> W* Named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}
} // namespace

void TTxOptionAreas::Build(QWidget* parent, QVBoxLayout* layout, const QString& pb)
{
    TxOptions = Named(new QWidget(parent), QStringLiteral("TxOptions"));
    auto* lay = new QVBoxLayout(TxOptions);
    lay->setContentsMargins(0, 0, 0, 0);

    Start_RGp = Named(new TGroupBox(QStringLiteral("activate method"), TxOptions), QStringLiteral("Start_RGp"));
    auto* st = new QVBoxLayout(Start_RGp);
    Start_SEL1 = Named(new TRadioButton(QStringLiteral("power start"), Start_RGp), QStringLiteral("Start_SEL1"));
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
    BtnInterlock_Lab = Named(new QLabel(QStringLiteral("Pushbutton interlocked"), Options_Pnl), QStringLiteral("BtnInterlock_Lab"));
    BtnInterlock_Cbx = Named(new TNumberComboBox(Options_Pnl), QStringLiteral("BtnInterlock_Cbx"));
    BtnInterlock_Cbx->addItems({QStringLiteral("Not in use"), QStringLiteral("PBs 1~6 only (U,D,E,W,N,S)"),
                                QStringLiteral("All PBs"), QStringLiteral("PBs 1~6,one pb can operate at a time")});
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
    indent->addSpacing(120);
    indent->addWidget(Mode0_Shutdown_Gpx, 1);
    sf->addLayout(indent);
    img_Pnl_M0_Safety->lower();
    lay->addWidget(Pnl_M0_Safety);

    Selector_Gpx = Named(new TGroupBox(QStringLiteral("Selector Area"), TxOptions), QStringLiteral("Selector_Gpx"));
    auto* se = new QGridLayout(Selector_Gpx);
    SelectorSW = Named(new TNumberComboBox(Selector_Gpx), QStringLiteral("SelectorSW"));
    SelectorSW->addItems({QStringLiteral("Not in use"), QStringLiteral("2 Steps"), QStringLiteral("3 Steps"), QStringLiteral("4 Steps")});
    SelectorResetBtn = Named(new QPushButton(QStringLiteral("Reset"), Selector_Gpx), QStringLiteral("SelectorResetBtn"));
    se->addWidget(SelectorSW, 0, 0, 1, 2);
    se->addWidget(SelectorResetBtn, 0, 2);
    for (int i = 0; i < 4; ++i) {
        SW_StepLab[size_t(i)] = Named(new QLabel(QStringLiteral("Step%1 ").arg(i + 1), Selector_Gpx), QStringLiteral("SW_StepLab%1").arg(i + 1));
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
