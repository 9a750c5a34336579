#pragma once
// A Zorla304 editor on the transmitter side with recorded prompts and fresh shared values.
#include "editors/zorla304_307/Z304CommFunit.h"
#include "editors/zorla304_307/Zorla304Unit1.h"
#include "tests/editors/EditorFixture.h"

class Zorla304Fixture : public EditorFixture<TZorla304Frm, TEeprom93lc46> {
protected:
    Zorla304Fixture() : EditorFixture(&ResetZ304CommFunit, Zorla304TxRom, Zorla304RxRom) {}
};
