#pragma once
// The editors and their dialogs at the keyboard: an editor of a model and side shown and active,
// its Tab stops by name, every side of every model, and the three pushbutton dialogs.
#include "common/KeyInput.h"
#include "common/RecordingPrompts.h"
#include "device/board/ModelCatalog.h"
#include "device/link/ApiUSB.h"
#include "device/text/CommOptionUnit.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "editors/ModelEditors.h"
#include "editors/common/FrameEditorAdapter.h"
#include "editors/vanto_kovra_1700/VantoKeySetUnit.h"
#include "shell/BtnSetUnit2.h"
#include "shell/KeySetUnit1.h"
#include "shell/controls/MyRadioGroup.h"

#include <QApplication>
#include <QPushButton>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The name a Tab stop is known by: a spin box's edit by its spin box, a radio group's button as
// "group[i]", the page tabs by the page control.
inline QWidget* StopOwner(QWidget* w)
{
    if (QWidget* p = w->parentWidget(); p && p->focusProxy() == w)
        return p;
    return w;
}

inline QString StopName(QWidget* w)
{
    w = StopOwner(w);
    if (auto* g = qobject_cast<TCustomRadioGroup*>(w->parentWidget()))
        for (int i = 0; i < g->ButtonCount(); ++i)
            if (g->Buttons(i) == w)
                return g->objectName() + QStringLiteral("[%1]").arg(i);
    return w->objectName();
}

class EditorKeyboard : public ::testing::Test {
protected:
    RecordingPrompts prompts;
    std::unique_ptr<IModelEditor> editor;

    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
        ResetGroupIdBookkeeping();
        TxFirmwareVersion = 0;
        StatusPollBusy = false;
    }
    void TearDown() override
    {
        editor.reset();
        ResetGroupIdBookkeeping();
        ResetDeviceValues();
    }

    // A new editor of the model row on one side, shown and active, its first page current.
    TModelEditorFrm* form() const { return static_cast<TFrameEditorAdapter*>(editor.get())->Editor(); }
    TModelEditorFrm* Open(int row, bool tx)
    {
        editor = MakeFrameEditor(row);
        auto* form = static_cast<TFrameEditorAdapter*>(editor.get())->Editor();
        editor->TxRx_is_Change(tx);
        form->show();
        Activate(form);
        return form;
    }
    static void Activate(QWidget* window)
    {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }

    // The Tab stops from the control that has the focus, once round.
    static QList<QWidget*> TabStops()
    {
        QList<QWidget*> stops;
        QWidget* first = QApplication::focusWidget();
        for (int i = 0; i < 100 && QApplication::focusWidget(); ++i) {
            stops << QApplication::focusWidget();
            PressTab();
            if (QApplication::focusWidget() == first)
                break;
        }
        return stops;
    }
    static QStringList TabWalk()
    {
        QStringList names;
        for (QWidget* w : TabStops())
            names << StopName(w);
        return names;
    }
};

struct SideCase {
    int row;
    bool tx;
    bool customTime = false; // mode 1 with the custom shutdown time: its H:M:S boxes shown
};

// Every side of every model in the catalogue, and the 304's transmitter with its custom time.
inline std::vector<SideCase> AllSides(bool withCustomTime = true)
{
    std::vector<SideCase> sides;
    for (const TModelFacts& m : ModelCatalog) {
        sides.push_back({m.Row, true});
        if (m.HasReceiver())
            sides.push_back({m.Row, false});
    }
    if (withCustomTime)
        sides.push_back({RowZorla304, true, true});
    return sides;
}

// The three pushbutton dialogs with their OK and Cancel buttons.
struct PushbuttonDialogs {
    TKeySetFrm1 keySet;
    TBtnSetFrm2 pair;
    TVantoKeySetFrm vanto;
    struct Dialog {
        QDialog* dialog;
        QPushButton* ok;
        QPushButton* cancel;
    };
    std::array<Dialog, 3> All()
    {
        return {{{&keySet, keySet.OkBtn, keySet.CancelBtn},
                 {&pair, pair.OkBtn, pair.CancelBtn},
                 {&vanto, vanto.OkBtn, vanto.CancelBtn}}};
    }
};

// The model and side in a failure's trace: "Zorla304 tx".
inline std::string SideName(int row, bool tx)
{
    return std::string(ModelCatalog[size_t(row)].TypeKey) + (tx ? " tx" : " rx");
}
