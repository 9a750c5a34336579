// The main window's model and side selection, by hand and following the attached board.
#include "shell/SelectEditorUnit1.h"

#include "device/text/Colors.h"
#include "shell/UsbStatusTimerUnit.h"
#include "shell/controls/MyCheckBoxEnhanceUnit.h"

namespace {

int RowOfTxEEID(std::uint16_t eeid)
{
    const TModelFacts* model = ModelOfTxEEID(eeid);
    return model ? model->Row : RowNone;
}

// The model of the row has a receiver on a 93LC46 (no row: false).
bool HasRx93Receiver(int row) { return row >= 0 && row < RowCount && ModelCatalog[size_t(row)].RxStatus == StatusRx93; }

// The model whose receiver is on a 24LC04.
int Rx24ReceiverRow()
{
    for (const TModelFacts& m : ModelCatalog)
        if (m.RxStatus == StatusRx24)
            return m.Row;
    return RowNone;
}

} // namespace

TCheckBox* TSelectEditorFrm::ModelBox(int row) const
{
    return row >= 0 && row < RowCount ? m_modelBoxes[row] : nullptr;
}

void TSelectEditorFrm::Setlect_Zorla_chkbox(std::uint16_t aMyTag)
{
    for (TCheckBox* box : m_modelBoxes) {
        const bool mine = box->property("Tag").toInt() == aMyTag;
        box->SetChecked(mine);
        box->SetFontColor(mine ? clRed : clNavy);
    }
    const TModelFacts* model = ModelOfCode(aMyTag);
    if (model && !model->HasReceiver()) {
        Setlect_RxTx_chkbox(true);
        Rx_chkbox->hide();
    } else {
        Rx_chkbox->show();
    }
}

void TSelectEditorFrm::Setlect_RxTx_chkbox(bool aIsTx)
{
    Tx_chkbox->SetChecked(aIsTx);
    Rx_chkbox->SetChecked(!aIsTx);
    Tx_chkbox->SetFontColor(aIsTx ? clMaroon : clNavy);
    Rx_chkbox->SetFontColor(aIsTx ? clNavy : clMaroon);
}

int TSelectEditorFrm::GetSelectZorlaItem() const
{
    // Tested in the order of the form: 304, 307, 308, 312, Vanto, Kovra 304, 1700.
    static constexpr int order[] = {RowZorla304,   RowZorla307,  RowZorla308, RowZorla312,
                                    RowZorlaVanto, RowZKovra304, RowZorla1700};
    static_assert(ModelRowCheck<FirstRowNotHeldOnce(order, [](int row) { return row; })>::Passes);
    for (int row : order)
        if (m_modelBoxes[row]->Checked())
            return row;
    return RowNone;
}

void TSelectEditorFrm::SetSelectZorlaItem(std::uint8_t aSlectNum)
{
    if (m_autoSelectBusy)
        return;
    int row = RowNone;
    bool isTx = true;
    if (!SelectionToRow(aSlectNum, row, isTx))
        return;
    Setlect_Zorla_chkbox(ModelCatalog[size_t(row)].ModelCode);
    Setlect_RxTx_chkbox(isTx);
}

void TSelectEditorFrm::AutoSelectZorlaItem(std::uint16_t aEEID, std::uint8_t aStatus)
{
    struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(m_autoSelectBusy);
    if (AutoSelectDone || !isVisible())
        return;

    const auto selectRow = [this](int row) { Setlect_Zorla_chkbox(ModelCatalog[size_t(row)].ModelCode); };
    const int txRow = RowOfTxEEID(aEEID);
    if (txRow != RowNone) {
        if (aStatus == StatusTx24) {
            AutoSelectDone = true;
            selectRow(txRow);
            Setlect_RxTx_chkbox(true);
        }
        return;
    }
    if (aEEID == ReceiverEEID) {
        if (aStatus == StatusRx24) {
            AutoSelectDone = true;
            selectRow(Rx24ReceiverRow());
            Setlect_RxTx_chkbox(false);
        } else if (aStatus == StatusRx93) {
            AutoSelectDone = true;
            // A model with a 93LC46 receiver stays; the Kovra 304 gives way to the 304.
            const int row = GetSelectZorlaItem();
            if (row == RowZKovra304)
                selectRow(RowZorla304);
            else if (!HasRx93Receiver(row))
                selectRow(RowZorla308);
            Setlect_RxTx_chkbox(false);
        }
        return;
    }
    // Unknown, blank or unreadable board: follow the side only.
    const int side = aStatus & StatusSideMask;
    if (side == StatusTx24) {
        AutoSelectDone = true;
        Setlect_RxTx_chkbox(true);
    } else if (side == StatusRx24) {
        AutoSelectDone = true;
        if (!Rx_chkbox->isHidden())
            Setlect_RxTx_chkbox(false);
        const int chip = aStatus & StatusChipMask;
        const int row = GetSelectZorlaItem();
        if (chip == StatusRx24)
            selectRow(Rx24ReceiverRow());
        else if (chip == StatusRx93 && row != RowNone && !HasRx93Receiver(row))
            selectRow(RowZorla308);
    }
}

void TSelectEditorFrm::SelectZorlaFuncionButton(TCheckBox* sender, bool clicked)
{
    if (m_autoSelectBusy || !sender || !(clicked || sender->hasFocus()) || !sender->isEnabled())
        return;
    Setlect_Zorla_chkbox(sender->property("Tag").toInt());
}

void TSelectEditorFrm::ClickedWithoutFocus(TCheckBox* sender)
{
    // A click on a window that is not yet active toggles the box without giving it the focus, so
    // the click handler took it for a change by code: the user's choice is made here instead.
    if (sender->hasFocus())
        return;
    if (sender == Tx_chkbox || sender == Rx_chkbox)
        Select_TxRx_RdoBtnClick(sender, true);
    else
        SelectZorlaFuncionButton(sender, true);
}

void TSelectEditorFrm::Select_TxRx_RdoBtnClick(TCheckBox* sender, bool clicked)
{
    if (m_autoSelectBusy || !sender || !(clicked || sender->hasFocus()) || sender->isHidden())
        return;
    const int tag = sender->property("Tag").toInt();
    if (tag == 100)
        Setlect_RxTx_chkbox(true);
    else if (tag == 200)
        Setlect_RxTx_chkbox(false);
}
