#pragma once
// Editor windows as the main window opens them, for the tests that look at every editor.
#include "common/RecordingPrompts.h"
#include "device/board/ModelCatalog.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/link/ApiUSB.h"
#include "editors/common/ModelEditorFrame.h"
#include "shell/EditorFactory.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The default texts and device values around each test; boxes recorded, not shown.
class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultMessages();
        ResetDeviceValues();
    }
    void TearDown() override { ResetDeviceValues(); }
    RecordingPrompts prompts;
};

// Every editor on each of its sides, opened as the main window opens it: created, switched to the
// side, shown. `visit` gets the shown form, its model and what it is ("Zorla308 transmitter");
// then the editor closes.
using EditorVisit = std::function<void(TModelEditorFrm&, const TModelFacts&, const std::string&)>;
inline void ForEveryEditorOpened(const EditorVisit& visit)
{
    for (const TModelFacts& m : ModelCatalog) {
        for (bool tx : {true, false}) {
            if (!tx && !m.HasReceiver())
                continue;
            const std::string what = std::string(m.TypeKey) + (tx ? " transmitter" : " receiver");
            std::unique_ptr<IModelEditor> editor = CreateModelEditor(m.Row);
            auto* form = qobject_cast<TModelEditorFrm*>(editor->Form());
            ASSERT_NE(form, nullptr) << what;
            editor->TxRx_is_Change(tx);
            form->show();
            QApplication::processEvents();
            visit(*form, m, what);
            form->CloseWithoutQuestion();
        }
    }
}
