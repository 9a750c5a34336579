#pragma once
// A Kovra 304 editor as the main window opens it, with recorded prompts and fresh shared values.
#include "common/RecordingPrompts.h"
#include "device/ApiUSB.h"
#include "device/CommOptionUnit.h"
#include "device/Errors.h"
#include "device/LangDefaultMsgUnit1.h"
#include "editors/vanto_kovra_1700/ZKovra304CommFunit.h"
#include "editors/vanto_kovra_1700/ZKovra304Unit1.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class KovraFixture : public ::testing::Test {
protected:
    RecordingPrompts prompts;
    std::unique_ptr<TZKovra304Frm> form;

    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        ResetZKovra304CommFunit();
        TxFirmwareVersion = 0;
        StatusPollBusy = false;
        form = std::make_unique<TZKovra304Frm>();
        form->TxRx_is_Change(true);
    }
    void TearDown() override
    {
        form.reset();
        ResetZKovra304CommFunit();
        ResetGroupIdBookkeeping();
        ResetDeviceValues();
    }
    // The default image changed by `edit`, unpacked into the form.
    void LoadTx(const std::function<void(TEeprom24lc04&)>& edit)
    {
        Set_ZKovra304TxRom_Default(form.get());
        edit(ZKovra304TxRom);
        ZKovra304TxRom_To_Frm(form.get());
    }
    TEeprom24lc04 PackedTx()
    {
        ZKovra304Frm_To_TxRom(form.get());
        return ZKovra304TxRom;
    }
    void Focus(QWidget* w)
    {
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        w->setFocus();
        QApplication::processEvents();
    }
    QString AllPrompts() const { return prompts.Texts().join("\n"); }
};
