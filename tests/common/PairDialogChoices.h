#pragma once
// Every choice of the pushbutton pair dialog, one after the other.
#include "device/lang/LangDefaultMsgUnit1.h"
#include "shell/BtnSetUnit2.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyRadioGroup.h"

#include <QApplication>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// The pair dialog shown with its list labels; `check` runs for either interlock state at every
// position of the even pushbutton's list (OFF and Safe-OFF carry the dashed trailer).
inline void ForEveryPairChoice(TBtnSetFrm2& pair, const std::function<void()>& check)
{
    pair.Right_RGp1_Lab->setText(KeyFuncText[12] + " U");
    pair.Left_RGp1_Lab->setText(KeyFuncText[12] + " D");
    pair.show();
    for (bool interlock : {false, true}) {
        pair.InterlockCbx->SetChecked(interlock);
        for (int p = 0; p < pair.Left_RGp1->Items().size(); ++p) {
            SCOPED_TRACE(std::string(interlock ? "interlock, " : "") + "position " + std::to_string(p));
            pair.Left_RGp1->SetItemIndex(p);
            QApplication::processEvents();
            check();
        }
    }
}
