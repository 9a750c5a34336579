// The frame's side of the board read and write sequences.
#include "editors/common/ModelEditorFrame.h"

#include "editors/common/BoardRead.h"
#include "editors/common/BoardWrite.h"

#include <QComboBox>
#include <QPushButton>

// ---- Board session

void TModelEditorFrm::SetSideDefaults(bool tx) { m_codec.setDefaults(tx); }

bool TModelEditorFrm::CustomMode1TimeChosen() const
{
    return Mode1_Shutdown_Cbx->currentIndex() == TTXMode1_ShutdownTimes::GetCustomIndex(Mode1ListKind());
}

std::shared_ptr<void> TModelEditorFrm::BeginOperation(TBoardOperation op)
{
    auto frame = std::make_shared<DeviceOperation>(this, op == TBoardOperation::Read ? ReadDataBtn : SendDataBtn);
    if (!frame->Started())
        return nullptr;
    return frame;
}

int TModelEditorFrm::FormBandIndex() const { return Band_Combo->currentIndex(); }
QString TModelEditorFrm::FormSerialText() const { return SN_MEdit1->text(); }

// ---- Board sequences

bool TModelEditorFrm::ReadDataBtnClick() { return BoardReadDataBtnClick(*this); }
bool TModelEditorFrm::SendDataBtnClick() { return SettingsShown() && BoardSendDataBtnClick(*this); }
bool TModelEditorFrm::ReadTxRom() { return BoardReadTxRom(*this); }
bool TModelEditorFrm::ReadRxRom() { return BoardReadRxRom(*this); }
bool TModelEditorFrm::WriteTxRom() { return BoardWriteTxRom(*this); }
bool TModelEditorFrm::WriteRxRom() { return BoardWriteRxRom(*this); }
