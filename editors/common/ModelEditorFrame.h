#pragma once
// The frame every model editor shares: the window with its two pages and step buttons, the side
// switch, locking during device work, the fixed state of the display-only controls, the common
// identity, radio, memo and custom-time controls with their handlers, the record-area grid, the
// status bar, parameter files and closing. A model editor derives from it, adds its own controls to
// the settings page, and answers the model hooks below.
#include "device/tables/TTxMode1ShutdwonTimeUnit.h"
#include "editors/common/BoardSession.h"
#include "editors/common/EditorWidgets.h"
#include "editors/common/TxOptionAreas.h"
#include "shell/controls/MyGroupBoxUnit.h"
#include "shell/controls/MyRadioButtonUnit.h"
#include "shell/controls/MyRadioGroup.h"
#include "shell/controls/MyTMaskEditColorEnhance.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <type_traits>
#include <vector>

class QGridLayout;
class TZ3hIniFile;
class TFormResizer;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

class TModelEditorFrm : public QDialog, public IBoardSession {
    Q_OBJECT
public:
    explicit TModelEditorFrm(QWidget* parent = nullptr);
    ~TModelEditorFrm() override;
    void setVisible(bool visible) override;

    // ---- Controls every editor has (objectName = member name).
    TFormResizer* FormResizer1;  // scales the fonts with the window (4 to 18 pt)
    TStatusBar* StatusBar1;
    QWidget* MainPanel1;
    QScrollArea* MainBox;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;       // "Function Setting"
    QWidget* Pnl_Body;
    QWidget* TabSheet2;       // "Record  Area "
    QTableWidget* advsg1;     // record-area grid
    QWidget* test_panel;
    TGroupBox* RepairDate_gpx;
    std::array<TMaskEdit*, 8> SDate{};     // repair dates 1..8 (SDate01 ...), never shown

    QWidget* zButtomPanel1;
    QPushButton* EXIT_Button;
    QPushButton* Pre_Button1;
    QPushButton* Next_Button1;
    QPushButton* SendDataBtn;
    QPushButton* ReadDataBtn;
    QPushButton* addBtn;
    QPushButton* OneKeyWriteBtn;

    QWidget* Top_Pnl1;
    QPushButton* Open1;
    QPushButton* Save1;
    QPushButton* EEPROM_Btn;
    QLabel* Transmitter_Img;
    QLabel* Receiver_Img;
    TRadioButton* TransmitterMenu1;
    TRadioButton* ReceiverMenu1;
    QComboBox* TypeKind_Combo;

    TGroupBox* Ident_Gpx;
    TMaskEdit* SN_MEdit1;
    TMaskEdit* MfgDate_MEdit1;
    QLabel* EE_Lab;
    QLabel* EE_Lab2;
    TMaskEdit* EE_MEdit1;
    TMaskEdit* EE_MEdit2;
    QPushButton* TRAddBtn;
    QPushButton* MfrDateBitBtn1;
    std::array<QPushButton*, 8> DateBtn{};
    TEdit* Customer_Memo;
    QPushButton* ResetMemoBtn;
    QWidget* ID_Normal_Panel;
    QLabel* GID_Lab;
    TMaskEdit* GID_Combo1;
    QLabel* ID_Lab;
    TMaskEdit* ID_Combo1;
    QWidget* ID_FHSS_Panel;
    TMaskEdit* IDH_Edt;
    TMaskEdit* IDM_Edt;
    TMaskEdit* IDL_Edt;

    TGroupBox* TX_RF_Gpx;
    QWidget* tx_Left_pnl;
    TNumberComboBox* Band_Combo;
    TNumberComboBox* Ch_Limit1;
    TNumberComboBox* CH_Combo;
    TNumberComboBox* dBm_cbx;
    QLabel* Band_CH_Lab;
    QWidget* FHSS_pnl;
    TNumberComboBox* Frequency_Options_cbb;
    TNumberComboBox* FHSS_Table_cbb;
    TNumberComboBox* FHSS_dbm_cbb;

    TRadioGroup* Mode_RGp;
    QWidget* Pnl_M1;
    TGroupBox* Mode1_Shutdown_Gpx;
    TNumberComboBox* Mode1_Shutdown_Cbx;
    THmsEdits* ShutTimePnl;
    QSpinBox* Hour_M1_Edt;
    QSpinBox* Minute_M1_Edt;
    QSpinBox* Second_M1_Edt;

    TGroupBox* Rx_Gpx01;      // receiver options; the model fills it

