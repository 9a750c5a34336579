#pragma once
// A Vanto editor on the transmitter side with recorded prompts and fresh shared values.
#include "editors/vanto_kovra_1700/ZorlaVantoCommFunit.h"
#include "editors/vanto_kovra_1700/ZorlaVantoUnit1.h"
#include "tests/editors/EditorFixture.h"

class VantoFixture : public EditorFixture<TZorlaVantoFrm, TEeprom93lc46> {
protected:
    VantoFixture() : EditorFixture(&ResetZorlaVantoCommFunit, ZorlaVantoTxRom, ZorlaVantoRxRom) {}
};
