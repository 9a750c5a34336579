#include "shell/EditorFactory.h"

#include "editors/ModelEditors.h"

namespace {

EditorMaker& TestMaker()
{
    static EditorMaker maker;
    return maker;
}

IModelEditor*& OpenEditor()
{
    static IModelEditor* editor = nullptr;
    return editor;
}

std::unique_ptr<IModelEditor> ProgramEditor(int row)
{
    return MakeFrameEditor(row); // nullptr while a model's editor is not available yet
}

} // namespace

std::unique_ptr<IModelEditor> CreateModelEditor(int row)
{
    if (TestMaker())
        return TestMaker()(row);
    return ProgramEditor(row);
}

EditorMaker SetEditorMakerForTests(EditorMaker maker)
{
    EditorMaker old = std::move(TestMaker());
    TestMaker() = std::move(maker);
    return old;
}

IModelEditor* OpenModelEditor() { return OpenEditor(); }

TOpenEditorScope::TOpenEditorScope(IModelEditor* editor) : previous_(OpenEditor()) { OpenEditor() = editor; }
TOpenEditorScope::~TOpenEditorScope() { OpenEditor() = previous_; }