    // Where a model puts its own settings: left column (under identity and radio), right column.
    QVBoxLayout* BodyLeft;
    QVBoxLayout* BodyRight;

    TShutdownTimes MyShutTime_M1;

    // ---- Public methods of the frame.
    // Switches the editor to the transmitter (true) or receiver side: defaults, texts, visibility.
    virtual void TxRx_is_Change(bool IsTxFlag);
    // The EEPROM-ID edits: two hex digits each; GetEEID_MEdit throws ErrorMessage when not hex.
    void SetEEID_MEdit(quint16 aEEid);
    quint16 GetEEID_MEdit() const;
    void SetFHSS_Table_cbb_Items(quint8 OptionIndex, quint8 aTableIndex);
    // The channel limit or the channel list has no selection (the parameter-file save check).
    bool ChannelUnselected() const;
    void Set_Mode1_Shutdown_Gpx_Enabled(bool A);
    // Mode 0: the mode-1 group hidden and disabled, its list back to its first item.
    void WithdrawMode1Group();
    void Set_MyShutTime_M1_Default();
    void DrawMyShutTime_M1_Frame(bool IsAdvancedShutTime);
    void Check_MyShutTime_M1();
    // The window's client colour (the panels and pages take it too).
    void SetClientColor(TColor color);
    // The pages are reached by the step buttons only.
    void HidePageTabs();
    // Panel i of the status bar := texts[i]; false when the list is empty or the editor is hidden.
    bool SetStatusTexts(const QStringList& texts);
    // The type kind shown (the type-kind box index; 0 when above 2 or none).
    int TypeKind() const;
    // The kind whose mode-1 list the form shows: the type kind, unless a model fills the list for
    // a kind its box cannot show.
    virtual int Mode1ListKind() const { return TypeKind(); }
    // The mode group's index (0 when none or above 1).
    int Mode() const;

    // Locking around device work. LockEditor disables the panels and sets StatusPollBusy;
    // UnlockEditor enables them, sets TransferCancel := 1 and gives StatusPollBusy back the value it
    // had when the editor was locked.
    void LockEditor();
    void UnlockEditor();
    bool IsLocked() const { return m_locked; }

    // The size the model gave the window.
    QSize DesignSize() const { return m_designSize; }
    // The window's size with its pages whole (no scroll bar), as the layouts ask for it.
    QSize ContentSizeHint() const;
    // The window's size, grown to `content` where that is larger, within the screen's available
    // area (its frame's allowances kept free); centred there. Creation fits the design size; the
    // first showing fits the content before the window appears (so that the window manager frames
    // it where it is put), so that an editor whose texts take more room than its design opens
    // larger as far as the screen allows, and only a screen too small scrolls its pages.
    void FitToScreen(QSize content);

    // The frame of a device operation: the pressed button disabled, the status monitor stopped,
    // the editor locked; on leaving (every path) unlocked, the monitor restarted, the button
    // enabled and, while the editor shows, focused. It does not start (Started() false, nothing
    // changed) inside a running status tick or another device operation.
    class DeviceOperation {
    public:
        DeviceOperation(TModelEditorFrm* form, QWidget* button);
        ~DeviceOperation();
        DeviceOperation(const DeviceOperation&) = delete;
        DeviceOperation& operator=(const DeviceOperation&) = delete;
        bool Started() const { return m_started; }

    private:
        TModelEditorFrm* m_form;
        QWidget* m_button;
        bool m_started = false;
    };

    // ---- Nothing written or saved that the form does not show. A setting the form owns counts
    // while it is shown (on the settings page) and its condition holds: a list without a selection
    // (the board's value is not in it) or an emptied ID field stops the write and the save before
    // anything happens, with a box that names it, until the user picks a value.
    // The box's text for the first such setting, or for a kind the editor cannot show; empty when
    // the form may be written or saved.
    QString UnshownSettingText() const;
    // Shows UnshownSettingText's box; true when the form may be written or saved.
    bool SettingsShown();
    // The boxes' texts for a list without a selection and for an empty field (`name` translated).
    static QString NotInListText(const QString& name);
    static QString EmptyFieldText(const QString& name);

