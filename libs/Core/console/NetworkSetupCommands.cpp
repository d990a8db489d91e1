
#include "Common/Text.h"
#include "Core/console/ConsoleCommand.h"
#include "Core/operations/NetworkOperations.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

#define INDEX_LINE " <ControllerIndex> is the controller index from IdentifyNetwork\n"
#define USB_INDEX_LINE " <ControllerIndex> is the controller index from UsbIdentifyNetwork\n"
#define ADDRESS_LINES                                          \
    " <NewIP> is the new IP address for the controller\n"      \
    " <NewSubnet> is the new subnet mask for the controller\n" \
    " <NewGateway> is the new gateway for the controller\n"
#define NAME_LINE " <ControllerName> is the name to assign to the controller\n"
#define LOCK_LINE " <LockCode> is the code used to lock the name\n"
#define UNLOCK_LINE                                       \
    " <UnlockCode> is the code used to unlock the name\n" \
    "    This must match the lock code used when the controller was locked\n"
#define STATE_LINE " <ActiveState> is the enabled/disabled state of DHCP\n"

/// One controller that discovery found; a USB listing adds the device's identity after the index.
std::string IdentifyBlock(const IdentifyRecord& record, bool usb) {
    std::string text = Sprintf("\nController Index %d:\n", record.index);
    if (usb) {
        text += Sprintf("\tUSB ID: %s\n", FieldText(record.usbDeviceId));
    }
    return text + Sprintf(
                      "\tMAC Address: %12.12llX\n\tController's Name: %s\n\tDHCP Enabled: %d\n"
                      "\tController's Current IP Address: %s\n\tController's Current SubnetMask: %s\n"
                      "\tController's Current Gateway: %s\n\tHardware Version: 0x%x\n\tBootcode Version: 0x%x\n"
                      "\tFirmware Version: 0x%x\n\tFPGA Version: 0x%x\n\tAmplifier Size: %d\n"
                      "\tComponent Type: %s\n",
                      static_cast<unsigned long long>(record.macAddress), FieldText(record.name), record.dhcpEnabled,
                      FieldText(record.ipAddress), FieldText(record.subnetMask), FieldText(record.gateway),
                      record.hardwareVersion, record.bootcodeVersion, record.firmwareVersion, record.fpgaVersion,
                      record.amplifierSize, ComponentTypeText(record.driveType));
}

std::string IdentifyNetworkCommand(ConsoleArgumentLine& line) {
    line.ExpectNoMoreArguments();
    std::string text;
    for (const IdentifyRecord& record : IdentifyNetwork()) {
        text += IdentifyBlock(record, false);
    }
    return text;
}

/// The listing comes only when every controller answered its queries.
std::string UsbIdentifyNetworkCommand(ConsoleArgumentLine& line) {
    line.ExpectNoMoreArguments();
    const UsbIdentifyResult found = IdentifyUsbNetwork();
    if (found.queryError != ErrorCode::NoError) {
        throw ErrorRecord(found.queryError);
    }
    std::string text;
    for (const IdentifyRecord& record : found.records) {
        text += IdentifyBlock(record, true);
    }
    return text;
}

std::string GetUsbIpAddressCommand(ConsoleArgumentLine& line) {
    const auto index = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    UsbIpRecord record{};
    GetUsbIPAddress(index, record);
    return Sprintf("Drive %d Info:\n\tIP Address: %s\n\tSubnet Mask: %s\n\tGateway: %s\n\tMAC Address: %12.12llX",
                   record.index, FieldText(record.ipAddress), FieldText(record.subnetMask), FieldText(record.gateway),
                   static_cast<unsigned long long>(record.macAddress));
}

std::string ChangeIpCommand(ConsoleArgumentLine& line) {
    const auto index = line.ParseArgument<uint32_t>();
    const auto address = line.ParseArgument<std::string>();
    const auto mask = line.ParseArgument<std::string>();
    const auto gateway = line.ParseArgument<std::string>();
    line.ExpectNoMoreArguments();
    ChangeIpResult result{};
    ChangeIP(index, address, mask, gateway, result);
    return Sprintf(
        "\n\tDrive's MAC Address: %12.12llX\n\tDrive's old IP Address: %s\n\tDrive's old SubnetMask: %s\n"
        "\tDrive's old Gateway: %s\n\tDrive's new IP Address: %s\n\tDrive's new SubnetMask: %s\n"
        "\tDrive's new Gateway: %s\n",
        static_cast<unsigned long long>(result.macAddress), FieldText(result.oldIpAddress),
        FieldText(result.oldSubnetMask), FieldText(result.oldGateway), FieldText(result.newIpAddress),
        FieldText(result.newSubnetMask), FieldText(result.newGateway));
}

