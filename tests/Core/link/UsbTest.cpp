#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "Core/link/CommandChannel.h"
#include "Core/state/SharedSpaceLock.h"
#include "DeviceSimulator.h"
#include "EthernetFixture.h"
#include "stratova/network.h"
#include "stratova/tasks.h"
#include "support/ChildProcess.h"
#include "support/Outcome.h"
#include "support/RecordedSleeps.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;
using Simulator::DeviceCall;
using Simulator::UsbDevice;
using Simulator::UsbFaults;

constexpr auto kEcho = static_cast<Command>(200);
constexpr uint32_t kSetupControl = 0x220020;
constexpr uint32_t kReadTimeoutControl = 0x220038;

/// A USB controller of this product and serial number, named as given; its Ethernet side is at 10.0.0.n.
UsbDevice Device(std::string_view product, std::string_view serial, std::string name, uint8_t n = 5) {
    UsbDevice device{"vid_0000&pid_" + std::string(product) + "#" + std::string(serial) + "#0",
                     {std::move(name), 0x0A000000U | n}};
    device.model.commands[static_cast<uint16_t>(kEcho)] = [](auto&, const Simulator::Call& call) {
        return Simulator::Result{{call.arguments[0] * 3 + 1}};
    };
    return device;
}

std::vector<uint32_t> Controls(const std::vector<DeviceCall>& calls) {
    std::vector<uint32_t> controls;
    for (const DeviceCall& call : calls) {
        if (call.operation > 2) {
            controls.push_back(call.operation);
        }
    }
    return controls;
}

/// The code and sequence number of each request that writes completed.
std::vector<std::pair<uint32_t, uint32_t>> Requests(const std::vector<DeviceCall>& calls) {
    std::vector<std::pair<uint32_t, uint32_t>> requests;
    for (const DeviceCall& call : calls) {
        if (call.request) {
            requests.push_back(*call.request);
        }
    }
    return requests;
}

uint32_t Echo(uint32_t controller, uint32_t value) {
    const SharedSpaceLock lock;
    SendCommand(ConnectedDrive(controller), {kEcho, {value}});
    return FetchResult(ConnectedDrive(controller))[0];
}

struct Usb : testing::Test {
    TemporarySettings settings;
    std::string devices = settings.PathOf("devices");

    void SetUp() override { ::setenv("STRATOVA_DEVICES", devices.c_str(), 1); }

    void WriteProfile(std::string_view name, std::string_view text) {
        settings.Write("appdata/Vantorel/Stratova/" + std::string(name), text);
    }
};