    // ---- Handlers (public so that the main window and tests can run them as the form would).
    void FormShow();
    void UpdateStepButtons();
    void Next_Button1Click();
    void Pre_Button1Click();
    void PageControl1Change();
    void EXIT_ButtonClick();
    // Closes without the question (a second copy of the program asked to close); a running
    // transfer stops.
    void CloseWithoutQuestion();
    void Open1Click();
    void Save1Click();
    void GID_Combo1Change();
    void GID_Combo1Exit();
    void GID_Combo1KeyDown(int key);
    void GID_Combo1KeyUp();
    // Virtual key codes the ID and group-ID steppers get.
    static constexpr int VK_UP = 38;
    static constexpr int VK_DOWN = 40;
    static constexpr int VK_ADD = 107;
    static constexpr int VK_SUBTRACT = 109;
    // The ID edit's exit check and Up/Down stepper; a model without the parity rule replaces them.
    virtual void ID_Combo1Exit();
    virtual void ID_Combo1KeyDown(int key);
    void Customer_MemoChange();
    void ResetMemoBtnClick();
    void CH_ComboChange();
    void Frequency_Options_cbbChange();
    void Hour_M1_EdtChange();
    void Minute_M1_EdtChange();
    void Second_M1_EdtChange();
    void Mode1_Shutdown_CbxChange();
    void TypeKind_ComboChange();
    void TransmitterMenu1Click();
    void Transmitter_ImgClick();
    void ReceiverMenu1Click();
    void Receiver_ImgClick();

    // ---- Model hooks.
    // The board profile's model code (RF tables: 308 ...) and model text ("Zorla 308/208" in messages).
    virtual int ModelCode() const;
    virtual QString ModelText() const;
    // The close question and the box of a refused parameter file (defaults built from ModelText).
    virtual QString CloseQuestionText() const;
    virtual QString OpenFailedText() const;
    // A model without a receiver (its catalogue row): the side switch only loads the transmitter and
    // keeps the caption.
    bool TransmitterOnly() const;
    // "Reset" of the memo fills in serial + "T01"/"R01" while the group ID is "42".
    virtual bool MemoResetFillsSerial() const { return true; }
    virtual quint8 TypeKindListId() const = 0;    // TypeKindNames list
    // The codec's side flag; a model without a receiver keeps it on the transmitter.
    bool IsTxFlag() const { return *m_codec.isTxFlag; }
    void SetIsTxFlag(bool tx);
    // The side switch's image step: tx: receiver defaults, transmitter defaults unpacked; rx: the
    // reverse.
    virtual void LoadSideDefaults(bool tx);
    // The model's own areas of a side (transmitter-only areas, receiver options, function code).
    virtual void ShowSideAreas(bool tx) { Q_UNUSED(tx); }
    virtual void TypeKind_Change(int idx) { Q_UNUSED(idx); }
    // Wake-up variant of the mode-1 lists.
    virtual bool Get_Wakeup_Mode() const { return false; }
    // Parameter files: the save check, pack and unpack of a side, the loader (which switches the
    // side only for a valid file) and the writer.
    virtual bool SelectionIncomplete();
    void PackSide(bool tx) override;
    void UnpackSide(bool tx) override;
    virtual bool LoadRomFile(const QString& fileName);
    virtual bool SaveRomFile(const QString& fileName, QString* error);
    // The main window's "Open File": the reader's image of the side into the model's image, unpacked.
    virtual void LoadFileImage(bool tx, const TZ3hIniFile& file);
    // The board session (BoardSession.h): the frame answers the profile, the images, the codec
    // calls and the write lists of the model's routines, and the open-editor questions
    // (device-operation frame, side, kind, mode, EEPROM ID, band, serial, custom mode-1 time); a
    // model overrides only what it does its own way.
    const TBoardProfile& BoardProfile() const override { return m_codec.profile(); }
    TEeprom24lc04* TxImage() override { return m_codec.txImage; }
    TEeprom93lc46* Rx93Image() override { return m_codec.rx93Image; }
    TEeprom24lc04* Rx24Image() override { return m_codec.rx24Image; }
    void SetSideDefaults(bool tx) override;
    bool TxImageFromBoard() const override { return m_txImageFromBoard; }
    void MarkTxImageFromBoard() override { m_txImageFromBoard = true; }
    bool TxWriteList(TEp24DataList& list) override;
    bool Rx93WriteList(TEp93DataList& list) override;
    bool Rx24WriteList(TEp24DataList& list) override;
    bool CustomMode1TimeChosen() const override;
    std::shared_ptr<void> BeginOperation(TBoardOperation op) override;
    bool FormIsTx() const override { return IsTxFlag(); }
    bool FormShowing() const override { return isVisible(); }
    int FormTypeKind() const override { return TypeKind(); }
    int FormMode() const override { return Mode(); }
    quint16 FormEEID() const override { return GetEEID_MEdit(); }
    int FormBandCode() const override;
    QString FormSerialText() const override;
    // Board sequences: "Reading" (true after a complete read) and "Writing-in", and the per-side
    // transfers.
    bool ReadDataBtnClick();
    bool SendDataBtnClick();
    bool ReadTxRom();
    bool ReadRxRom();
    bool WriteTxRom();
    bool WriteRxRom();

protected:
    // A list (missing without a selection) or an edit (missing when empty) that write and save
    // need while it is shown and `applies` (when given) holds; `name` is a caption of the form.
    void OwnSetting(QWidget* control, const QString& name, std::function<bool()> applies = {});
    // A setting whose own check the model keeps (its texts) leaves the shared list.
    void ForgetSetting(QWidget* control);
    // The shared transmitter option areas of a model that has them, in the settings column with the
    // mode-1 group after them; their lists owned as settings.
    void BuildTxOptionAreas(TTxOptionAreas& areas, const QString& pb);
    // A transmitter kind's panels and start options: the radio panel of a kind, or the
    // frequency-hopping panel; kind 0 offers the mode group and the POS, PSSR and EMS boxes, the
    // other kinds are in mode 1 without them. `modeMatrix` runs once the mode group is set.
    void ShowKindTxOptions(TTxOptionAreas& areas, int kind, const std::function<void()>& modeMatrix);
    // The name of a type kind of the image that the editor cannot show, or empty.
    virtual QString UnshownKind() const { return {}; }

