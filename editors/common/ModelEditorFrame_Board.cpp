// The frame's side of the board read and write sequences.
#include "editors/common/ModelEditorFrame.h"

#include "device/tables/RF_dBm_Lib1.h"
#include "editors/common/BoardRead.h"
#include "editors/common/BoardWrite.h"
#include "editors/common/TxMemoryMap.h"

#include <QComboBox>
#include <QPushButton>

// ---- Board session

void TModelEditorFrm::SetSideDefaults(bool tx) { m_codec.setDefaults(tx); }

// Uses the model's transmitter write-list routine when UseModelRoutines was given one, else the
// board session's default.
bool TModelEditorFrm::TxWriteList(TEp24DataList& list)
{
    return m_codec.txWriteList ? m_codec.txWriteList(list) : IBoardSession::TxWriteList(list);
}

bool TModelEditorFrm::Rx93WriteList(TEp93DataList& list)
{
    return m_codec.rx93WriteList ? m_codec.rx93WriteList(list) : IBoardSession::Rx93WriteList(list);
}

bool TModelEditorFrm::Rx24WriteList(TEp24DataList& list)
{
    return m_codec.rx24WriteList ? m_codec.rx24WriteList(list) : IBoardSession::Rx24WriteList(list);
}

bool TModelEditorFrm::CustomMode1TimeChosen() const
{
    // Compares with the custom index of Mode1ListKind rather than TypeKind, so a model that fills
    // the list for another kind is checked against that kind's list.
    return Mode1_Shutdown_Cbx->currentIndex() == TTXMode1_ShutdownTimes::GetCustomIndex(Mode1ListKind());
}

std::shared_ptr<void> TModelEditorFrm::BeginOperation(TBoardOperation op)
{
    // A read takes the Read button and every other operation the Send button. The returned pointer
    // keeps the frame alive, and the frame's destructor undoes the locking when the last holder
    // lets it go.
    auto frame = std::make_shared<DeviceOperation>(this, op == TBoardOperation::Read ? ReadDataBtn : SendDataBtn);
    if (!frame->Started())
        return nullptr;
    return frame;
}

int TModelEditorFrm::FormBandCode() const
{
    // While the band box reports HoldsBoardValue, the image's band byte is returned as it stands.
    // Otherwise the RF table maps the model code and list index to the band code.
    if (Band_Combo->HoldsBoardValue())
        return (*m_codec.txImage)[TxMap::Band];
    return TZorlaFreqRec::_Get_Band_Value(ModelCode(), Band_Combo->currentIndex());
}
QString TModelEditorFrm::FormSerialText() const { return SN_MEdit1->text(); }

// ---- Board sequences

bool TModelEditorFrm::ReadDataBtnClick() { return BoardReadDataBtnClick(*this); }
// The settings check runs first and shows its box; when it fails, the write sequence never starts.
bool TModelEditorFrm::SendDataBtnClick() { return SettingsShown() && BoardSendDataBtnClick(*this); }
bool TModelEditorFrm::ReadTxRom() { return BoardReadTxRom(*this); }
bool TModelEditorFrm::ReadRxRom() { return BoardReadRxRom(*this); }
bool TModelEditorFrm::WriteTxRom() { return BoardWriteTxRom(*this); }
bool TModelEditorFrm::WriteRxRom() { return BoardWriteRxRom(*this); }