TEST_F(Usb, OpensDevicesOfEveryKindWithoutAProfileAndPassesOverForeignOnes) {
    Simulator::DeviceSimulator simulator(devices, {Device("8005", "K1", "Alpha"), Device("8008", "K2", "Beta"),
                                                   Device("8009", "K3", ""), Device("1234", "F", "Foreign")});
    const Opened opened = OpenNetwork();
    ASSERT_EQ(opened.outcome, kSuccess);
    ASSERT_EQ(opened.drives.size(), 3U);
    // The last device of the folder heads the list, so the nameless one is found first and becomes controller 0.
    const std::vector<std::pair<std::string, uint32_t>> expected = {{"Alpha", 2}, {"Beta", 1}, {"Controller_0", 0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(opened.drives[i].name, expected[i].first);
        EXPECT_EQ(opened.drives[i].controller, expected[i].second);
        EXPECT_EQ(opened.drives[i].linkType, 3U);
    }
    // The identify and the open each set up and flush the devices of the first kind, and only those.
    const std::vector<uint32_t> setup = {kSetupControl, 0x220024, 0x220028, 0x220030};
    std::vector<uint32_t> twice = setup;
    twice.insert(twice.end(), setup.begin(), setup.end());
    EXPECT_EQ(Controls(simulator.Calls(0)), twice);
    EXPECT_EQ(Controls(simulator.Calls(1)), std::vector<uint32_t>{});
    EXPECT_EQ(Controls(simulator.Calls(2)), std::vector<uint32_t>{});
    EXPECT_EQ(simulator.Calls(3).size(), 0U);

    for (const uint32_t controller : {0, 1, 2}) {
        EXPECT_EQ(Attempt([&] { EXPECT_EQ(Echo(controller, controller), controller * 3 + 1); }), kSuccess);
    }
    EXPECT_TRUE(simulator.With(2, [](auto& model) { return model.connected; }));
    uint32_t count = 0;
    EXPECT_EQ(Call(dllGetNumUsbDrives, &count), kSuccess);
    EXPECT_EQ(count, 3U);
    EXPECT_EQ(Call(dllCloseNetwork), kSuccess);
    EXPECT_EQ(Call(dllGetTotalNumDrives, &count), kSuccess);
    EXPECT_EQ(count, 0U);
}

TEST_F(Usb, ADeviceThatCannotBeOpenedFailsTheOpenAndTheCloseOnce) {
    {
        UsbDevice refusing = Device("8009", "K1", "Alpha");
        refusing.opens = false;
        Simulator::DeviceSimulator simulator(devices, {std::move(refusing)});
        EXPECT_EQ(OpenNetwork().outcome, Failure(ErrorCode::UsbSetupFailed, "Unknown"));
        // The device that the failed open left behind makes one close report it, once all is closed.
        EXPECT_EQ(Call(dllCloseNetwork), Failure(ErrorCode::UsbSetupFailed, "Unknown"));
        EXPECT_EQ(Call(dllCloseNetwork), kSuccess);
        EXPECT_EQ(OpenNetwork().outcome, Failure(ErrorCode::UsbSetupFailed, "Unknown"));
    }
    // The next open closes what is left without a word, and succeeds.
    Simulator::DeviceSimulator simulator(devices, {Device("8009", "K1", "Alpha")});
    const Opened opened = OpenNetwork();
    EXPECT_EQ(opened.outcome, kSuccess);
    EXPECT_EQ(opened.drives.size(), 1U);
}

TEST_F(Usb, RunsTheSameCommandOverEthernetAndUsbAndReadsRepliesTheSameWay) {
    Simulator::Simulator ethernet({{"Alpha", Simulator::LoopbackAddress(2)}}, false);
    ethernet.With(0, [](Simulator::ControllerModel& model) { model.commands = Device("8009", "", "").model.commands; });
    Simulator::DeviceSimulator usb(devices, {Device("8009", "SN7", "Uno")});
    WriteProfile("addressProfile.ipa",
                 "DNAME Uno COMMTYPE USB ADDRESS SN7\nDNAME Alpha COMMTYPE ETHERNET ADDRESS 127.0.0.2\n"
                 "DNAME Gone COMMTYPE USB ADDRESS SN9\n");  // whose device is not there, and is left out
    ASSERT_EQ(dllSetEthernetTimeout(50, nullptr), ErrorCode::NoError);
    const Opened opened = OpenNetwork();
    ASSERT_EQ(opened.outcome, kSuccess);
    ASSERT_EQ(opened.drives.size(), 2U);
    // The controllers on Ethernet come first, whatever the order of the profile.
    EXPECT_EQ(opened.drives[0].linkType, 2U);
    EXPECT_EQ(opened.drives[0].controller, 1U);
    EXPECT_EQ(opened.drives[1].linkType, 3U);
    EXPECT_STREQ(opened.drives[1].name, "Uno");
    EXPECT_EQ(opened.drives[1].controller, 0U);
    EXPECT_EQ(Echo(1, 4), 13U);
    EXPECT_EQ(Echo(0, 4), 13U);

    const RecordedSleeps sleeps;
    usb.SetFaults(0, {.busyReplies = 2, .busyMilliseconds = 6, .readPiece = 5});
    EXPECT_EQ(Echo(0, 5), 16U);
    EXPECT_EQ(sleeps.Milliseconds(), (std::vector<int64_t>{6, 6}));

    struct Case {
        UsbFaults faults;
        Outcome outcome;
    };
    const Case cases[] = {
        {{.replyCodes = {0x5555}}, Failure(ErrorCode::UsbOutOfOrder, "SN7")},
        {{.replyCodes = {0xAAAA}}, Failure(ErrorCode::UnexpectedReply, "SN7|0xaaaa|0xfffff3ed")},
        {{.replyCodes = {0xFFFFF3ED}}, Failure(ErrorCode::UnexpectedStatus, "SN7|0|3")},
        {{.readError = EPIPE}, Failure(ErrorCode::DeviceError, "SN7|32 (Broken pipe)")},
        // A read that does not wait for a long result times out like any other failure.
        {{.readError = ETIMEDOUT}, Failure(ErrorCode::DeviceError, "SN7|110 (Connection timed out)")},
    };
    for (const Case& test : cases) {
        usb.SetFaults(0, test.faults);
        EXPECT_EQ(Attempt([] { Echo(0, 1); }), test.outcome);
    }
    // A reply that never comes whole.
    usb.SetFaults(0, {.readPiece = 1});
    EXPECT_EQ(Attempt([] { Echo(0, 1); }), Failure(ErrorCode::ResponseTimeout, "SN7"));
    // Every request carries 0 where Ethernet numbers them.
    usb.SetFaults(0, {});
    usb.ForgetCalls();
    EXPECT_EQ(Echo(0, 2), 7U);
    EXPECT_EQ(Requests(usb.Calls(0)), (std::vector<std::pair<uint32_t, uint32_t>>{{0xC12, 0}, {0x452, 0}}));
}

TEST_F(Usb, QueriesAnsweredOutOfOrderFailAsCommandsDo) {
    Simulator::DeviceSimulator simulator(devices, {Device("8009", "SN7", "Uno")});
    ASSERT_EQ(OpenNetwork().outcome, kSuccess);
    Link& link = LinkOf(ConnectedDrive(0));
    const std::function<void()> queries[] = {[&] { SendIdentityQuery(link); }, [&] { SendLinkQuery(link, 6); }};
    for (const auto& query : queries) {
        simulator.SetFaults(0, {.replyCodes = {0x5555}});
        const SharedSpaceLock lock;
        EXPECT_EQ(Attempt(query), Failure(ErrorCode::UsbOutOfOrder, "SN7"));
    }
}

TEST_F(Usb, WithEthernetSwitchedOffOpensDoNotPileUpEthernetConnections) {
    settings.SetRegistry("[SOFTWARE\\Vantorel\\Stratova]\nUseEthernet=FALSE\n");
    Simulator::DeviceSimulator simulator(devices, {Device("8009", "SN7", "Uno")});
    WriteProfile("addressProfile.ipa",
                 "DNAME Alpha COMMTYPE ETHERNET ADDRESS 127.0.0.2\nDNAME Uno COMMTYPE USB ADDRESS SN7\n");
    ChildProcess client({NETWORK_CLIENT});
    EXPECT_EQ(client.Ask("open"), "0 1");
    const std::string held = client.Ask("descriptors");
    EXPECT_EQ(client.Ask("open"), "0 1");
    EXPECT_EQ(client.Ask("open"), "0 1");
    EXPECT_EQ(client.Ask("descriptors"), held);  // no socket of an earlier open is left behind
}

TEST_F(Usb, BlocksBigFetchesAndLongFetchesGoOverUsb) {
    UsbDevice device = Device("8005", "SN1", "Uno");
    device.model.commands[201] = [](auto&, const Simulator::Call&) {
        Simulator::Result result{{}, true};
        for (uint32_t word = 0; word < 60; ++word) {
            result.words.push_back(word + 100);
        }
        return result;
    };
    device.model.commands[202] = [](auto&, const Simulator::Call& call) {
        return Simulator::Result{{call.arguments[0] + 1}, false, call.arguments[1]};
    };
    device.model.commands[203] = [](auto&, const Simulator::Call& call) {
        return Simulator::Result{{static_cast<uint32_t>(call.block.size())}};
    };
    Simulator::DeviceSimulator simulator(devices, {std::move(device)});
    ASSERT_EQ(OpenNetwork().outcome, kSuccess);
    DriveRecord& drive = ConnectedDrive(0);
    const SharedSpaceLock lock;
    EXPECT_EQ(GetTransferSizes(0).blockSize, 240U);

    simulator.SetFaults(0, {.writePiece = 100});
    SendBlock(drive, {static_cast<Command>(203)}, std::string(500, 'b'), 600);
    EXPECT_EQ(FetchResult(drive)[0], 600U);
    EXPECT_EQ(simulator.With(0, [](auto& model) { return model.executed.back().block; }),
              std::string(500, 'b') + std::string(100, '\0'));

    SendCommand(drive, {static_cast<Command>(201)});
    const BigResultWords big = FetchBigResult(drive);
    EXPECT_EQ(big.count, 60U);
    EXPECT_EQ(big[59], 159U);

    // The long fetch raises the driver's read time-out while it waits, and sets it back on every exit.
    simulator.ForgetCalls();
    SendCommand(drive, {static_cast<Command>(202), {41, 1}});
    EXPECT_EQ(FetchLongResult(drive, 3)[0], 42U);
    std::vector<uint32_t> timeouts;
    for (const DeviceCall& call : simulator.Calls(0)) {
        if (call.operation == kReadTimeoutControl) {
            timeouts.push_back(call.operation);
        }
    }
    EXPECT_EQ(timeouts.size(), 2U);
    EXPECT_EQ(simulator.ReadTimeout(0), 20'000'000U);

    SendCommand(drive, {static_cast<Command>(202), {1, 2}});
    EXPECT_EQ(Attempt([&] { FetchLongResult(drive, 1); }), Failure(ErrorCode::ResponseTimeout, "SN1"));
    EXPECT_EQ(simulator.ReadTimeout(0), 20'000'000U);
    SendCommand(drive, {static_cast<Command>(202), {1, 0}});
    simulator.SetFaults(0, {.readError = EIO});
    EXPECT_EQ(Attempt([&] { FetchLongResult(drive, 2); }).code, ErrorCode::DeviceError);
    EXPECT_EQ(simulator.ReadTimeout(0), 20'000'000U);
}

/// Identifies the controllers on USB and gives their records.
std::pair<Outcome, std::vector<IdentifyRecord>> UsbIdentify() {
    IdentifyRecord* records = nullptr;
    uint32_t count = 0;
    const Outcome outcome = Call(dllUsbIdentifyNetwork, &records, &count);
    std::vector<IdentifyRecord> found(records, records + (records != nullptr ? count : 0));
    dllFreeIdentifyNetworkAllocation(records, 0, nullptr);
    return {outcome, found};
}

TEST_F(Usb, SetsUpAControllerBehindADeviceThatIsNone) {
    UsbDevice controller = Device("8009", "A", "Uno", 7);
    controller.amplifierSize = 10.75F;
    controller.model.network.dhcp = true;
    UsbDevice other = Device("8009", "B", "");
    other.model.hardwareVersion = 0;
    Simulator::DeviceSimulator simulator(devices, {std::move(controller), std::move(other)});
    const RecordedSleeps sleeps;
    EXPECT_EQ(Call(dllUsbToggleStart, 0), Failure(ErrorCode::IdentifyRequired));

    const auto [outcome, records] = UsbIdentify();
    ASSERT_EQ(outcome, kSuccess);
    ASSERT_EQ(records.size(), 1U);
    const IdentifyRecord& record = records[0];
    EXPECT_EQ(record.index, 1U);
    EXPECT_STREQ(record.usbDeviceId, "A");
    EXPECT_STREQ(record.name, "Uno");
    EXPECT_STREQ(record.ipAddress, "10.0.0.7");
    EXPECT_STREQ(record.subnetMask, "255.0.0.0");
    EXPECT_EQ(record.macAddress, 0x000E0A000007U);
    EXPECT_EQ(record.amplifierSize, 10U);
    EXPECT_EQ(record.firmwareVersion, 400000U);
    EXPECT_EQ(record.driveType, 0x800DU);
    EXPECT_EQ(record.dhcpEnabled, 1);
    uint32_t count = 0;
    EXPECT_EQ(Call(dllGetNumUsbDrives, &count), kSuccess);
    EXPECT_EQ(count, 1U);

    EXPECT_EQ(Call(dllSetUsbIPAddress, 1, "192.168.1.20", "255.255.255.0", "192.168.1.1"), kSuccess);
    EXPECT_EQ(Call(dllSetUsbDriveName, 1, std::string(31, 'n').c_str()), kSuccess);
    EXPECT_EQ(Call(dllSetUsbDHCPEnable, 1, 0), kSuccess);
    EXPECT_EQ(sleeps.Milliseconds(), (std::vector<int64_t>{1000, 1000}));
    UsbIpRecord addresses{};
    EXPECT_EQ(Call(dllGetUsbIPAddress, 1, &addresses), kSuccess);
    EXPECT_EQ(addresses.index, 1U);
    EXPECT_EQ(addresses.macAddress, 0x000E0A000007U);
    EXPECT_STREQ(addresses.ipAddress, "192.168.1.20");
    EXPECT_STREQ(addresses.subnetMask, "255.255.255.0");
    EXPECT_STREQ(addresses.gateway, "192.168.1.1");
    NameDhcpRecord name{};
    EXPECT_EQ(Call(dllGetUsbDHCPDriveName, 1, &name), kSuccess);
    EXPECT_EQ(name.name, std::string(31, 'n'));
    EXPECT_EQ(name.dhcpEnabled, 0);

    uint32_t status = 9;
    EXPECT_EQ(Call(dllSetUsbDNameLock, 1, "12345678"), kSuccess);
    EXPECT_EQ(Call(dllSetUsbDNameLock, 1, "other"), Failure(ErrorCode::ControllerNameAlreadyLocked));
    EXPECT_EQ(Call(dllGetUsbDNameLockStatus, 1, &status), kSuccess);
    EXPECT_EQ(status, 1U);
    EXPECT_EQ(Call(dllClearUsbDNameLock, 1, "1234567"), Failure(ErrorCode::InvalidValue, "ControllerNamePassword"));
    EXPECT_EQ(Call(dllClearUsbDNameLock, 1, "12345678"), kSuccess);
    EXPECT_EQ(Call(dllGetUsbDNameLockStatus, 1, &status), kSuccess);
    EXPECT_EQ(status, 0U);
    EXPECT_EQ(Call(dllUsbToggleStart, 1), kSuccess);
    EXPECT_TRUE(simulator.With(0, [](auto& model) { return model.network.blinking; }));
    // The operation travels in the upper half of the word after the sequence number, which is 0.
    EXPECT_EQ(Requests(simulator.Calls(0)).back(), (std::pair{0x2000U | 1U << 16, 0U}));

    // What is refused before anything is sent.
    simulator.ForgetCalls();
    EXPECT_EQ(Call(dllSetUsbIPAddress, 1, "10.0.0.x", "255.0.0.0", ""), Failure(ErrorCode::InvalidValue, "IPAddress"));
    EXPECT_EQ(Call(dllSetUsbIPAddress, 1, "10.0.0.1", "mask", ""), Failure(ErrorCode::InvalidValue, "SubnetMask"));
    EXPECT_EQ(Call(dllSetUsbIPAddress, 2, "x", "y", ""), Failure(ErrorCode::InvalidValue, "NodeIndex"));
    EXPECT_EQ(Call(dllSetUsbDriveName, 1, std::string(32, 'n').c_str()),
              Failure(ErrorCode::ControllerNameTooLong, std::string(32, 'n')));
    EXPECT_EQ(Call(dllSetUsbDNameLock, 1, "123456789"), Failure(ErrorCode::InvalidValue, "ControllerNamePassword"));
    EXPECT_EQ(simulator.Calls(0).size(), 0U);

    // What the controller's answers make of a call.
    simulator.SetFaults(0, {.takeOtherAddress = true});
    EXPECT_EQ(Call(dllSetUsbIPAddress, 1, "10.0.0.8", "255.0.0.0", "bad"),
              Failure(ErrorCode::InvalidValue, "IPAddress"));
    EXPECT_EQ(simulator.With(0, [](auto& model) { return model.network.gateway; }), 0xFFFFFFFFU);
    simulator.SetFaults(0, {.replyCodes = {0xFFFFF3ED}});
    EXPECT_EQ(Call(dllUsbToggleStop, 1), Failure(ErrorCode::BroadcastSendFailed, "A"));
    simulator.SetFaults(0, {.readError = EIO});
    EXPECT_EQ(Call(dllUsbToggleStop, 1), Failure(ErrorCode::UsbSetupFailed, "A"));
}

TEST_F(Usb, AControllerWhoseNameCannotBeReadIsListedAndOpened) {
    UsbDevice device = Device("8009", "A", "Uno");
    device.model.firmwareVersion = 30000;
    Simulator::DeviceSimulator simulator(devices, {std::move(device)});
    simulator.SetFaults(0, {.refusedSetupOperations = {5}});
    const auto [outcome, records] = UsbIdentify();
    EXPECT_EQ(outcome, Failure(ErrorCode::BroadcastSendFailed));
    ASSERT_EQ(records.size(), 1U);
    EXPECT_STREQ(records[0].name, "");
    EXPECT_STREQ(records[0].ipAddress, "10.0.0.5");

    // The open names it after its place, finds it by that, and reports the open as the success it is.
    const Opened opened = OpenNetwork();
    ASSERT_EQ(opened.outcome, kSuccess);
    ASSERT_EQ(opened.drives.size(), 1U);
    EXPECT_STREQ(opened.drives[0].name, "Controller_0");
    simulator.With(0, [](auto& model) { model.firmwareVersion = 19999; });
    EXPECT_EQ(OpenNetwork().outcome, Failure(ErrorCode::IncompatibleFirmware, "Controller_0|19999"));
}

constexpr std::string_view kFirewireOn = "[SOFTWARE\\Vantorel\\Stratova]\nUseFirewire=TRUE\n";

TEST_F(Usb, ControllersOnTheFirewireBusAreListedButTakeNoCommands) {
    settings.SetRegistry(kFirewireOn);
    Simulator::DeviceSimulator simulator(devices, {},
                                         Simulator::FirewireBus{{0x400000, 0x400000}, {{0, 0x880D}, {1, 0x8006}}});
    ChildProcess client({NETWORK_CLIENT});  // which reads the switches as it starts
    EXPECT_EQ(client.Ask("open"), "0 2");
    EXPECT_EQ(client.Ask("fatal 1 1"), "63 0");
    const std::vector<std::vector<uint32_t>> requests = simulator.BusRequests();
    ASSERT_EQ(requests.size(), 4U);
    EXPECT_EQ(requests[0][0], 1U);
    EXPECT_EQ(requests[1][0], 1U);
    EXPECT_EQ(requests[3], (std::vector<uint32_t>{3, 1, 0xFFFF, 0xF0000400, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Usb, ABusWithoutAValidListOrWithANodeThatIsNoControllerFailsTheOpen) {
    settings.SetRegistry(kFirewireOn);
    struct Case {
        Simulator::FirewireBus bus;
        std::string_view answer;
    };
    const Case cases[] = {
        {{{0x400000}, {}, false}, "164 0: Firewire|5 (Input/output error)"},
        {{std::vector<uint32_t>(161, 0x400000)}, "164 0: Firewire|5 (Input/output error)"},
        {{{0x400000, 0}}, "13 2: "},
    };
    for (const Case& test : cases) {
        Simulator::DeviceSimulator simulator(devices, {}, test.bus);
        ChildProcess client({NETWORK_CLIENT});
        EXPECT_EQ(client.Ask("open"), test.answer);
    }
}

TEST_F(Usb, WithoutAFirewireDeviceTheLibraryDoesNotStart) {
    settings.SetRegistry(kFirewireOn);
    ChildProcess client({NETWORK_CLIENT});
    EXPECT_EQ(client.Ask("open"), "167 0: ERROR opening device: (2) returned from CreateFile");
}

}  // namespace
}  // namespace Vantorel::Stratova