    // A model's codec: its board profile, its open editor and side flag, its images and the
    // routines of its codec unit, which take the model's form. The hooks above (side, side
    // defaults, pack, unpack, files, the board session's profile, images and write lists) run
    // through them. A transmitter-only model leaves the receiver's image and routines null. The
    // open editor is this form from the end of FormCreate until it is destroyed.
    template <class Form, class RxImage> struct TModelRoutines {
        using RxWriteList = std::conditional_t<std::is_same_v<RxImage, TEeprom93lc46>, TEp93DataList, TEp24DataList>;
        const TBoardProfile& (*profile)(); // editors/ModelBoardProfiles.h
        Form** openForm;
        bool* isTxFlag;
        TEeprom24lc04* txImage;
        RxImage* rxImage;                    // a 93LC46, or a 24LC04 (the Zorla312)
        void (*setTxDefault)(Form*);
        void (*setRxDefault)(Form*);
        void (*txToForm)(Form*);
        void (*rxToForm)(Form*);
        void (*formToTx)(Form*);
        void (*formToRx)(Form*);
        bool (*selectionIncomplete)(Form*);
        bool (*loadFile)(Form*, const QString&);
        bool (*saveFile)(Form*, const QString&, QString*);
        // The write lists of a side's image; null: the board session's default, "function error"
        // (a model that writes its own way).
        bool (*txWriteList)(Form*, TEeprom24lc04, TEp24DataList&) = nullptr;
        bool (*rxWriteList)(Form*, RxImage, RxWriteList&) = nullptr;
        // Why a transmitter image cannot be shown (empty when it can); null: not checked before
        // "Open File" replaces the image.
        QString (*txUnpackError)(const TEeprom24lc04&) = nullptr;
    };
    template <class Form, class RxImage> void UseModelRoutines(Form* form, const TModelRoutines<Form, RxImage>& r)
    {
        m_codec.openForm = [form, slot = r.openForm](bool open) {
            if (open)
                *slot = form;
            else if (*slot == form)
                *slot = nullptr;
        };
        m_codec.profile = r.profile;
        m_codec.isTxFlag = r.isTxFlag;
        m_codec.txImage = r.txImage;
        if (r.txWriteList)
            m_codec.txWriteList = [form, r](TEp24DataList& list) { return r.txWriteList(form, *r.txImage, list); };
        std::function<bool(typename TModelRoutines<Form, RxImage>::RxWriteList&)> rxWriteList;
        if (r.rxWriteList)
            rxWriteList = [form, r](auto& list) { return r.rxWriteList(form, *r.rxImage, list); };
        if constexpr (std::is_same_v<RxImage, TEeprom93lc46>) {
            m_codec.rx93Image = r.rxImage;
            m_codec.rx93WriteList = rxWriteList;
        } else {
            m_codec.rx24Image = r.rxImage;
            m_codec.rx24WriteList = rxWriteList;
        }
        // A model without a receiver leaves the receiver routines null.
        auto side = [form](void (*txRoutine)(Form*), void (*rxRoutine)(Form*), bool tx) {
            if (tx)
                txRoutine(form);
            else if (rxRoutine)
                rxRoutine(form);
        };
        m_codec.setDefaults = [side, r](bool tx) { side(r.setTxDefault, r.setRxDefault, tx); };
        m_codec.unpack = [side, r](bool tx) { side(r.txToForm, r.rxToForm, tx); };
        m_codec.pack = [side, r](bool tx) { side(r.formToTx, r.formToRx, tx); };
        m_codec.selectionIncomplete = [form, r] { return r.selectionIncomplete(form); };
        m_codec.loadFile = [form, r](const QString& f) { return r.loadFile(form, f); };
        m_codec.saveFile = [form, r](const QString& f, QString* e) { return r.saveFile(form, f, e); };
        m_codec.txUnpackError = r.txUnpackError;
    }

