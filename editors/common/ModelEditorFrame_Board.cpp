// The frame's side of the board read and write sequences.
#include "editors/common/ModelEditorFrame.h"

#include "editors/common/BoardRead.h"
#include "editors/common/BoardWrite.h"

#include <QPushButton>

// ---- Board sequences

TBoardModel TModelEditorFrm::BoardModel()
{
    TBoardModel m;
    m.profile = BoardProfile();
    m.txImage = m_codec.txImage;
    m.rx93Image = m_codec.rx93Image;
    m.rx24Image = m_codec.rx24Image;
    m.setDefaults = m_codec.setDefaults;
    m.unpack = [this](bool tx) { UnpackSide(tx); };
    m.pack = [this](bool tx) { PackSide(tx); };
    m.beginOperation = [this](TBoardOperation op) -> std::shared_ptr<void> {
        auto frame = std::make_shared<DeviceOperation>(this, op == TBoardOperation::Read ? ReadDataBtn : SendDataBtn);
        if (!frame->Started())
            return nullptr;
        return frame;
    };
    m.isTx = [this] { return IsTxFlag(); };
    m.isShowing = [this] { return isVisible(); };
    m.typeKind = [this] { return TypeKind(); };
    m.mode = [this] { return Mode(); };
    m.formEEID = [this] { return GetEEID_MEdit(); };
    m.bandIndex = [this] { return Band_Combo->currentIndex(); };
    m.serialText = [this] { return SN_MEdit1->text(); };
    return m;
}

TFirmwareGate TModelEditorFrm::CustomMode1TimeGate()
{
    return {QStringLiteral("[Advanced Mode1 Shutdown Time] Function"), 0x0424, [this](int kind, int mode) {
                return mode == 1 && Mode1_Shutdown_Cbx->currentIndex() == TTXMode1_ShutdownTimes::GetCustomIndex(kind);
            }};
}

bool TModelEditorFrm::ReadDataBtnClick() { return BoardReadDataBtnClick(BoardModel()); }
bool TModelEditorFrm::SendDataBtnClick() { return SettingsShown() && BoardSendDataBtnClick(BoardModel()); }
bool TModelEditorFrm::ReadTxRom() { return BoardReadTxRom(BoardModel()); }
bool TModelEditorFrm::ReadRxRom() { return BoardReadRxRom(BoardModel()); }
bool TModelEditorFrm::WriteTxRom() { return BoardWriteTxRom(BoardModel()); }
bool TModelEditorFrm::WriteRxRom() { return BoardWriteRxRom(BoardModel()); }
