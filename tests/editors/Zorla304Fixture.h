#pragma once
// A Zorla304 editor on the transmitter side with recorded prompts and fresh shared values.
#include "common/RecordingPrompts.h"
#include "device/ApiUSB.h"
#include "device/CommOptionUnit.h"
#include "device/Errors.h"
#include "device/LangDefaultMsgUnit1.h"
#include "editors/zorla304_307/Z304CommFunit.h"
#include "editors/zorla304_307/Zorla304Unit1.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class Zorla304Fixture : public ::testing::Test {
protected:
    RecordingPrompts prompts;
    std::unique_ptr<TZorla304Frm> form;

    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        ResetZ304CommFunit();
        TxFirmwareVersion = 0;
        StatusPollBusy = false;
        form = std::make_unique<TZorla304Frm>();
        form->TxRx_is_Change(true);
    }
    void TearDown() override
    {
        form.reset();
        ResetZ304CommFunit();
        ResetGroupIdBookkeeping();
        ResetDeviceValues();
    }

    // Transmitter defaults changed by `edit`, unpacked into the form.
    void LoadTx(const std::function<void(TEeprom24lc04&)>& edit)
    {
        form->TxRx_is_Change(true);
        edit(Zorla304TxRom);
        Zorla304TxRom_To_Frm(form.get());
    }
    void LoadRx(const std::function<void(TEeprom93lc46&)>& edit)
    {
        form->TxRx_is_Change(false);
        edit(Zorla304RxRom);
        Zorla304RxRom_To_Frm(form.get());
    }
    TEeprom24lc04 PackedTx()
    {
        Zorla304Frm_To_TxRom(form.get());
        return Zorla304TxRom;
    }
    TEeprom93lc46 PackedRx()
    {
        Zorla304Frm_To_RxRom(form.get());
        return Zorla304RxRom;
    }
    QString AllPrompts() const { return prompts.Texts().join("\n"); }
};
