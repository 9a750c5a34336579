#pragma once
// The main window: model and side selection (by hand or following the attached board), the
// language box, the status bars, "next step" into the model's editor after the EEPROM-ID check and
// the read offer, "Open File" into the right editor, and leaving the program. One class over files
// by concern: SelectEditorUnit1.cpp (creation, caption, language, leaving, window events), _Layout
// (the controls and the model box table), _Editors (opening editors and files), _Selection (model
// and side selection, auto-selection).
#include "device/board/ModelCatalog.h"
#include "shell/UsbStatusTimerUnit.h"
#include "shell/controls/ElidingCaption.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class TCheckBox;
class TFormResizer;
class TPanelStatusBar;
class IModelEditor;

class TSelectEditorFrm : public QWidget, public IStatusMonitorWindow {
    Q_OBJECT
public:
    explicit TSelectEditorFrm(QWidget* parent = nullptr);
    ~TSelectEditorFrm() override;

    // Selection.
    void Setlect_Zorla_chkbox(std::uint16_t aMyTag);
    void Setlect_RxTx_chkbox(bool aIsTx);
    int GetSelectZorlaItem() const;
    void SetSelectZorlaItem(std::uint8_t aSlectNum);
    // Follows the attached board; called by the status monitor only.
    void AutoSelectZorlaItem(std::uint16_t aEEID, std::uint8_t aStatus) override;
    bool AutoSelectBusy() const { return m_autoSelectBusy; }

    // Opening editors.
    void OpenEditor(int row, int aSlectNum);
    void Open_Zorla304Form(int aSlectNum) { OpenEditor(RowZorla304, aSlectNum); }
    void Open_Zorla307Form(int aSlectNum) { OpenEditor(RowZorla307, aSlectNum); }
    void Open_Zorla308Form(int aSlectNum) { OpenEditor(RowZorla308, aSlectNum); }
    void Open_Zorla312Form(int aSlectNum) { OpenEditor(RowZorla312, aSlectNum); }
    void Open_ZorlaVantoForm(int aSlectNum) { OpenEditor(RowZorlaVanto, aSlectNum); }
    void Open_Zorla1700Form(int aSlectNum) { OpenEditor(RowZorla1700, aSlectNum); }
    void Open_ZKovra304Form(int aSlectNum) { OpenEditor(RowZKovra304, aSlectNum); }
    void Set_To_ZorlaForm(int aSlectNum);

    // Handlers.
    void OKBtnClick();
    void OpenFileBtnClick();
    void CancelBtnClick();
    void LangCbx1Change();

    // What the status monitor writes to.
    TPanelStatusBar* CodeStatusBar() const override { return StatusCodeBar; }
    TPanelStatusBar* BoardStatusBar() const override { return MsgStatusPanel; }
    TPanelStatusBar* DeviceStatusBar() const override { return zDevInfoStatusBar; }
    bool IsShowing() const override { return isVisible(); }

    // From a second copy of the program.
    void ActivateFromOtherCopy();
    void CloseFromOtherCopy();

    // Ends the application: every event loop of the thread returns (QCoreApplication::exit by
    // default; tests record it instead).
    static void TerminateApplication();
    static std::function<void()> SetTerminateHookForTests(std::function<void()> hook);

    // Controls (names as the form declares them).
    QFrame* TopPnl;
    QLabel* TopPnlCaption;
    QPushButton* CancelBtn;
    QFrame* SelAxx_Panel;
    TCheckBox* SelZ304_chk;
    TCheckBox* SelZ307_chk;
    TCheckBox* SelZ308_chk;
    TCheckBox* SelZ312_chk;
    TCheckBox* SelZVanto_chk;
    TCheckBox* SelKovra304_chk;
    TCheckBox* SelZ1700_chk;
    QFrame* Selector_Panel;
    TCheckBox* Tx_chkbox;
    TCheckBox* Rx_chkbox;
    QFrame* ButtomPanel;
    QComboBox* LangCbx1;
    TElidingButton* OpenFileBtn;
    TElidingButton* OKBtn;
    TPanelStatusBar* MsgStatusPanel;
    TPanelStatusBar* StatusCodeBar;
    TPanelStatusBar* zDevInfoStatusBar;
    TFormResizer* FormResizer1;
    // The model box of a catalogue row; null for no row.
    TCheckBox* ModelBox(int row) const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The form's client size at design time.
    static constexpr int DesignWidth = 887;
    static constexpr int DesignHeight = 438;

    void FormCreate();
    void FitToScreen();
    void BuildControls();
    void UpdateCaption();
    void SetEditorCaptions(int row);
    // clicked: a user's click that did not give the box the focus.
    void SelectZorlaFuncionButton(TCheckBox* sender, bool clicked = false);
    void Select_TxRx_RdoBtnClick(TCheckBox* sender, bool clicked = false);
    void ClickedWithoutFocus(TCheckBox* sender);
    void ShowEditorModal(IModelEditor& editor);
    bool OfferRead(IModelEditor& editor, const QString& question);

    std::array<TCheckBox*, RowCount> m_modelBoxes{}; // by row
    bool m_autoSelectBusy = false;
    bool m_closing = false;
};

// The main window while it exists (nullptr before it is created and after it is freed).
extern TSelectEditorFrm* SelectEditorFrm;
