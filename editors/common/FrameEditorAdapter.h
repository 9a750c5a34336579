#pragma once
// The main window's view of a model editor built on the frame: one adapter serves every model.
#include "editors/common/ModelEditorFrame.h"
#include "shell/EditorFactory.h"

#include <memory>

class TFrameEditorAdapter : public IModelEditor {
public:
    explicit TFrameEditorAdapter(std::unique_ptr<TModelEditorFrm> form) : m_form(std::move(form)) {}
    QDialog* Form() const override { return m_form.get(); }
    TModelEditorFrm* Editor() const { return m_form.get(); }
    void TxRx_is_Change(bool isTx) override { m_form->TxRx_is_Change(isTx); }
    // True when the read left GaugePercent at 100 (every cell read).
    bool ReadDataBtnClick() override;
    void LoadFileImage(bool isTx, const TZ3hIniFile& file) override { m_form->LoadFileImage(isTx, file); }
    void SetStatusText(const QStringList& texts) override { m_form->SetStatusTexts(texts); }
    void ShowFirstPage() override;
    void CloseWithoutQuestion() override { m_form->CloseWithoutQuestion(); }

private:
    std::unique_ptr<TModelEditorFrm> m_form;
};
