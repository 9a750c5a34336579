#pragma once
// The frame's custom mode-1 time under the names of the models with one custom time (no "M1"):
// MyShutTime, the spin edits Hour_Edt, Minute_Edt, Second_Edt and their methods and handlers.
#include "editors/common/ModelEditorFrame.h"

#include <QSpinBox>

struct TShutTimeNames {
    explicit TShutTimeNames(TModelEditorFrm* form)
        : MyShutTime(form->MyShutTime_M1), Hour_Edt(form->Hour_M1_Edt), Minute_Edt(form->Minute_M1_Edt),
          Second_Edt(form->Second_M1_Edt), m_form(form)
    {
        Hour_Edt->setObjectName(QStringLiteral("Hour_Edt"));
        Minute_Edt->setObjectName(QStringLiteral("Minute_Edt"));
        Second_Edt->setObjectName(QStringLiteral("Second_Edt"));
    }

    TShutdownTimes& MyShutTime;
    QSpinBox* Hour_Edt;
    QSpinBox* Minute_Edt;
    QSpinBox* Second_Edt;

    void Check_MyShutTime() { m_form->Check_MyShutTime_M1(); }
    void Set_MyShutTime_Default() { m_form->Set_MyShutTime_M1_Default(); }
    void DrawMyShutTimeFrame(bool IsAdvancedShutTime) { m_form->DrawMyShutTime_M1_Frame(IsAdvancedShutTime); }
    void Hour_EdtChange() { m_form->Hour_M1_EdtChange(); }
    void Minute_EdtChange() { m_form->Minute_M1_EdtChange(); }
    void Second_EdtChange() { m_form->Second_M1_EdtChange(); }

private:
    TModelEditorFrm* m_form;
};
