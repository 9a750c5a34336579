/*
 * Holds one table that ties each model row to its editor maker and board profile, and answers all
 * three lookups from it. MakeFrameEditor and ModelBoardProfile scan the table for the first entry
 * with the row and return null when none matches. RegisterModelEditors hands every entry to the
 * factory. A compile-time check over the rows stops the build with "one editor for every model"
 * when it fails.
 */
#include "editors/ModelEditors.h"

#include "device/board/ModelCatalog.h"
#include "editors/ModelBoardProfiles.h"
#include "editors/common/FrameEditorAdapter.h"
#include "editors/vanto_kovra_1700/ZKovra304Unit1.h"
#include "editors/vanto_kovra_1700/Zorla1700Unit1.h"
#include "editors/vanto_kovra_1700/ZorlaVantoUnit1.h"
#include "editors/zorla304_307/Zorla304Unit1.h"
#include "editors/zorla304_307/Zorla307Unit1.h"
#include "editors/zorla308_312/Zorla308Unit1.h"
#include "editors/zorla308_312/Zorla312Unit1.h"

namespace {

// Builds a new form of the given type and wraps it in a TFrameEditorAdapter, which takes
// ownership; the caller gets the adapter as the model editor.
template <class TForm>
std::unique_ptr<IModelEditor> Make()
{
    return std::make_unique<TFrameEditorAdapter>(std::make_unique<TForm>());
}

struct TEditorEntry {
    int row;
    ModelEditorMaker make;
    const TBoardProfile& (*profile)();
};

// A model is added with one entry here: its row, its form's maker and its profile function.
constexpr TEditorEntry Editors[] = {
    {RowZorla304, &Make<TZorla304Frm>, &Zorla304BoardProfile},
    {RowZorla307, &Make<TZorla307Frm>, &Zorla307BoardProfile},
    {RowZorla308, &Make<TZorla308Frm>, &Zorla308BoardProfile},
    {RowZorla312, &Make<TZorla312Frm>, &Zorla312BoardProfile},
    {RowZorlaVanto, &Make<TZorlaVantoFrm>, &ZorlaVantoBoardProfile},
    {RowZKovra304, &Make<TZKovra304Frm>, &ZKovra304BoardProfile},
    {RowZorla1700, &Make<TZorla1700Frm>, &Zorla1700BoardProfile},
};
static_assert(ModelRowCheck<FirstRowNotHeldOnce(Editors, [](const TEditorEntry& e) { return e.row; })>::Passes,
              "one editor for every model");

} // namespace

std::unique_ptr<IModelEditor> MakeFrameEditor(int row)
{
    for (const TEditorEntry& e : Editors)
        if (e.row == row)
            return e.make();
    return nullptr;
}

const TBoardProfile* ModelBoardProfile(int row)
{
    for (const TEditorEntry& e : Editors)
        if (e.row == row)
            return &e.profile();
    return nullptr;
}

void RegisterModelEditors()
{
    for (const TEditorEntry& e : Editors)
        RegisterModelEditor(e.row, e.make);
}
