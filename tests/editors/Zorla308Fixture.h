#pragma once
// A Zorla308 editor on the transmitter side with recorded prompts and fresh shared values.
#include "common/RecordingPrompts.h"
#include "device/ApiUSB.h"
#include "device/CommOptionUnit.h"
#include "device/LangDefaultMsgUnit1.h"
#include "editors/zorla308_312/Z308CommFunit.h"
#include "editors/zorla308_312/Zorla308Unit1.h"

#include "device/Errors.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class Zorla308Fixture : public ::testing::Test {
protected:
    RecordingPrompts prompts;
    std::unique_ptr<TZorla308Frm> form;

    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        ResetZ308CommFunit();
        TxFirmwareVersion = 0;
        StatusPollBusy = false;
        form = std::make_unique<TZorla308Frm>();
        Zorla308Frm = form.get();
        form->TxRx_is_Change(true);
    }
    void TearDown() override
    {
        form.reset();
        ResetZ308CommFunit();
        ResetGroupIdBookkeeping();
        ResetDeviceValues();
    }

    // Transmitter defaults changed by `edit`, unpacked into the form.
    void LoadTx(const std::function<void(TEeprom24lc04&)>& edit)
    {
        form->TxRx_is_Change(true);
        edit(Zorla308TxRom);
        Zorla308TxRom_To_Frm(form.get());
    }
    void LoadRx(const std::function<void(TEeprom93lc46&)>& edit)
    {
        form->TxRx_is_Change(false);
        edit(Zorla308RxRom);
        Zorla308RxRom_To_Frm(form.get());
    }
    // Shows the editor and gives a control the focus, as a user's edit would have it.
    void Focus(QWidget* w)
    {
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        w->setFocus();
        QApplication::processEvents();
    }
};
