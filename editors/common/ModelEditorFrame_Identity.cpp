// Identity controls: the EEPROM-ID edits, type kind and mode, the group ID and ID with their
// steppers and parity rule, the memo; the event filter that turns keys, focus changes and picture
// clicks into the handlers.
#include "editors/common/ModelEditorFrame.h"

#include "device/text/AnsiCodec.h"
#include "device/text/BinTabUnit1.h"
#include "device/windows/CommFunitMsg.h"
#include "device/text/CommOptionUnit.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

namespace {

int VirtualKey(const QKeyEvent* k)
{
    const bool keypad = k->modifiers() & Qt::KeypadModifier;
    switch (k->key()) {
    case Qt::Key_Up: return TModelEditorFrm::VK_UP;
    case Qt::Key_Down: return TModelEditorFrm::VK_DOWN;
    case Qt::Key_Plus: return keypad ? TModelEditorFrm::VK_ADD : 0;
    case Qt::Key_Minus: return keypad ? TModelEditorFrm::VK_SUBTRACT : 0;
    default: return 0;
    }
}


} // namespace

// ---- EEPROM-ID edits

void TModelEditorFrm::SetEEID_MEdit(quint16 aEEid)
{
    EE_MEdit1->setText(Format(QStringLiteral("%2.2x"), {aEEid >> 8}));
    EE_MEdit2->setText(Format(QStringLiteral("%2.2x"), {aEEid & 0xFF}));
}

quint16 TModelEditorFrm::GetEEID_MEdit() const
{
    const QString t = EE_MEdit1->text() + EE_MEdit2->text();
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    if (!ok || t.isEmpty() || v > 0xFFFF || !std::all_of(t.begin(), t.end(), IsAsciiHexDigit))
        throw ErrorMessage(Format(QStringLiteral("'$%s' is not a valid integer value"), {t}));
    return quint16(v);
}

// ---- Group ID and ID

int TModelEditorFrm::TypeKind() const
{
    const int k = TypeKind_Combo->currentIndex();
    return k < 0 || k > 2 ? 0 : k;
}

int TModelEditorFrm::Mode() const
{
    const int m = Mode_RGp->ItemIndex();
    return m == 1 ? 1 : 0;
}

void TModelEditorFrm::GID_Combo1Change()
{
    if (TypeKind() != 2 && GID_Combo1->text() == QLatin1String("FE"))
        GID_Combo1->setText(QStringLiteral("00"));
}

void TModelEditorFrm::GID_Combo1KeyUp()
{
    if (TypeKind() != 2 && GID_Combo1->text() == QLatin1String("FE")) {
        GID_Combo1->clear();
        GID_Combo1->setFocus();
    }
}

void TModelEditorFrm::GID_Combo1KeyDown(int key)
{
    GID_Combo1Change();
    int v = HexTextToInt(GID_Combo1->text());
    if (key == VK_UP || key == VK_SUBTRACT) {
        if (v != 0)
            --v;
    } else if (key == VK_DOWN || key == VK_ADD) {
        if (v != 0xFF)
            ++v;
    } else {
        return;
    }
    GID_Combo1->setText(Format(QStringLiteral("%2.2x"), {v & 0xFF}));
}

void TModelEditorFrm::ID_Combo1KeyDown(int key)
{
    const QStringList& list = IsOddHexText(GID_Combo1->text()) ? OddParityList() : EvenParityList();
    if (list.isEmpty())
        return;
    const int i = int(list.indexOf(Trim(ID_Combo1->text())));
    if (key == VK_UP || key == VK_SUBTRACT)
        ID_Combo1->setText(list[i <= 0 ? 0 : i - 1]);
    else if (key == VK_DOWN || key == VK_ADD)
        ID_Combo1->setText(list[i < 0 || i + 1 >= list.size() ? 0 : i + 1]);
}

void TModelEditorFrm::CheckParity()
{
    // The ID's number of "1" digits is odd exactly when the group ID's set bits are.
    const bool oddGid = IsOddHexText(GID_Combo1->text());
    if (IsOddBinText(ID_Combo1->text()) == oddGid)
        return;
    AppMessageBox(oddGid ? MsgText[20] : MsgText[21], windowTitle());
    ID_Combo1->setFocus();
}

void TModelEditorFrm::GID_Combo1Exit()
{
    if (!IsTxFlag())
        return;
    if (TypeKind() != 2 && GID_Combo1->text() == QLatin1String("FE")) {
        GID_Combo1->setText(QStringLiteral("00"));
        GID_Combo1->setFocus();
        return;
    }
    if (TypeKind() != 2)
        CheckParity();
}

void TModelEditorFrm::ID_Combo1Exit()
{
    if (!ID_Combo1->isEnabled() || !IsTxFlag() || TypeKind() == 2)
        return;
    CheckParity();
}

bool TModelEditorFrm::eventFilter(QObject* o, QEvent* e)
{
    if (o == Transmitter_Img && e->type() == QEvent::MouseButtonRelease) {
        Transmitter_ImgClick();
        return true;
    }
    if (o == Receiver_Img && e->type() == QEvent::MouseButtonRelease) {
        Receiver_ImgClick();
        return true;
    }
    if (o == GID_Combo1 || o == ID_Combo1) {
        if (e->type() == QEvent::FocusOut) {
            // Leaving the edit for another control of this window is an exit; the window losing
            // the focus (a message box, a drop-down list, another program) is not, or the box of a
            // failed check would run the check again.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return QDialog::eventFilter(o, e);
            // The exit handlers move the focus; run them after the focus change has settled.
            if (o == GID_Combo1)
                QMetaObject::invokeMethod(this, [this] { GID_Combo1Exit(); }, Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(this, [this] { ID_Combo1Exit(); }, Qt::QueuedConnection);
        } else if (e->type() == QEvent::KeyPress) {
            // The group ID's key-down handler sees every key (Enter included); the steppers take
            // their keys.
            const int vk = VirtualKey(static_cast<QKeyEvent*>(e));
            if (o == GID_Combo1)
                GID_Combo1KeyDown(vk);
            else if (vk)
                ID_Combo1KeyDown(vk);
            if (vk)
                return true;
        } else if (e->type() == QEvent::KeyRelease && o == GID_Combo1) {
            GID_Combo1KeyUp();
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- Memo

void TModelEditorFrm::Customer_MemoChange()
{
    const QString t = Customer_Memo->text();
    int bytes = 0;
    int keep = 0;
    for (const QChar c : t) {
        const int n = int(AnsiCodec::byteCount(QString(c)));
        if (bytes + n > 16)
            break;
        bytes += n;
        ++keep;
    }
    if (keep == t.size())
        return;
    const int caret = qMin(Customer_Memo->cursorPosition(), 16);
    const QSignalBlocker b(Customer_Memo);
    Customer_Memo->setText(t.left(keep));
    Customer_Memo->setCursorPosition(qMin(caret, keep));
}

void TModelEditorFrm::ResetMemoBtnClick()
{
    Customer_Memo->clear();
    if (MemoResetFillsSerial() && Trim(GID_Combo1->text()) == QLatin1String("42"))
        Customer_Memo->setText(Trim(SN_MEdit1->text()) + (IsTxFlag() ? QStringLiteral("T01") : QStringLiteral("R01")));
}
