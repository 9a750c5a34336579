#pragma once
// Every model's editor, each built on the editor frame.
#include <memory>

class IModelEditor;

// The editor of a model row; nullptr for a row without one.
std::unique_ptr<IModelEditor> MakeFrameEditor(int row);
