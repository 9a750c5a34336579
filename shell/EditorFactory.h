#pragma once
// The main window opens every model editor through this interface and one registry of editors,
// filled from the program's main (and the test mains) through RegisterModelEditors; the editors sit
// above this unit and the main window does not include them. An adapter maps the calls onto the
// editor window and its codec unit (TxRx_is_Change, ReadDataBtnClick, the default loaders, the
// unpack routines and the status-text routine).
#include "device/board/ModelCatalog.h"

#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class TZ3hIniFile;

class IModelEditor {
public:
    virtual ~IModelEditor() = default;
    // The editor window: parentless, created hidden.
    virtual QDialog* Form() const = 0;
    // Switches to the side: default images loaded, that side unpacked into the form (the
    // transmitter-only models set their side flag and load their transmitter default).
    virtual void TxRx_is_Change(bool isTx) = 0;
    // Reads the attached board; true only when every cell was read and the image replaced.
    virtual bool ReadDataBtnClick() = 0;
    // Copies the reader's image of the side into the model's image and unpacks it into the form.
    virtual void LoadFileImage(bool isTx, const TZ3hIniFile& file) = 0;
    // Status-bar panels 0, 1 ... of the editor, written only while it is showing.
    virtual void SetStatusText(const QStringList& texts) = 0;
    // Shows the first page (TabSheet1).
    virtual void ShowFirstPage() = 0;
    // Closes the window without asking (a second copy started with "-close").
    virtual void CloseWithoutQuestion() = 0;
};

using EditorMaker = std::function<std::unique_ptr<IModelEditor>(int row)>;
using ModelEditorMaker = std::unique_ptr<IModelEditor> (*)();

// Registers the editor of a model row (before any window opens); rows outside the table are ignored.
void RegisterModelEditor(int row, ModelEditorMaker make);
// A new editor for the model row; nullptr when none is registered for it.
std::unique_ptr<IModelEditor> CreateModelEditor(int row);
// Replaces the registry (tests); an empty maker restores the registered editors.
EditorMaker SetEditorMakerForTests(EditorMaker maker);

// The editor the main window has open (nullptr when none); the status monitor writes its bar.
IModelEditor* OpenModelEditor();
// While it lives, `editor` is the open one.
class TOpenEditorScope {
public:
    explicit TOpenEditorScope(IModelEditor* editor);
    ~TOpenEditorScope();
    TOpenEditorScope(const TOpenEditorScope&) = delete;
    TOpenEditorScope& operator=(const TOpenEditorScope&) = delete;

private:
    IModelEditor* m_previous;
};