template <void (*Operation)(uint32_t, NameDhcpRecord&)>
std::string DhcpDriveNameCommand(ConsoleArgumentLine& line) {
    const auto index = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    NameDhcpRecord record{};
    Operation(index, record);
    return Sprintf("\tDrive Name: %s\n\tDHCP Enabled: %d", FieldText(record.name), record.dhcpEnabled);
}

/// A command that shows the one number an operation gives.
template <auto Operation, class... Kinds>
std::string NumberCommand(ConsoleArgumentLine& line) {
    const std::tuple<Kinds...> arguments{line.template ParseArgument<Kinds>()...};
    line.ExpectNoMoreArguments();
    return Sprintf("%d", std::apply(Operation, arguments));
}

constexpr ConsoleCommand kCommands[] = {
    {"IDENTIFYNETWORK",
     "Generates a list of controllers on the network\n\n"
     " IDENTIFYNETWORK\n",
     HelpAccess::Everyone, IdentifyNetworkCommand},
    {"TOGGLESTART",
     "Starts the LED toggle on a controller on the network\n\n"
     " TOGGLESTART <ControllerIndex>\n\n" INDEX_LINE,
     HelpAccess::Everyone, OperationCommand<ToggleStart, uint32_t>},
    {"TOGGLESTOP",
     "Stops the LED toggle on a controller on the network\n\n"
     " TOGGLESTOP <ControllerIndex>\n\n" INDEX_LINE,
     HelpAccess::Everyone, OperationCommand<ToggleStop, uint32_t>},
    {"CHANGEIP",
     "Sets the IP address of a controller on the network\n\n"
     " CHANGEIP <ControllerIndex> <NewIP> <NewSubnet> <NewGateway>\n\n" INDEX_LINE ADDRESS_LINES,
     HelpAccess::Everyone, ChangeIpCommand},
    {"GETDHCPDRIVENAME",
     "Displays the name and DHCP status of a controller on the network\n\n"
     " GETDHCPDRIVENAME <ControllerIndex>\n\n" INDEX_LINE,
     HelpAccess::Everyone, DhcpDriveNameCommand<GetDHCPDriveName>},
    {"SETDRIVENAME",
     "Sets the name of the controller\n\n"
     " SETDRIVENAME <ControllerIndex> <ControllerName>\n\n" INDEX_LINE NAME_LINE,
     HelpAccess::Everyone, OperationCommand<SetDriveName, uint32_t, std::string>},
    {"SETDNAMELOCK",
     "Sets the name lock status of a controller\n\n"
     " SETDNAMELOCK <ControllerIndex> <LockCode>\n\n" INDEX_LINE LOCK_LINE,
     HelpAccess::Everyone, OperationCommand<SetDNameLock, uint32_t, std::string>},
    {"CLEARDNAMELOCK",
     "Clears the name lock status of a controller\n\n"
     " CLEARDNAMELOCK <ControllerIndex> <UnlockCode>\n\n" INDEX_LINE UNLOCK_LINE,
     HelpAccess::Everyone, OperationCommand<ClearDNameLock, uint32_t, std::string>},
    {"GETDNAMELOCKSTATUS",
     "Displays the name lock status of a controller on the network\n\n"
     " GETDNAMELOCKSTATUS <ControllerIndex>\n\n" INDEX_LINE,
     HelpAccess::Everyone, NumberCommand<GetDNameLockStatus, uint32_t>},
    {"SETDHCPACTIVE",
     "Sets the DHCP active flag on a controller in the network\n\n"
     " SETDHCPACTIVE <ControllerIndex> <ActiveState>\n\n" INDEX_LINE STATE_LINE,
     HelpAccess::Everyone, OperationCommand<SetDHCPEnable, uint32_t, uint32_t>},
    {"GETTOTALNUMDRIVES",
     "Displays the number of controllers on the entire network\n\n"
     " GETTOTALNUMDRIVES\n",
     HelpAccess::Everyone, NumberCommand<GetTotalNumDrives>},
    {"GETNUMETHERNETDRIVES",
     "Displays the number of controllers on the ethernet network\n\n"
     " GETNUMETHERNETDRIVES\n",
     HelpAccess::Everyone, NumberCommand<GetNumEthernetDrives>},
    {"GETNUMUSBDRIVES",
     "Displays the number of controllers on the USB network\n\n"
     " GETNUMUSBDRIVES\n",
     HelpAccess::Everyone, NumberCommand<GetNumUsbDrives>},
    {"USBIDENTIFYNETWORK",
     "Generates a list of controllers on the USB network\n\n"
     " USBIDENTIFYNETWORK\n",
     HelpAccess::Everyone, UsbIdentifyNetworkCommand},
    {"USBTOGGLESTART",
     "Starts the LED toggle on a controller on the USB network\n\n"
     " USBTOGGLESTART <ControllerIndex>\n\n" USB_INDEX_LINE,
     HelpAccess::Everyone, OperationCommand<UsbToggleStart, uint32_t>},
    {"USBTOGGLESTOP",
     "Stops the LED toggle on a controller on the USB network\n\n"
     " USBTOGGLESTOP <ControllerIndex>\n\n" USB_INDEX_LINE,
     HelpAccess::Everyone, OperationCommand<UsbToggleStop, uint32_t>},
    {"SETUSBIPADDRESS",
     "Sets the IP address of a controller on the USB network\n\n"
     " SETUSBIPADDRESS <ControllerIndex> <NewIP> <NewSubnet> <NewGateway>\n\n" USB_INDEX_LINE ADDRESS_LINES,
     HelpAccess::Everyone, OperationCommand<SetUsbIPAddress, uint32_t, std::string, std::string, std::string>},
    {"GETUSBIPADDRESS",
     "Displays the IP and MAC addresses of a controller on the USB network\n\n"
     " GETUSBIPADDRESS <ControllerIndex>\n\n" USB_INDEX_LINE,
     HelpAccess::Everyone, GetUsbIpAddressCommand},
    {"GETUSBDHCPDRIVENAME",
     "Displays the name and DHCP status of a controller on the USB network\n\n"
     " GETUSBDHCPDRIVENAME <ControllerIndex>\n\n" USB_INDEX_LINE,
     HelpAccess::Everyone, DhcpDriveNameCommand<GetUsbDHCPDriveName>},
    {"SETUSBDRIVENAME",
     "Sets the name of the controller on the USB network\n\n"
     " SETUSBDRIVENAME <ControllerIndex> <ControllerName>\n\n" USB_INDEX_LINE NAME_LINE,
     HelpAccess::Everyone, OperationCommand<SetUsbDriveName, uint32_t, std::string>},
    {"SETUSBDNAMELOCK",
     "Sets the name lock status of a controller on the USB network\n\n"
     " SETUSBDNAMELOCK <ControllerIndex> <LockCode>\n\n" USB_INDEX_LINE LOCK_LINE,
     HelpAccess::Everyone, OperationCommand<SetUsbDNameLock, uint32_t, std::string>},
    {"CLEARUSBDNAMELOCK",
     "Clears the name lock status of a controller on the USB network\n\n"
     " CLEARUSBDNAMELOCK <ControllerIndex> <UnlockCode>\n\n" USB_INDEX_LINE UNLOCK_LINE,
     HelpAccess::Everyone, OperationCommand<ClearUsbDNameLock, uint32_t, std::string>},
    {"GETUSBDNAMELOCKSTATUS",
     "Displays the name lock status of a controller on the USB network\n\n"
     " GETUSBDNAMELOCKSTATUS <ControllerIndex>\n\n" USB_INDEX_LINE,
     HelpAccess::Everyone, NumberCommand<GetUsbDNameLockStatus, uint32_t>},
    {"SETUSBDHCPENABLE",
     "Sets the DHCP state of a controller on the USB network\n\n"
     " SETUSBDHCPENABLE <ControllerIndex> <ActiveState>\n\n" USB_INDEX_LINE STATE_LINE,
     HelpAccess::Everyone, OperationCommand<SetUsbDHCPEnable, uint32_t, uint32_t>},
    {"PING",
     "Performs an ethernet PING operation\n\n"
     " PING <IPAddress>\n\n"
     " <IPAddress> is the target IP Address of the ping\n",
     HelpAccess::Everyone, OperationCommand<Ping, std::string>},
};

}  // namespace

std::span<const ConsoleCommand> NetworkSetupCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
