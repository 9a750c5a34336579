#pragma once
// A Zorla1700 editor as the main window prepares it, with recorded prompts and fresh shared values.
#include "editors/vanto_kovra_1700/Z1700CommFunit.h"
#include "editors/vanto_kovra_1700/Zorla1700Unit1.h"
#include "tests/editors/EditorFixture.h"

#include <functional>

class Zorla1700Fixture : public EditorFixtureBase<TZorla1700Frm>, public ParamFileFolder {
protected:
    Zorla1700Fixture() : EditorFixtureBase(&ResetZorla1700CommFunit) {}

    // The default image changed by `edit`, unpacked into the form; the unpack's answer.
    bool Load(const std::function<void(TEeprom24lc04&)>& edit)
    {
        Set_Zorla1700TxRom_Default(form.get());
        edit(Zorla1700TxRom);
        return Zorla1700TxRom_To_Frm(form.get());
    }
    TEeprom24lc04 Packed()
    {
        Zorla1700Frm_To_TxRom(form.get());
        return Zorla1700TxRom;
    }
};
