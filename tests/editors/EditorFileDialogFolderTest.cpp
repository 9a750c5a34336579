#include "common/ProgramPlace.h"
#include "tests/editors/Zorla308Fixture.h"

#include <QDir>

// The editor's file dialogs start beside a program that runs from its own folder, and in the
// user's home folder for an installed one.
TEST_F(Zorla308Fixture, FileDialogsStartInTheHomeFolderOfAnInstalledProgram)
{
    for (const auto install : {ProgramPlace::Copied, ProgramPlace::Installed}) {
        ProgramPlace place(install, ProgramPlace::Writable);
        const QString start = install == ProgramPlace::Installed ? QDir::homePath() : place.Bin();
        prompts.Clear();
        form->Open1Click();
        form->Save1Click();
        ASSERT_EQ(prompts.Count(PromptKind::OpenFile), 1);
        ASSERT_EQ(prompts.Count(PromptKind::SaveFile), 1) << prompts.Texts().join("\n").toStdString();
        EXPECT_EQ(prompts.Last(PromptKind::OpenFile)->text, start);
        EXPECT_EQ(prompts.Last(PromptKind::SaveFile)->text, start);
    }
}
