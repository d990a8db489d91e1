#include <vector>

#include "Common/Text.h"
#include "Core/console/ConsoleCommand.h"
#include "Core/operations/NetworkOperations.h"
#include "Core/operations/TaskOperations.h"

namespace Vantorel::Stratova {
namespace {

std::string_view LinkWord(uint32_t linkType) {
    switch (linkType) {
    case LinkType_Firewire:
        return "Firewire";
    case LinkType_Ethernet:
        return "Ethernet";
    case LinkType_Usb:
        return "USB";
    default:
        return "";
    }
}

std::string DriveListBlock(const DriveListEntry& entry) {
    return Sprintf("\t%s Node called %s at Controller address %d\n\t\tCommunications type is %s\n\t\t%s\n\t\t%s\n",
                   FieldText(entry.driveTypeName), FieldText(entry.name), entry.controller, LinkWord(entry.linkType),
                   entry.mainFamily != 0 ? "with Trelvox" : "",
                   entry.identityWord != 0 ? "PARAMETERS WERE DEFAULTED!" : "");
}

/// Runs an operation that hands out the list of the drives it found, and lists them.
template <void (*Operation)(const DriveListRoom&)>
std::string DriveListCommand(ConsoleArgumentLine& line) {
    line.ExpectNoMoreArguments();
    std::vector<DriveListEntry> entries;
    Operation([&](size_t count) {
        entries.assign(count, DriveListEntry{});
        return std::span<DriveListEntry>(entries);
    });
    std::string text;
    for (const DriveListEntry& entry : entries) {
        text += DriveListBlock(entry);
    }
    return text;
}

std::string DisplayNetworkInfo(ConsoleArgumentLine& line) {
    const int32_t index = line.ParseArgument<int32_t>();
    line.ExpectNoMoreArguments();
    DriveListEntry entry{};
    // A negative index is past the end of the list, as far as the caller can tell.
    if (index >= 0) {
        GetDriveList(static_cast<uint32_t>(index), entry);
    }
    return DriveListBlock(entry);
}

constexpr std::string_view kObsoleteHelp = "Do not use this command.  Use OpenNetwork instead.\n";

constexpr ConsoleCommand kCommands[] = {
    {"OPENNETWORK",
     "Connects to the list of controllers specified in the profile and returns a\nlist of connected controllers\n\n"
     " OPENNETWORK\n",
     HelpAccess::Everyone, DriveListCommand<OpenNetwork>},
    {"DRIVERESET", kObsoleteHelp, HelpAccess::Everyone, DriveListCommand<DriveReset>},
    {"DRIVEBOOT", kObsoleteHelp, HelpAccess::Everyone, OperationCommand<DriveBoot>},
    {"DISPLAYNETWORKINFO",
     "Displays network information for a controller identified via IdentifyNetwork\n\n"
     " DISPLAYNETWORKINFO <ControllerIndex>\n\n"
     " <ControllerIndex> is the controller index from IdentifyNetwork\n",
     HelpAccess::Everyone, DisplayNetworkInfo},
    {"REBOOTDRIVENUM",
     "Reboots the controller\n\n"
     " REBOOTDRIVENUM <ControllerNumber> <RestartFlag>\n\n"
     " <ControllerNumber> is the controller index from OpenNetwork\n"
     " <RestartFlag> is a flag to specify if autorun programs should execute\n",
     HelpAccess::Everyone, OperationCommand<RebootController, uint32_t, uint32_t>},
};

}  // namespace

std::span<const ConsoleCommand> NetworkConnectionCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
