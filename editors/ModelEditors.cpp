#include "editors/ModelEditors.h"

#include "device/board/ModelCatalog.h"
#include "editors/common/FrameEditorAdapter.h"
#include "editors/vanto_kovra_1700/ZKovra304Unit1.h"
#include "editors/vanto_kovra_1700/Zorla1700Unit1.h"
#include "editors/vanto_kovra_1700/ZorlaVantoUnit1.h"
#include "editors/zorla304_307/Zorla304Unit1.h"
#include "editors/zorla304_307/Zorla307Unit1.h"
#include "editors/zorla308_312/Zorla308Unit1.h"
#include "editors/zorla308_312/Zorla312Unit1.h"

namespace {

template <class TForm>
std::unique_ptr<IModelEditor> Make()
{
    return std::make_unique<TFrameEditorAdapter>(std::make_unique<TForm>());
}

struct TEditorEntry {
    int row;
    ModelEditorMaker make;
};

constexpr TEditorEntry Editors[] = {
    {RowZorla304, &Make<TZorla304Frm>},     {RowZorla307, &Make<TZorla307Frm>},
    {RowZorla308, &Make<TZorla308Frm>},     {RowZorla312, &Make<TZorla312Frm>},
    {RowZorlaVanto, &Make<TZorlaVantoFrm>}, {RowZKovra304, &Make<TZKovra304Frm>},
    {RowZorla1700, &Make<TZorla1700Frm>},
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

void RegisterModelEditors()
{
    for (const TEditorEntry& e : Editors)
        RegisterModelEditor(e.row, e.make);
}
