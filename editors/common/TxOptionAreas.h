#pragma once
// The transmitter option controls the 308-family editors share (start method, options panel with
// interlock, mode-0 safety wake with its time, selector area). The editors build the parts they have
// and keep the rules; `pb` is the start pushbutton's text ("7th", "11th").
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "editors/common/EditorWidgets.h"

#include "shell/controls/MyCheckBoxEnhanceUnit.h"
#include "shell/controls/MyGroupBoxUnit.h"
#include "shell/controls/MyRadioButtonUnit.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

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
    // Runs `draw` (queued) whenever the panel under the line is laid out anew.
    void FollowPanel(std::function<void()> draw);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPolygon m_line;
    std::function<void()> m_draw;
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
    TCheckBox* MSSI_Chk = nullptr;          // MSSI/FSI, a Zorla312 box of its own; null elsewhere

    // Whether the user may choose a step's relay (false: the steps only show the image).
    bool StepsEditable = true;

    // The lists of the areas that writing and saving need while they are shown, with their
    // captions (the selector and its steps).
    std::vector<std::pair<QWidget*, QString>> SettingLists() const;

    // Builds every part into `layout` (parents under `parent`).
    void Build(QWidget* parent, QVBoxLayout* layout, const QString& pb);
    // Colours and frames of the safety-wake time group and the selector area; the mode-0 list.
    void StyleAreas();

    // Start method: 1 power start, 2 start pushbutton, 0 none checked.
    quint8 Get_Start_Activate_method() const;
    void Set_Start_Activate_method(quint8 aStartMethod);
    // The start-method handlers' rule for the PSSR box in the given mode.
    void Start_SEL1Click(int mode);
    void Start_SEL2Click();
    void HidePssr();
    void SetWakeVisible(bool on);
    void SetRechargeableVisible(bool on);
    // MSSI/FSI may be offered: selector in use, no interlock, SSI, straight layout, pushbutton wake
    // and rechargeable mode all off (the kind is the caller's).
    bool MssiOffered() const;

    // Selector steps: list index 0, 1, 2, 3 is value 1 ("I"), 2 ("II"), 3 ("I+II"), 0 ("None").
    static quint8 Get_SW_StepValue_By_StepIdx(int idx);
    static int Get_SW_StepIdx_By_StepValue(quint8 value);
    void Set_SW_Step_ItemIndex(quint8 StepNum, quint8 StepValue);
    void Set_SW_Step_Status(quint8 StepNum, int StepIdx, bool aEnabled, bool aVisible);
    // Presets the step boxes of a step count (1..3: two to four steps; other: none shown).
    void Set_SelectorSW_Status(quint8 Selector_total_step);
    // One of the first `count` step boxes has no selection (the parameter-file save check).
    bool StepsUnselected(int count) const;

    // The mode-0 safety-wake time: the H:M:S edits shown for the custom item, clamped through
    // `time`; `active` is false outside kind 0 in mode 0 (the default time, no frame).
    void Set_MyShutTime_M0_Default(TShutdownTimes& time);
    void DrawMyShutTime_M0_Frame(bool IsAdvancedShutTime);
    void CheckMode0Time(bool active, TShutdownTimes& time);
    // The safety-wake panel hidden, its box disabled and unchecked.
    void HideSafetyWake();
    // The firmware allows the mode-0 safety wake (SafetyWakeOffered, BoardFirmware.h).
    static bool SafetyWakeFirmware();
    // The link line from the safety-wake box to its time group.
    void Draw_M0_Safety_Link();
};
