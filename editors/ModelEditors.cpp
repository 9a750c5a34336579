#include "editors/ModelEditors.h"

#include "editors/common/FrameEditorAdapter.h"
#include "editors/vanto_kovra_1700/ZKovra304Unit1.h"
#include "editors/vanto_kovra_1700/Zorla1700Unit1.h"
#include "editors/vanto_kovra_1700/ZorlaVantoUnit1.h"
#include "editors/zorla304_307/Zorla304Unit1.h"
#include "editors/zorla304_307/Zorla307Unit1.h"
#include "editors/zorla308_312/Zorla308Unit1.h"
#include "editors/zorla308_312/Zorla312Unit1.h"

std::unique_ptr<IModelEditor> MakeFrameEditor(int row)
{
    switch (row) {
    case RowZorla304:
        return std::make_unique<TFrameEditorAdapter>(std::make_unique<TZorla304Frm>());
    case RowZorla307:
        return std::make_unique<TFrameEditorAdapter>(std::make_unique<TZorla307Frm>());
    case RowZorla308:
        return std::make_unique<TFrameEditorAdapter>(std::make_unique<TZorla308Frm>());
    case RowZorla312:
        return std::make_unique<TFrameEditorAdapter>(std::make_unique<TZorla312Frm>());
    case RowZorlaVanto:
        return std::make_unique<TFrameEditorAdapter>(std::make_unique<TZorlaVantoFrm>());
    case RowZKovra304:
        return std::make_unique<TFrameEditorAdapter>(std::make_unique<TZKovra304Frm>());
    case RowZorla1700:
        return std::make_unique<TFrameEditorAdapter>(std::make_unique<TZorla1700Frm>());
    default:
        return nullptr;
    }
}
