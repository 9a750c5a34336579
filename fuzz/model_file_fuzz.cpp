// Arbitrary bytes as a parameter file of one model (FUZZ_ROW, the main window's model row), opened
// by the editor's "Open" and by the main window's "Open File", then packed and saved: no crash, no
// exception but the typed ones, and a refused load, unpack or pack leaves the images as they were.
#include "fuzz/FuzzHarness.h"

#include "device/text/Errors.h"
#include "shell/SelectEditorUnit1.h"

#include <QDialog>

#ifndef FUZZ_ROW
#error "FUZZ_ROW: the model row of the editor"
#endif

namespace {

// Room for the largest seeds, the UTF-16 parameter files (about 10 KiB).
constexpr size_t MaxFileInput = 16 * 1024;

TSelectEditorFrm* mainWindow = nullptr;
// One editor for every input, as a technician opens file after file in it: building a new one for
// each input would cost a hundred times the rest.
IModelEditor* theEditor = nullptr;

// With every file dialog answering `path` while it lives.
class TFileAnswer {
public:
    explicit TFileAnswer(const QString& path) { FuzzPrompts().defaultFile = path; }
    ~TFileAnswer() { FuzzPrompts().defaultFile.clear(); }
    TFileAnswer(const TFileAnswer&) = delete;
    TFileAnswer& operator=(const TFileAnswer&) = delete;
};

// The side the editor shows, packed (as a write does), then saved through "Save".
void PackAndSave(TModelEditorFrm* form)
{
    const bool tx = form->IsTxFlag();
    if (!RefusalKeepsImages(form, "a refused pack changed an image", [&] { form->PackSide(tx); }))
        return;
    const TFileAnswer answer(FuzzPath(QStringLiteral("saved.ini")));
    RefusalKeepsImages(form, "a refused save changed an image", [&] { form->Save1Click(); });
}

// The model's editor as the main window opens it for a file: the image of the file's side must be
// left as it was when the editor refuses it; the modal run packs and saves instead of showing.
class TFileEditor : public IModelEditor {
public:
    TFileEditor() : m_editor(theEditor), m_form(FuzzForm(*m_editor)), m_shown(m_form) {}
    QDialog* Form() const override { return &m_shown; }
    void TxRx_is_Change(bool isTx) override { m_editor->TxRx_is_Change(isTx); }
    bool ReadDataBtnClick() override { return false; }
    void LoadFileImage(bool isTx, const TZ3hIniFile& file) override
    {
        if (!RefusalKeepsImages(m_form, "a refused file changed an image", [&] { m_editor->LoadFileImage(isTx, file); }))
            throw ErrorMessage(QStringLiteral("refused"));
    }
    void SetStatusText(const QStringList& texts) override { m_editor->SetStatusText(texts); }
    void ShowFirstPage() override { m_editor->ShowFirstPage(); }
    void CloseWithoutQuestion() override { m_editor->CloseWithoutQuestion(); }

private:
    class TShown : public QDialog {
    public:
        explicit TShown(TModelEditorFrm* form) : m_form(form) {}
        int exec() override
        {
            PackAndSave(m_form);
            return QDialog::Rejected;
        }

    private:
        TModelEditorFrm* m_form;
    };
    IModelEditor* m_editor;
    TModelEditorFrm* m_form;
    mutable TShown m_shown;
};

// The editor's "Open" on the transmitter side.
void OpenInEditor(const QString& path)
{
    FuzzReset();
    TModelEditorFrm* form = FuzzForm(*theEditor);
    form->TxRx_is_Change(true);
    const TImageSnapshot before(form);
    bool opened = false;
    {
        const TFileAnswer answer(path);
        opened = RefusalKeepsImages(form, "a refused file changed an image", [&] { form->Open1Click(); });
    }
    const PromptRecord* box = FuzzPrompts().Last(PromptKind::MessageBox);
    if (box && box->text == form->OpenFailedText()) {
        if (!before.Same())
            FuzzFail("a refused file changed an image");
        return;
    }
    if (opened)
        PackAndSave(form);
}

// The main window's "Open File", which opens the file's editor when the file is of this model.
void OpenFromMainWindow(const QString& path)
{
    FuzzReset();
    const TFileAnswer answer(path);
    try {
        mainWindow->OpenFileBtnClick();
    } catch (const ErrorMessage&) {
        // The application's error box; TFileEditor checked the images.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzDefaultMaxLen(argc, argv, MaxFileInput);
    FuzzInit(argc, argv);
    theEditor = FuzzEditor(FUZZ_ROW).release();
    SetEditorMakerForTests([](int row) -> std::unique_ptr<IModelEditor> {
        if (row != FUZZ_ROW)
            return nullptr; // another model's file: "not available", a box
        return std::make_unique<TFileEditor>();
    });
    mainWindow = new TSelectEditorFrm;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzWriteFile(QStringLiteral("fuzz.ini"), data, size);
    OpenInEditor(path);
    OpenFromMainWindow(path);
    return 0;
}
