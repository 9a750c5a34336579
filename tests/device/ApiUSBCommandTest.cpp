// Programmer commands against the simulated programmer, byte for byte on the wire.
#include "device/ApiUSB.h"
#include "sim/SimProgrammer.h"

#include <gtest/gtest.h>

using namespace sim;

TEST(ApiUSBCommand, Read24SendsRequestAndTakesByte7)
{
    auto s = installSimulator(Board::tx24(0x0808));
    std::uint8_t v = 0;
    ASSERT_TRUE(Read24(9, v));
    EXPECT_EQ(v, 0x08);
    ASSERT_EQ(s->requests().size(), 1u);
    EXPECT_EQ(s->requests()[0], (HidReport{0, 'R', '2', '4', 0, 9, 0, 0, 0}));
    EXPECT_EQ(ReadEEID24(), 0x0808);
}
