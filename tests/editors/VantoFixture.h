#pragma once
// A Vanto editor on the transmitter side with recorded prompts and fresh shared values.
#include "common/RecordingPrompts.h"
#include "device/ApiUSB.h"
#include "device/CommOptionUnit.h"
#include "device/Errors.h"
#include "device/LangDefaultMsgUnit1.h"
#include "editors/vanto_kovra_1700/ZorlaVantoCommFunit.h"
#include "editors/vanto_kovra_1700/ZorlaVantoUnit1.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class VantoFixture : public ::testing::Test {
protected:
    RecordingPrompts prompts;
    std::unique_ptr<TZorlaVantoFrm> form;

    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        ResetZorlaVantoCommFunit();
        TxFirmwareVersion = 0;
        StatusPollBusy = false;
        form = std::make_unique<TZorlaVantoFrm>();
        form->TxRx_is_Change(true);
    }
    void TearDown() override
    {
        form.reset();
        ResetZorlaVantoCommFunit();
        ResetGroupIdBookkeeping();
        ResetDeviceValues();
    }
    // Transmitter defaults changed by `edit`, unpacked into the form.
    void LoadTx(const std::function<void(TEeprom24lc04&)>& edit)
    {
        form->TxRx_is_Change(true);
        edit(ZorlaVantoTxRom);
        ZorlaVantoTxRom_To_Frm(form.get());
    }
    void LoadRx(const std::function<void(TEeprom93lc46&)>& edit)
    {
        form->TxRx_is_Change(false);
        edit(ZorlaVantoRxRom);
        ZorlaVantoRxRom_To_Frm(form.get());
    }
    TEeprom24lc04 PackedTx()
    {
        ZorlaVantoFrm_To_TxRom(form.get());
        return ZorlaVantoTxRom;
    }
};
