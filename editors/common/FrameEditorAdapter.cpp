#include "editors/common/FrameEditorAdapter.h"

#include "device/windows/GaugeUnit1.h"

#include <QTabWidget>

bool TFrameEditorAdapter::ReadDataBtnClick()
{
    // The read's own answer: a progress value left by an earlier transfer counts for nothing.
    return m_form->ReadDataBtnClick();
}

void TFrameEditorAdapter::ShowFirstPage() { m_form->PageControl1->setCurrentWidget(m_form->TabSheet1); }
