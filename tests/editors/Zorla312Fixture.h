#pragma once
// A Zorla312 editor on the transmitter side with recorded prompts and fresh shared values.
#include "editors/zorla308_312/Z312CommFunit.h"
#include "editors/zorla308_312/Zorla312Unit1.h"
#include "tests/editors/EditorFixture.h"

class Zorla312Fixture : public EditorFixture<TZorla312Frm, TEeprom24lc04> {
protected:
    Zorla312Fixture() : EditorFixture(&ResetZ312CommFunit, Zorla312TxRom, Zorla312RxRom) {}
};
