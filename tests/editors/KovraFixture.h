#pragma once
// A Kovra 304 editor as the main window opens it, with recorded prompts and fresh shared values.
#include "editors/vanto_kovra_1700/ZKovra304CommFunit.h"
#include "editors/vanto_kovra_1700/ZKovra304Unit1.h"
#include "tests/editors/EditorFixture.h"

#include <functional>

class KovraFixture : public EditorFixtureBase<TZKovra304Frm>, public ParamFileFolder {
protected:
    KovraFixture() : EditorFixtureBase(&ResetZKovra304CommFunit) {}

    // The default image changed by `edit`, unpacked into the form.
    void LoadTx(const std::function<void(TEeprom24lc04&)>& edit)
    {
        Set_ZKovra304TxRom_Default(form.get());
        edit(ZKovra304TxRom);
        ZKovra304TxRom_To_Frm(form.get());
    }
    TEeprom24lc04 PackedTx()
    {
        ZKovra304Frm_To_TxRom(form.get());
        return ZKovra304TxRom;
    }
};
