// A model's editor opened from the main window for a board of the model: read, edit, write.
#include "tests/editors/MainWindowScope.h"

#include "common/OnceShown.h"
#include "device/lang/LangDefaultMsgUnit1.h"

INSTANTIATE_TEST_SUITE_P(AllModels, EditorFromTheMainWindow, EveryModel(), ModelName());

TEST_P(EditorFromTheMainWindow, ReadsEditsAndWritesTheBoard)
{
    const MainWindowEditCase& c = ThisCase();
    form.reset();
    const ProgramMainWindowScope program;
    MainWindowOnBoard w(c.board.value_or(OwnTransmitterOnChannel3(*Model().facts)));
    ASSERT_EQ(w.main.GetSelectZorlaItem(), int(Model().facts->Row));

    bool written = false;
    QString channel, side;
    // The callback runs only once the main window shows the editor, which happens inside
    // OKBtnClick below, so it must be set up before that click.
    OnceShown<TModelEditorFrm>(&w.main, Model().open, [&](TModelEditorFrm& editor) {
        channel = editor.CH_Combo->currentText();
        side = editor.StatusBar1->PanelText(2);
        if (c.whileShown)
            c.whileShown(editor);
        // Index 4 is the choice that the check on byte 140 expects to find written as 5.
        editor.CH_Combo->setCurrentIndex(4);
        prompts.Answer(mrOk);
        written = editor.SendDataBtnClick();
        editor.CloseWithoutQuestion();
    });
    prompts.Clear();
    // This read-then-open step is what runs the callback above, so the recorded channel, side and
    // write result exist only after it.
    w.main.OKBtnClick(); // the read offer answers OK by default
    EXPECT_EQ(channel, QStringLiteral("03"));
    EXPECT_EQ(side, MsgText[99]);
    EXPECT_TRUE(written) << AllPrompts().toStdString();
    EXPECT_EQ(w.sim->board().bytes[140], 5);
    // The editor was closed inside the callback, so the model reports no open editor.
    EXPECT_EQ(Model().open(), nullptr);
    if (c.after)
        c.after(w.main, prompts);
}
