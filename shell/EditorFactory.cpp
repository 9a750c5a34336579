/*
 * Holds the model-editor registry, an optional test maker that replaces it, and the pointer to the
 * editor that is currently open; each of these lives in a function-local static created on first
 * use.
 */
#include "shell/EditorFactory.h"

#include <array>

namespace {

EditorMaker& TestMaker()
{
    static EditorMaker maker;
    return maker;
}

std::array<ModelEditorMaker, RowCount>& Registry()
{
    static std::array<ModelEditorMaker, RowCount> makers {};
    return makers;
}

IModelEditor*& OpenEditor()
{
    static IModelEditor* editor = nullptr;
    return editor;
}

} // namespace

void RegisterModelEditor(int row, ModelEditorMaker make)
{
    if (row >= 0 && row < RowCount)
        Registry()[row] = make;
}

std::unique_ptr<IModelEditor> CreateModelEditor(int row)
{
    // A test maker, once set, handles every row, including rows outside the table.
    if (TestMaker())
        return TestMaker()(row);
    if (row < 0 || row >= RowCount || !Registry()[row])
        return nullptr;
    return Registry()[row]();
}

EditorMaker SetEditorMakerForTests(EditorMaker maker)
{
    EditorMaker old = std::move(TestMaker());
    TestMaker() = std::move(maker);
    return old;
}

IModelEditor* OpenModelEditor() { return OpenEditor(); }

// Saves the editor that was open and restores it on destruction, so scopes can nest.
TOpenEditorScope::TOpenEditorScope(IModelEditor* editor) : m_previous(OpenEditor()) { OpenEditor() = editor; }
TOpenEditorScope::~TOpenEditorScope() { OpenEditor() = m_previous; }
