#pragma once
// A Zorla308 editor on the transmitter side with recorded prompts and fresh shared values.
#include "editors/zorla308_312/Z308CommFunit.h"
#include "editors/zorla308_312/Zorla308Unit1.h"
#include "tests/editors/EditorFixture.h"

class Zorla308Fixture : public EditorFixture<TZorla308Frm, TEeprom93lc46> {
protected:
    Zorla308Fixture() : EditorFixture(&ResetZ308CommFunit, Zorla308TxRom, Zorla308RxRom) {}
};
