#pragma once
// A model editor on the transmitter side with recorded prompts and fresh shared values; the
// helpers every model's editor tests use: load an edited image into the form, pack the form, give
// a control the focus, round-trip a table of transmitter settings, and parameter files in a
// temporary folder.
#include "common/RecordingPrompts.h"
#include "device/ApiUSB.h"
#include "device/CommOptionUnit.h"
#include "device/Errors.h"
#include "device/LangDefaultMsgUnit1.h"
#include "device/EEPROMLibs.h"
#include "device/TZ3hFileLibsUnit.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"

#include "device/TTxMode1ShutdwonTimeUnit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

// Form: the editor window; RxImage: its receiver image (a 93LC46, or a 24LC04 for the Zorla312).
template <class Form, class RxImage> class EditorFixture : public ::testing::Test {
protected:
    // `reset`: the model codec's reset; the images are the codec's.
    EditorFixture(void (*reset)(), TEeprom24lc04& txImage, RxImage& rxImage)
        : m_reset(reset), m_txImage(txImage), m_rxImage(rxImage)
    {
    }

    RecordingPrompts prompts;
    std::unique_ptr<Form> form;

    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        m_reset();
        TxFirmwareVersion = 0;
        StatusPollBusy = false;
        form = std::make_unique<Form>();
        form->TxRx_is_Change(true);
    }
    void TearDown() override
    {
        form.reset();
        m_reset();
        ResetGroupIdBookkeeping();
        ResetDeviceValues();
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

    // The main window's view of a new editor of model `row` in place of the fixture's: its form is
    // the model's open editor `openForm`, and "Open File" of a receiver image with group ID 0x42
    // shows that group ID. Run it under ASSERT_NO_FATAL_FAILURE.
    void OpenReceiverFileThroughAdapter(int row, Form* const& openForm, std::unique_ptr<IModelEditor>& editor)
        requires std::is_same_v<RxImage, TEeprom93lc46>
    {
        form.reset();
        editor = MakeFrameEditor(row);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(static_cast<QDialog*>(openForm), editor->Form());
        editor->TxRx_is_Change(false);
        TZ3hIniFile file;
        file.Buf93[4] = 0x42AA;
        file.Buf93[6] = 0x00AA;
        file.Buf93[9] = 0x0028;
        editor->LoadFileImage(false, file);
        EXPECT_EQ(openForm->GID_Combo1->text(), QStringLiteral("42"));
    }

    // Settings -> exact image bytes -> the same image after unpacking and packing again, with no
    // message on the way. `check` adds a test of every packed image.
    struct TxRoundTripCase {
        const char* name;
        std::function<void(TEeprom24lc04&)> image; // the kind comes from the image
        std::function<void(Form*)> settings;
        std::map<int, int> bytes;
    };
    void ExpectTxRoundTrips(const std::vector<TxRoundTripCase>& cases,
                            const std::function<void(const TEeprom24lc04&)>& check = nullptr)
    {
        for (const TxRoundTripCase& c : cases) {
            SCOPED_TRACE(c.name);
            LoadTx(c.image);
            c.settings(form.get());
            const TEeprom24lc04 packed = PackedTx();
            for (const auto& [addr, value] : c.bytes)
                EXPECT_EQ(packed[size_t(addr)], value) << "byte " << addr;
            if (check)
                check(packed);
            // Settings back: the form shows the image and packs it unchanged.
            LoadTx([&](TEeprom24lc04& i) { i = packed; });
            EXPECT_EQ(PackedTx(), packed);
            EXPECT_EQ(prompts.Count(PromptKind::TimedDialog), 0) << AllPrompts().toStdString();
        }
    }

    // An image with both the wake bit and the rechargeable bit: rechargeable wins, and once it is
    // unchecked the item shown is the code packed (byte 142), for kinds 1 and 2.
    void ExpectRechargeableListIsThePackedOne(quint8 familyByte)
    {
        for (const int kind : {1, 2}) {
            SCOPED_TRACE(kind);
            LoadTx([&](TEeprom24lc04& i) {
                i[13] = quint8((kind == 1 ? 0xA0 : 0xB0) | (familyByte & 0x0F));
                i[132] = 0x01;
                i[133] = 0x01 | 0x20;
                i[142] = 255;
            });
            ASSERT_TRUE(form->Mode1_rechargeable_chk->isChecked());
            EXPECT_FALSE(form->StartBtnWakup_Chk->isChecked());
            Focus(form->Mode1_rechargeable_chk);
            form->Mode1_rechargeable_chk->setChecked(false);
            for (int index = 0; index < form->Mode1_Shutdown_Cbx->count(); ++index) {
                if (index == TTXMode1_ShutdownTimes::GetCustomIndex(kind))
                    continue;  // "Custom" packs its time into bytes 0x90-0x91
                form->Mode1_Shutdown_Cbx->setCurrentIndex(index);
                const QString shown = form->Mode1_Shutdown_Cbx->currentText();
                const TEeprom24lc04 packed = PackedTx();
                const bool wake = (packed[133] & 0x01) != 0;
                QStringList items;
                TxMode1ShutdownTimes.GetItems(kind, wake, items);
                EXPECT_EQ(items.value(TTXMode1_ShutdownTimes::GetIndexOfValue(kind, wake, packed[142])), shown)
                    << "item " << index << ", code " << int(packed[142]);
            }
        }
    }

private:
    void (*m_reset)();
    TEeprom24lc04& m_txImage;
    RxImage& m_rxImage;
};

// Parameter files in a temporary folder.
class ParamFileFolder {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void Write(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    void Write(const char* name, const QByteArray& text) { Write(Path(name), text); }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
