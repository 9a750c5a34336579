/*
 * Creates the receiver group's controls and changes their visibility by side. BuildRxRelayAreas
 * must run first, because the other methods dereference the pointers it fills. ShowRxRelayAreas
 * shows or hides controls for the side, EditFunctionCode runs the "SET" dialog, and RxControls
 * hands the same pointers to the receiver codec for packing and unpacking.
 */
#include "editors/common/RxRelayAreas.h"

#include "device/text/CommFunit.h"
#include "device/text/Format.h"
#include "editors/common/EditorWidgets.h"
#include "editors/common/RxMemoryMap.h"
#include "shell/KeySetUnit1.h"
#include "shell/controls/ElidingCaption.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

void TRxRelayAreas::BuildRxRelayAreas(QWidget* group)
{
    // The layout and every widget are parented to group, so Qt deletes them with it.
    auto* rx = new QGridLayout(group);
    // Returns the pointer with its own type, so each member keeps its concrete class; the object
    // name is the member's name.
    auto named = [](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    Rx_SN_cbx = named(new TCheckBox(QStringLiteral("North and South relays exchange    "), group), "Rx_SN_cbx");
    Rx_U2D2_cbx = named(new TCheckBox(QStringLiteral("(Up, Down mode) 1st relay is not activated when it's on 2nd speed"), group),
                        "Rx_U2D2_cbx");
    Rx_StartLV_cbx = named(new TCheckBox(QStringLiteral("Start LV"), group), "Rx_StartLV_cbx");
    Rx_StopLV_cbx = named(new TCheckBox(QStringLiteral("Stop LV"), group), "Rx_StopLV_cbx");
    Rx_M0_ShutDownTime_Lab = named(new TElidingLabel(QStringLiteral("Shutdown Time"), group), "Rx_M0_ShutDownTime_Lab");
    Rx_M0_ShutDownTime_cbx = named(new TNumberComboBox(group), "Rx_M0_ShutDownTime_cbx");
    // The items keep Mode0Items order, so the codec maps the selected index straight to
    // Mode0Codes.
    Rx_M0_ShutDownTime_cbx->addItems(RxMap::Mode0Items());
    Rx13849_Act_Label = named(
        new TElidingLabel(QStringLiteral("For the transmitter with 13849-1 version, the suggested receiver shutdown time is 0 seconds."), group),
        "Rx13849_Act_Label");
    DecodeFun_Lab = named(new TElidingLabel(QStringLiteral("Function code"), group), "DecodeFun_Lab");
    DecodeFun_Edit1 = named(new TMaskEdit(group), "DecodeFun_Edit1");
    // Six characters, the six digits that PackRxImage splits over words 7 and 8.
    DecodeFun_Edit1->setMaxLength(6);
    DecodeFun_Btn = named(new QPushButton(QStringLiteral("SET"), group), "DecodeFun_Btn");
    // Arguments are row, column and then, where given, row and column span; the two long
    // checkboxes and the note span three columns.
    rx->addWidget(Rx_SN_cbx, 0, 0, 1, 3);
    rx->addWidget(Rx_U2D2_cbx, 1, 0, 1, 3);
    rx->addWidget(Rx_StartLV_cbx, 2, 0);
    rx->addWidget(Rx_StopLV_cbx, 2, 1);
    rx->addWidget(Rx_M0_ShutDownTime_Lab, 3, 0);
    rx->addWidget(Rx_M0_ShutDownTime_cbx, 3, 1);
    rx->addWidget(Rx13849_Act_Label, 4, 0, 1, 3);
    rx->addWidget(DecodeFun_Lab, 5, 0);
    rx->addWidget(DecodeFun_Edit1, 5, 1);
    rx->addWidget(DecodeFun_Btn, 5, 2);
    InstallKeyFilter(DecodeFun_Edit1, BtnSetNumKeyFilter);
}

void TRxRelayAreas::ShowRxRelayAreas(bool tx)
{
    // The transmitter side touches only the function-code controls; the relay boxes keep their
    // visibility.
    if (tx) {
        DecodeFun_Edit1->setText(QStringLiteral("000000"));
        DecodeFun_Lab->hide();
        DecodeFun_Edit1->hide();
        DecodeFun_Btn->hide();
    } else {
        Rx_SN_cbx->show();
        Rx_U2D2_cbx->show();
        Rx_StartLV_cbx->hide();
        Rx_StopLV_cbx->hide();
        Rx13849_Act_Label->hide();
        DecodeFun_Lab->show();
        DecodeFun_Edit1->show();
        // Shown but disabled: the code can change only through "SET".
        DecodeFun_Edit1->setEnabled(false);
        DecodeFun_Btn->show();
    }
}

void TRxRelayAreas::EditFunctionCode(int model, QWidget* parent)
{
    QString code = Trim(DecodeFun_Edit1->text());
    // The edit is written back only when the dialog returns true, cut to six characters.
    if (KeySetEditFunctionCode(model, code, parent))
        DecodeFun_Edit1->setText(code.left(6));
}

TRxControls TRxRelayAreas::RxControls() const
{
    // Positional order follows the fields of TRxControls; memoAsItStands and gidHexDigitsOnly keep
    // their default false.
    return {Rx_SN_cbx, Rx_U2D2_cbx, Rx_StartLV_cbx, Rx_StopLV_cbx, Rx_M0_ShutDownTime_cbx, DecodeFun_Edit1};
}
