#pragma once
// A model editor on the transmitter side with recorded prompts and fresh shared values; the
// helpers the model's editor tests use: load an edited image into the form, pack the form, give
// a control the focus, round-trip a table of transmitter settings, and parameter files in a
// temporary folder.
#include "common/ParamFileFolder.h"
#include "common/RecordingPrompts.h"
#include "device/link/ApiUSB.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/windows/GaugeUnit1.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/board/EEPROMLibs.h"
#include "device/files/TZ3hFileLibsUnit.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"

#include "device/tables/TTxMode1ShutdwonTimeUnit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

// The set-up every editor test shares: recorded prompts, fresh shared values and model images, and
// a new editor window (Form) on the transmitter side; giving a control the focus as a user would.
template <class Form> class EditorFixtureBase : public ::testing::Test {
protected:
    // `reset`: the model codec's reset; `make`: the window (by default a new Form).
    explicit EditorFixtureBase(void (*reset)(), std::function<std::unique_ptr<Form>()> make = {})
        : m_reset(reset), m_make(std::move(make))
    {
    }

    RecordingPrompts prompts;
    std::unique_ptr<Form> form;

    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        ResetGaugeState();
        m_reset();
        TxFirmwareVersion = 0;
        StatusPollBusy = false;
        if (m_make)
            form = m_make();
        else if constexpr (!std::is_abstract_v<Form>)
            form = std::make_unique<Form>();
        ASSERT_NE(form, nullptr);
        form->TxRx_is_Change(true);
    }
    void TearDown() override
    {
        form.reset();
        m_reset();
        ResetGroupIdBookkeeping();
        ResetDeviceValues();
        ResetGaugeState();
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
    // A user's click on a check box: focus, then toggle.
    void Click(QAbstractButton* box)
    {
        Focus(box);
        box->click();
    }
    QString AllPrompts() const { return prompts.Texts().join("\n"); }

    // How the fixture puts a transmitter image into the form, and packs the form into one.
    struct TxSide {
        std::function<void(const std::function<void(TEeprom24lc04&)>&)> load; // the defaults changed by an edit
        std::function<TEeprom24lc04()> pack;
    };
    // Settings -> exact image bytes -> the same image after unpacking and packing again, with no
    // message on the way. `check` adds a test of every packed image; `shown`, the controls that
    // must show the same again once the packed image is unpacked.
    struct TxRoundTripCase {
        const char* name;
        std::function<void(TEeprom24lc04&)> image; // the kind comes from the image
        std::function<void(Form*)> settings;
        std::map<int, int> bytes;
    };
    void ExpectTxRoundTrips(const TxSide& side, const std::vector<TxRoundTripCase>& cases,
                            const std::function<void(const TEeprom24lc04&)>& check = nullptr,
                            const std::function<QStringList(const Form&)>& shown = nullptr)
    {
        for (const TxRoundTripCase& c : cases) {
            SCOPED_TRACE(c.name);
            side.load(c.image);
            c.settings(form.get());
            const TEeprom24lc04 packed = side.pack();
            for (const auto& [addr, value] : c.bytes)
                EXPECT_EQ(packed[size_t(addr)], value) << "byte " << addr;
            if (check)
                check(packed);
            // Settings back: the form shows the image and packs it unchanged.
            const QStringList before = shown ? shown(*form) : QStringList();
            side.load([&](TEeprom24lc04& i) { i = packed; });
            if (shown) {
                EXPECT_EQ(shown(*form), before);
            }
            EXPECT_EQ(side.pack(), packed);
            EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 0) << AllPrompts().toStdString();
        }
    }

private:
    void (*m_reset)();
    std::function<std::unique_ptr<Form>()> m_make;
};

// Form: the editor window; RxImage: its receiver image (a 93LC46, or a 24LC04 for the Zorla312).
template <class Form, class RxImage> class EditorFixture : public EditorFixtureBase<Form> {
protected:
    using EditorFixtureBase<Form>::form;
    using EditorFixtureBase<Form>::prompts;
    using EditorFixtureBase<Form>::Focus;
    using EditorFixtureBase<Form>::AllPrompts;

    // `reset`: the model codec's reset; the images are the codec's.
    EditorFixture(void (*reset)(), TEeprom24lc04& txImage, RxImage& rxImage)
        : EditorFixtureBase<Form>(reset), m_txImage(txImage), m_rxImage(rxImage)
    {
    }

    // The side's defaults changed by `edit`, unpacked into the form.
    void LoadTx(const std::function<void(TEeprom24lc04&)>& edit)
    {
        form->TxRx_is_Change(true);
        edit(m_txImage);
        form->UnpackSide(true);
    }
    void LoadRx(const std::function<void(RxImage&)>& edit)
    {
        form->TxRx_is_Change(false);
        edit(m_rxImage);
        form->UnpackSide(false);
    }
    void Load(bool tx, const std::function<void(TEeprom24lc04&)>& edit)
        requires std::is_same_v<RxImage, TEeprom24lc04>
    {
        tx ? LoadTx(edit) : LoadRx(edit);
    }
    // A receiver of group ID 42 with the decode number 123456 and " 5 mins" with the SN, U2D2 and
    // StopLV relay options (words 4, 7, 8 and 9; `more` changes others), unpacked and shown so.
    void LoadRelayReceiver(const std::function<void(TEeprom93lc46&)>& more = nullptr)
        requires std::is_same_v<RxImage, TEeprom93lc46>
    {
        LoadRx([&](TEeprom93lc46& w) {
            w[4] = 0x42AA;
            w[7] = 0x1234;
            w[8] = 0x5600;
            w[9] = 0x1328;
            if (more)
                more(w);
        });
        EXPECT_EQ(form->DecodeFun_Edit1->text(), QStringLiteral("123456"));
        EXPECT_EQ(form->Rx_M0_ShutDownTime_cbx->currentText(), QStringLiteral(" 5 mins"));
        EXPECT_TRUE(form->Rx_SN_cbx->isChecked());
        EXPECT_TRUE(form->Rx_U2D2_cbx->isChecked());
        EXPECT_TRUE(form->Rx_StopLV_cbx->isChecked());
    }
    // The form packed into the side's image.
    TEeprom24lc04 PackedTx()
    {
        form->PackSide(true);
        return m_txImage;
    }
    RxImage PackedRx()
    {
        form->PackSide(false);
        return m_rxImage;
    }

    using typename EditorFixtureBase<Form>::TxRoundTripCase;
    void ExpectTxRoundTrips(const std::vector<TxRoundTripCase>& cases,
                            const std::function<void(const TEeprom24lc04&)>& check = nullptr)
    {
        EditorFixtureBase<Form>::ExpectTxRoundTrips(
            {[this](const auto& edit) { LoadTx(edit); }, [this] { return PackedTx(); }}, cases, check);
    }

private:
    TEeprom24lc04& m_txImage;
    RxImage& m_rxImage;
};
