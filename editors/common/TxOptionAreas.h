#pragma once
// The transmitter option controls the 308-family editors share (start method, options panel with
// interlock, mode-0 safety wake with its time, selector area). The editors build the parts they have
// and keep the rules; `pb` is the start pushbutton's text ("7th", "11th").
#include "editors/common/EditorWidgets.h"

#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyGroupBoxUnit.h"
#include "shell/controls/MyRadioButtonUnit.h"

#include <array>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The link line of the safety wake: drawn over the panel behind its controls.
class TSafetyLinkImage : public QWidget {
    Q_OBJECT
public:
    explicit TSafetyLinkImage(QWidget* parent);
    void SetLine(const QPolygon& line) { m_line = line; update(); }
    const QPolygon& Line() const { return m_line; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPolygon m_line;
};

struct TTxOptionAreas {
    QWidget* TxOptions = nullptr;           // everything below; hidden on the receiver side
    TGroupBox* Start_RGp = nullptr;
    TRadioButton* Start_SEL1 = nullptr;
    TRadioButton* Start_SEL2 = nullptr;
    QWidget* Options_Pnl = nullptr;
    TCheckBox* POS_Check = nullptr;
    TCheckBox* PSSR_check = nullptr;
    TCheckBox* EMS_Check = nullptr;
    TCheckBox* StartBtnWakup_Chk = nullptr;
    TCheckBox* Mode1_rechargeable_chk = nullptr;
    TCheckBox* Straight_cbx = nullptr;
    TCheckBox* DeadMan_Chk = nullptr;
    QLabel* BtnInterlock_Lab = nullptr;
    TNumberComboBox* BtnInterlock_Cbx = nullptr;
    QWidget* Pnl_M0_Safety = nullptr;
    TCheckBox* SafeBtnWake_M0_Chk = nullptr;
    TSafetyLinkImage* img_Pnl_M0_Safety = nullptr;
    TGroupBox* Mode0_Shutdown_Gpx = nullptr;
    TNumberComboBox* Mode0_Shutdown_Cbx = nullptr;
    THmsEdits* ShutTimeM0_Pnl = nullptr;
    TGroupBox* Selector_Gpx = nullptr;
    TNumberComboBox* SelectorSW = nullptr;
    std::array<QLabel*, 4> SW_StepLab{};
    std::array<TNumberComboBox*, 4> SW_Step{};
    QPushButton* SelectorResetBtn = nullptr;
    TCheckBox* SelectorSW_SafePb_Chk = nullptr;

    // Builds every part into `layout` (parents under `parent`).
    void Build(QWidget* parent, QVBoxLayout* layout, const QString& pb);
};
