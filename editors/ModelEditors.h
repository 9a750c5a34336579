#pragma once
// Every model's editor, each built on the editor frame. The program's main and the test mains
// register them with the main window's factory; nothing below this unit includes a model editor.
#include <memory>

class IModelEditor;
struct TBoardProfile;

// The editor of a model row; nullptr for a row without one.
std::unique_ptr<IModelEditor> MakeFrameEditor(int row);
// The board profile of a model row's editor (editors/ModelBoardProfiles.h); nullptr for a row
// without one.
const TBoardProfile* ModelBoardProfile(int row);
// Registers the seven editors with the factory (CreateModelEditor); call once before any window opens.
void RegisterModelEditors();
