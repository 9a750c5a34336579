// The HID link on the simulated backend: search, identity, unplug and reconnect.
#include "device/link/ApiUSB.h"
#include "device/link/HidBackend.h"
#include "device/link/HidapiBackend.h"
#include "device/link/myusbhid.h"
#include "sim/SimProgrammer.h"

#include <gtest/gtest.h>

using namespace sim;

TEST(HidLink, FindsTheProgrammerAndKeepsItsIdentity)
{
    // The programmer is installed but not connected: it is not attached until ConnectProgrammer
    // runs.
    auto s = installSimulator(Board::tx24(), SimSetup{false, false, 10});
    s->setIdentity(0x0305, "Maker", "Programmer", "");
    EXPECT_FALSE(IsProgrammerAttached());
    ASSERT_TRUE(ConnectProgrammer());
    EXPECT_TRUE(IsProgrammerAttached());
    EXPECT_EQ(GetHidVersion(), 0x0305);
    // The version 0x0305 becomes its high and low bytes in decimal, "3.5".
    EXPECT_EQ(GetVersionText(), "3.5");
    EXPECT_EQ(HidManufacturer, "Maker");
    EXPECT_EQ(HidProduct, "Programmer");
    // A missing serial string does not stop the programmer from being found.
    EXPECT_EQ(GetSerialText(), "");  // no serial string: still found
    EXPECT_EQ(GetDevicePath(), "sim:programmer");
}

TEST(HidLink, SkipsOtherDevicesAndInterfacesThatCannotBeOpened)
{
    auto s = installSimulator(Board::tx24(), SimSetup{false, false, 10});
    // Neither an interface with other IDs nor a programmer interface that cannot be opened stops
    // the search from reaching the openable one.
    s->addForeignInterface(0x046D, 0xC52B);
    s->addUnopenableProgrammerInterface();
    ASSERT_TRUE(FindHidDevice(UsbVID, UsbPID));
    EXPECT_EQ(GetDevicePath(), "sim:programmer");
    EXPECT_EQ(QueryStatus(), 0x01);

    // The only programmer interface cannot be opened (held by another program): not found.
    s->addFault(Fault::cannotOpen());
    EXPECT_FALSE(FindHidDevice(UsbVID, UsbPID));
    EXPECT_FALSE(IsProgrammerAttached());
    // After a failed search the version and device path are cleared.
    EXPECT_EQ(GetHidVersion(), 0);
    EXPECT_TRUE(GetDevicePath().isEmpty());
    // A later ConnectProgrammer still finds the programmer after the failed search.
    EXPECT_TRUE(ConnectProgrammer());
}

TEST(HidLink, NoInterfaceAtAll)
{
    auto s = installSimulator(Board::tx24(), SimSetup{false, false, 10});
    // With nothing plugged in, connecting fails, the report calls return false, and QueryStatus
    // returns 0xFF.
    s->unplug();
    EXPECT_FALSE(ConnectProgrammer());
    std::uint8_t buf[9] = {};
    EXPECT_FALSE(WriteReport(buf, 8, 100));
    EXPECT_FALSE(ReadReport(buf, 8, 100));
    EXPECT_EQ(QueryStatus(), 0xFF);
}

TEST(HidLink, UnplugThenReconnectFindsTheProgrammerAgain)
{
    auto s = installSimulator(Board::tx24(0x0808));
    std::uint8_t v = 0;
    s->unplug();
    EXPECT_FALSE(IsProgrammerAttached());
    // The read fails while the programmer is unplugged.
    EXPECT_FALSE(Read24(9, v));
    EXPECT_FALSE(ConnectProgrammer());
    s->plugIn();
    // Plugging back in is not enough: the handle stays dead until ConnectProgrammer searches
    // again.
    EXPECT_FALSE(IsProgrammerAttached());  // the old handle stays dead
    ASSERT_TRUE(ConnectProgrammer());
    EXPECT_TRUE(Read24(9, v));
    EXPECT_EQ(v, 0x08);

    // Unplugged in the middle of a command.
    s->addFault(Fault::unplugged("R24"));
    // The device drops out in the middle of the command. The read fails, the link marks itself
    // unattached, and the simulator shows the device unplugged.
    EXPECT_FALSE(Read24(13, v));
    EXPECT_FALSE(IsProgrammerAttached());
    EXPECT_FALSE(s->pluggedIn());
}

TEST(HidLink, BoardRemovedMidTransfer)
{
    auto s = installSimulator(Board::tx24(0x0808));
    std::uint8_t v = 0;
    s->addFault(Fault::boardRemoved("R24").at(13));
    // The board is pulled during a read, so ReadEEID24 returns 0xFFFE while the programmer itself
    // stays attached.
    EXPECT_EQ(ReadEEID24(), 0xFFFE);
    EXPECT_FALSE(s->hasBoard());
    EXPECT_EQ(QueryStatus(), 0x00);
    EXPECT_TRUE(IsProgrammerAttached());
    s->insertBoard(Board::rx93());
    // A different board makes QueryStatus report a different value, and a 24-series read on it
    // fails.
    EXPECT_EQ(QueryStatus(), 0x13);
    EXPECT_FALSE(Read24(9, v));
}

TEST(HidLink, ReportsMoveNineBytes)
{
    auto s = installSimulator(Board::tx24());
    std::uint8_t out[9] = {0, 'R', '2', '4', 0, 9, 0, 0, 0};
    // A length of 9 is refused; the payload starts at index 1 and is 8 bytes long.
    EXPECT_FALSE(WriteReport(out, 9, 100));  // the payload length is 8
    ASSERT_TRUE(WriteReport(out, 8, 100));
    std::uint8_t in[9] = {};
    ASSERT_TRUE(ReadReport(in, 8, 100));
    // The reply echoes the command letter and the address byte.
    EXPECT_EQ(in[1], 'R');
    EXPECT_EQ(in[6], 9);
    const qint64 t = s->now();
    EXPECT_FALSE(ReadReport(in, 8, 70));  // nothing more: a time-out
    // The time-out moves the simulator clock forward by exactly the 70 ms asked for.
    EXPECT_EQ(s->now() - t, 70);
}

TEST(HidLink, SimulatorScenarioWithoutInstalledSimulatorFindsNothing)
{
    // The scenario name can be read from the environment, but with no backend installed the search
    // finds nothing. The variable is removed afterwards so other tests do not see it.
    qputenv("ZORLA_SIMULATOR", "308tx");
    SetHidBackend(nullptr);
    EXPECT_EQ(SimulatorScenarioFromEnvironment(), "308tx");
    EXPECT_FALSE(FindHidDevice(UsbVID, UsbPID));
    qunsetenv("ZORLA_SIMULATOR");
}

TEST(HidLink, HidapiEnumerationFiltersByIds)
{
    // This uses the real hidapi backend. The loop checks only the interfaces that are actually
    // present, so with no device attached it makes no checks.
    HidapiBackend b;
    for (const HidInterfaceInfo& i : b.enumerate(UsbVID, UsbPID)) {
        EXPECT_EQ(i.vendorId, UsbVID);
        EXPECT_EQ(i.productId, UsbPID);
    }
    HidInterfaceInfo missing;
    missing.path = "/dev/zorla-no-such-hidraw";
    // Opening a path that does not exist returns null.
    EXPECT_EQ(b.open(missing), nullptr);
}
