#pragma once
// A Zorla1700 editor as the main window prepares it, with recorded prompts and fresh shared values.
#include "common/RecordingPrompts.h"
#include "device/ApiUSB.h"
#include "device/CommOptionUnit.h"
#include "device/GaugeUnit1.h"
#include "device/LangDefaultMsgUnit1.h"
#include "editors/vanto_kovra_1700/Z1700CommFunit.h"
#include "editors/vanto_kovra_1700/Zorla1700Unit1.h"
#include "tests/editors/EditorFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

class Zorla1700Fixture : public ::testing::Test, public ParamFileFolder {
protected:
    RecordingPrompts prompts;
    std::unique_ptr<TZorla1700Frm> form;

    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        ResetGaugeState();
        ResetZorla1700CommFunit();
        StatusPollBusy = false;
        form = std::make_unique<TZorla1700Frm>();
        form->TxRx_is_Change(true);
    }
    void TearDown() override
    {
        form.reset();
        ResetZorla1700CommFunit();
        ResetGroupIdBookkeeping();
        ResetDeviceValues();
        ResetGaugeState();
    }
    // The default image changed by `edit`, unpacked into the form; the unpack's answer.
    bool Load(const std::function<void(TEeprom24lc04&)>& edit)
    {
        Set_Zorla1700TxRom_Default(form.get());
        edit(Zorla1700TxRom);
        return Zorla1700TxRom_To_Frm(form.get());
    }
    TEeprom24lc04 Packed()
    {
        Zorla1700Frm_To_TxRom(form.get());
        return Zorla1700TxRom;
    }
};
