#pragma once
// The Kovra 304 editor window: the frame's controls for a transmitter only, in mode 1 only, with one
// band (433 MHz) and one type kind shown but not offered, the rechargeable option and one custom
// mode-1 shutdown time. Its messages name the market ("Kovrania2"); reads report their failures by
// exception to the application's error box.
#include "editors/common/ModelEditorFrame.h"
#include "editors/common/ShutTimeNames.h"
#include "editors/common/TxOptionAreas.h"

// Of the shared option areas the Kovra 304 has the rechargeable box only; the other members stay
// null.
// The custom mode-1 time is the frame's, under the Kovra's names (TShutTimeNames).
class TZKovra304Frm : public TModelEditorFrm, public TTxOptionAreas, public TShutTimeNames {
    Q_OBJECT
public:
    explicit TZKovra304Frm(QWidget* parent = nullptr);

    // Panels, EEPROM ID and shutdown list of a kind (above 2 counts as 0); the list offers "Normal" only.
    void TypeKind_Change(int idx) override;
    // The kind of the last TypeKind_Change: an EN13849 or FHSS board shows its kind's list while
    // the one-item type list has no selection.
    int Mode1ListKind() const override { return m_listKind; }
    // EN13849 and FHSS boards: the type list offers "Normal" only.
    QString UnshownKind() const override;
    void Mode1_rechargeable_chkClick();

    // Model hooks.
    QString OpenFailedText() const override { return SpecialEditionOpenFailedText(); }
    bool MemoResetFillsSerial() const override { return false; }
    quint8 TypeKindListId() const override { return 6; }
    // A board of another model and a stopped read are reported by exception (the application's
    // error box); success in a plain box, only while the window is showing.
    void ReportReadError(TReadError kind, const QString& title, const QString& text) override;
    void ReportReadSuccess(bool tx) override;

protected:
    void FormCreateModel() override;

private:
    int m_listKind = 0;
};