    // The refused-file box of the special editions: MsgText[52] + " " + model + " (" + " Special
    // Edition " + ")" + MsgText[53].
    QString SpecialEditionOpenFailedText() const;

    // Creation steps after the model built its controls (FormCreate): the design size (the size
    // the model gave the window) fitted to the screen, type-kind list, translation, first page, RF
    // lists, fixed states, mode-1 group; then FormCreateModel. The resizer records the window when
    // it is first shown, at the size it opens at (see FitToScreen).
    void FormCreate();
    virtual void FormCreateModel() {}
    // The mode-1 list of the form's kind and wake-up flag.
    QStringList Mode1Items(int kind, bool wakeup) const;
    // That list put in the mode-1 box, no item chosen.
    void FillMode1List(int kind, bool wakeup);
    // The mode-1 time of a new kind or mode: "no shutdown" for a rechargeable transmitter, else the
    // kind's default.
    void SelectMode1Time(int kind, bool wakeup, bool rechargeable = false);
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The controls every editor has, in the order they are made.
    void BuildControls();
    void BuildTopPanel(QVBoxLayout* root);
    void BuildPages(QVBoxLayout* root);
    void BuildIdentityArea();
    void BuildRadioArea();
    void BuildModeArea();
    void BuildRecordPage();
    void BuildBottomPanel(QVBoxLayout* root);
    void InstallKeyFilters();
    void OwnSharedSettings();
    void ConnectHandlers();
    void ApplyAccessLevel();
    // No default button; the Tab order of the areas.
    void ApplyKeyboardRules();
    // Ctrl+Tab and Ctrl+PgDn show the next page, Ctrl+Shift+Tab and Ctrl+PgUp the previous one
    // (round the pages); nothing while the editor is locked.
    void InstallPageKeys();
    void SwitchPage(int step);
    // The parity rule; a failure shows its box and puts the focus on the ID edit.
    void CheckParity();
    // True when the widget has the input focus (the handlers that only act for the user test it).
    static bool Focused(const QWidget* w);
    struct TCodecCalls {
        const TBoardProfile& (*profile)() = nullptr;
        std::function<void(bool open)> openForm;
        bool* isTxFlag = nullptr;
        TEeprom24lc04* txImage = nullptr;
        TEeprom93lc46* rx93Image = nullptr;
        TEeprom24lc04* rx24Image = nullptr;
        std::function<void(bool tx)> setDefaults, unpack, pack;
        std::function<bool()> selectionIncomplete;
        std::function<bool(const QString&)> loadFile;
        std::function<bool(const QString&, QString*)> saveFile;
        std::function<bool(TEp24DataList&)> txWriteList;
        std::function<bool(TEp93DataList&)> rx93WriteList;
        std::function<bool(TEp24DataList&)> rx24WriteList;
        QString (*txUnpackError)(const TEeprom24lc04&) = nullptr;
    };
    TCodecCalls m_codec;
    struct TOwnedSetting {
        QWidget* control;
        QString name;
        std::function<bool()> applies;
    };
    std::vector<TOwnedSetting> m_settings;
    bool m_locked = false;
    bool m_savedPollBusy = false;
    bool m_inOperation = false;
    bool m_closeConfirmed = false;
    bool m_noQuestion = false;
    bool m_txImageFromBoard = false;  // TxImageFromBoard
    QSize m_designSize;
};

// A codec's globals as at start: its images zeroed, no open editor, the transmitter side (the
// codecs' resets for tests).
template <class Form, class... Images> void ResetCodecState(Form*& openForm, bool& isTxFlag, Images&... images)
{
    (images.fill(0), ...);
    openForm = nullptr;
    isTxFlag = true;
}
