#pragma once
// A Zorla312 editor on the transmitter side with recorded prompts and fresh shared values.
#include "common/RecordingPrompts.h"
#include "device/ApiUSB.h"
#include "device/CommOptionUnit.h"
#include "device/Errors.h"
#include "device/LangDefaultMsgUnit1.h"
#include "editors/zorla308_312/Z312CommFunit.h"
#include "editors/zorla308_312/Zorla312Unit1.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class Zorla312Fixture : public ::testing::Test {
protected:
    RecordingPrompts prompts;
    std::unique_ptr<TZorla312Frm> form;

    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        ResetZ312CommFunit();
        TxFirmwareVersion = 0;
        StatusPollBusy = false;
        form = std::make_unique<TZorla312Frm>();
        form->TxRx_is_Change(true);
    }
    void TearDown() override
    {
        form.reset();
        ResetZ312CommFunit();
        ResetGroupIdBookkeeping();
        ResetDeviceValues();
    }

    // The side's defaults changed by `edit`, unpacked into the form.
    void Load(bool tx, const std::function<void(TEeprom24lc04&)>& edit)
    {
        form->TxRx_is_Change(tx);
        edit(tx ? Zorla312TxRom : Zorla312RxRom);
        form->UnpackSide(tx);
    }
    void LoadTx(const std::function<void(TEeprom24lc04&)>& edit) { Load(true, edit); }
    TEeprom24lc04 PackedTx()
    {
        Zorla312Frm_To_TxRom(form.get());
        return Zorla312TxRom;
    }
    // Shows the editor and gives a control the focus, as a user's click would.
    void Focus(QWidget* w)
    {
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        w->setFocus();
        QApplication::processEvents();
    }
    // A user's click on a check box: focus, then toggle.
    void Click(QAbstractButton* box)
    {
        Focus(box);
        box->click();
    }
};
