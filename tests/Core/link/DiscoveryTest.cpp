/*
 * Exercises finding controllers by broadcast and changing their network settings, with a simulator
 * answering in place of devices. The fixture runs an identify before each test and keeps a copy of
 * the records, whose index is what the set-up calls use to name a controller. The tests then check
 * the settings that reached the simulated controllers, the pauses taken and the requests sent. A
 * last test feeds the reply decoder directly, without a network.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Core/link/DiscoveryPacket.h"
#include "EthernetFixture.h"
#include "Platform/Network.h"
#include "Simulator.h"
#include "stratova/network.h"
#include "support/Outcome.h"
#include "support/RecordedSleeps.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;
using Simulator::LoopbackAddress;

/// Three controllers on the simulated network, of which the one at 127.0.0.4 is some other device.
struct Discovery : testing::Test {
    Simulator::Simulator simulator{
        {{"Alpha", LoopbackAddress(2)}, {"Beta", LoopbackAddress(3)}, {"Gadget", LoopbackAddress(4)}}};
    std::vector<IdentifyRecord> records;

    void SetUp() override {
        simulator.With(1, [](auto& model) {
            model.network.dhcp = true;
            model.network.subnetMask = 0xFFFF0000;
            model.firmwareVersion = 0x54321;
        });
        // One below the 0x100 that a listed controller reports, so the third device answers but is
        // left out of the records.
        simulator.With(2, [](auto& model) { model.hardwareVersion = 0x0FF; });
        Identify();
    }

    void Identify() {
        IdentifyRecord* array = nullptr;
        uint32_t count = 0;
        ASSERT_EQ(Call(dllIdentifyNetwork, &array, &count), kSuccess);
        // The records are copied out because the array belongs to the library and is given back on
        // the next line.
        records.assign(array, array + count);
        EXPECT_EQ(dllFreeIdentifyNetworkAllocation(array, 0, nullptr), ErrorCode::NoError);
    }

    // The name has to be among the records of the latest identify, as the result of the search is
    // used unchecked. The index is the library's number for the controller, not its position in
    // records.
    uint32_t IndexOf(std::string_view name) const {
        return std::ranges::find_if(records, [&](const IdentifyRecord& record) { return record.name == name; })->index;
    }

    // Returns a copy, so settings read earlier keep their values when the controller is changed
    // later.
    Simulator::NetworkSettings Settings(size_t controller) {
        return simulator.With(controller, [](auto& model) { return model.network; });
    }

    // Counts the discovery requests whose operation number satisfies the given test.
    template <class Look>
    size_t Sent(Look&& look) {
        const std::vector<uint16_t> operations = simulator.DiscoveryArrivals();
        return static_cast<size_t>(std::ranges::count_if(operations, look));
    }
};

TEST_F(Discovery, ListsEachControllerOnceNewestFirst) {
    ASSERT_EQ(records.size(), 2U);
    // Both answered on both ports; the first to answer has index 0 and comes last.
    EXPECT_EQ(records[0].index, 1U);
    EXPECT_EQ(records[1].index, 0U);
    // Either controller may answer first, so Beta's place is worked out from its index: the list
    // runs downwards, which puts index 1 at position 0.
    const IdentifyRecord& beta = records[IndexOf("Beta") == 1 ? 0 : 1];
    EXPECT_STREQ(beta.ipAddress, "127.0.0.3");
    EXPECT_STREQ(beta.subnetMask, "255.255.0.0");
    EXPECT_STREQ(beta.gateway, "127.0.0.254");
    EXPECT_EQ(beta.macAddress, 0x000E7F000003U);
    EXPECT_EQ(beta.firmwareVersion, 0x54321U);
    EXPECT_EQ(beta.fpgaVersion, 0x20001U);
    EXPECT_EQ(beta.hardwareVersion, 0x100U);
    EXPECT_EQ(beta.driveType, 0x800DU);
    EXPECT_EQ(beta.dhcpEnabled, 1);
    EXPECT_EQ(Sent([](uint16_t operation) { return operation == 1; }), 6U);  // three on each port

    uint32_t count = 0;
    EXPECT_EQ(Call(dllGetNumEthernetDrives, &count), kSuccess);
    EXPECT_EQ(count, 2U);
    EXPECT_EQ(Call(dllCloseNetwork), kSuccess);
    // Closing the network also empties the list of drives.
    EXPECT_EQ(Call(dllGetTotalNumDrives, &count), kSuccess);
    EXPECT_EQ(count, 0U);
}

// The index from the identify stays valid while the address and name behind it change. Controller
// 1 should show the changes, and controller 0 is checked at the end to have kept its own settings.
TEST_F(Discovery, SetUpReachesOnlyTheIndexedController) {
    const RecordedSleeps sleeps;
    const uint32_t beta = IndexOf("Beta");
    ChangeIpResult result{};
    EXPECT_EQ(Call(dllChangeIP, beta, "127.0.0.9", "255.255.255.0", "127.0.0.1", &result), kSuccess);
    EXPECT_STREQ(result.oldIpAddress, "127.0.0.3");
    EXPECT_STREQ(result.oldSubnetMask, "255.255.0.0");
    EXPECT_STREQ(result.newIpAddress, "127.0.0.9");
    EXPECT_EQ(result.macAddress, 0x000E7F000003U);
    EXPECT_EQ(Settings(1).address, LoopbackAddress(9));
    EXPECT_EQ(Settings(1).subnetMask, 0xFFFFFF00U);
    EXPECT_EQ(Settings(1).gateway, LoopbackAddress(1));

    // The later requests find it at its new address, and a lost request is sent again.
    simulator.SetFaults(1, {.dropSetupRequests = 1});
    EXPECT_EQ(Call(dllSetDriveName, beta, "Bravo"), kSuccess);
    EXPECT_EQ(Call(dllToggleStart, beta), kSuccess);
    EXPECT_TRUE(Settings(1).blinking);
    EXPECT_EQ(Call(dllToggleStop, beta), kSuccess);
    EXPECT_FALSE(Settings(1).blinking);
    EXPECT_EQ(Call(dllSetDHCPEnable, beta, 0), kSuccess);
    EXPECT_EQ(Call(dllSetDNameLock, beta, "8letters"), kSuccess);
    // Starts at a value that is neither locked nor unlocked, so the 1 must have been written by
    // the call.
    uint32_t status = 9;
    EXPECT_EQ(Call(dllGetDNameLockStatus, beta, &status), kSuccess);
    EXPECT_EQ(status, 1U);
    // A locked name cannot be locked again, and a wrong password leaves the lock in place for the
    // right one to clear.
    EXPECT_EQ(Call(dllSetDNameLock, beta, "again"), Failure(ErrorCode::ControllerNameAlreadyLocked));
    EXPECT_EQ(Call(dllClearDNameLock, beta, "wrong"), Failure(ErrorCode::InvalidValue, "ControllerNamePassword"));
    EXPECT_EQ(Call(dllClearDNameLock, beta, "8letters"), kSuccess);

    const Simulator::NetworkSettings changed = Settings(1);
    EXPECT_EQ(changed.name, "Bravo");
    EXPECT_FALSE(changed.dhcp);
    EXPECT_FALSE(changed.nameLock);
    const Simulator::NetworkSettings alpha = Settings(0);
    EXPECT_EQ(alpha.name, "Alpha");
    EXPECT_EQ(alpha.address, LoopbackAddress(2));
    EXPECT_FALSE(alpha.blinking);
    const std::vector<int64_t> pauses = sleeps.Milliseconds();
    EXPECT_EQ(std::ranges::count(pauses, 1000), 2);  // after the change and after DHCP off
    EXPECT_EQ(std::ranges::count(pauses, 100), 1);   // after the lost request went out again

    // The name came with the identify: it is given as it was, without asking.
    NameDhcpRecord record{};
    EXPECT_EQ(Call(dllGetDHCPDriveName, beta, &record), kSuccess);
    EXPECT_STREQ(record.name, "Beta");
    EXPECT_EQ(Sent([](uint16_t operation) { return operation == 6; }), 0U);
}

// Limits are tested at their edges: with two controllers index 2 is the first invalid one, a name
// may have 31 characters but not 32, and a password 8 but not 9.
TEST_F(Discovery, RefusesWhatTheControllerCannotTake) {
    const RecordedSleeps sleeps;
    const uint32_t alpha = IndexOf("Alpha");
    ChangeIpResult result{};
    struct Case {
        Outcome outcome;
        Outcome expected;
    };
    // The calls run here, in order, while the table is being built; the loop below only compares.
    // In the second case the gateway is no address either, but the IP address is the one reported.
    const Case cases[] = {
        {Call(dllToggleStart, 2), Failure(ErrorCode::InvalidValue, "NodeIndex")},
        {Call(dllChangeIP, alpha, "0.0.0.0", "255.0.0.0", "x", &result), Failure(ErrorCode::InvalidValue, "IPAddress")},
        {Call(dllChangeIP, alpha, "127.0.0.7", "255.255.255.255", "", &result),
         Failure(ErrorCode::InvalidValue, "SubnetMask")},
        {Call(dllChangeIP, alpha, "no address", "255.0.0.0", "", &result),
         Failure(ErrorCode::InvalidValue, "IPAddress")},
        {Call(dllSetDriveName, alpha, std::string(32, 'n').c_str()),
         Failure(ErrorCode::ControllerNameTooLong, std::string(32, 'n'))},
        {Call(dllSetDNameLock, alpha, "9letters!"), Failure(ErrorCode::InvalidValue, "NameLockPassword")},
        {Call(dllSetDriveName, alpha, nullptr), Failure(ErrorCode::NullArgument)},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.outcome, test.expected);
    }
    EXPECT_EQ(Call(dllSetDriveName, alpha, std::string(31, 'n').c_str()), kSuccess);

    simulator.With(0, [](auto& model) { model.firmwareVersion = 299999; });
    // The controller now goes by its 31-letter name, so the records must be renewed before IndexOf
    // can find it.
    Identify();
    EXPECT_EQ(Call(dllToggleStart, IndexOf(std::string(31, 'n'))), Failure(ErrorCode::FirmwareLoaderRequired));
}

// Plants a well-formed reply in the socket before the identify. If old datagrams were not
// discarded first, it would be listed as a third controller.
TEST_F(Discovery, ForgetsWhatArrivedBeforeAnIdentify) {
    std::string stale(268, '\0');
    stale[0] = 2;
    // The hardware address starts at byte 28, so this second byte makes it 0x00AD00000000, the
    // value looked for below.
    stale[29] = static_cast<char>(0xAD);
    stale[245] = 1;  // a controller's hardware
    Platform::UdpSocket socket;
    ASSERT_EQ(socket.SendTo(stale, {Platform::kLoopback, 67}), 268);
    Identify();
    EXPECT_EQ(records.size(), 2U);
    for (const IdentifyRecord& record : records) {
        EXPECT_NE(record.macAddress, 0x00AD00000000U);
    }
}

// Bytes 12 to 15 hold the address with the highest byte first, so 10, 0, 0, 7 reads as 0x0A000007.
// The refused variants are one byte short, one byte long, and marked 1 instead of 2 in the first
// byte.
TEST(DiscoveryPacket, OnlyAWholeReplyCounts) {
    std::string reply(268, '\0');
    reply[0] = 2;
    reply[12] = 10;
    reply[15] = 7;
    EXPECT_EQ(UnpackDiscoveryReply(reply)->address, 0x0A000007U);
    for (const std::string& other : {reply.substr(0, 267), reply + '\0', std::string(1, '\1') + reply.substr(1)}) {
        EXPECT_FALSE(UnpackDiscoveryReply(other));
    }
}

}  // namespace
}  // namespace Vantorel::Stratova
