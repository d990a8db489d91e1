#include "Common/Text.h"
#include "Core/console/ConsoleCommand.h"
#include "Core/console/DriveInfoItem.h"
#include "Core/operations/DriveInfoOperations.h"
#include "Core/requests/DriveInfoItems.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

#define CONTROLLER_LINE " <ControllerNumber> is the controller index from OpenNetwork\n"
#define REARM_LINE                                                            \
    " <AutoReArm> is a flag to indicate if this call should re-arm capture\n" \
    "    (1 = re-arm, 0 = do not re-arm)\n"
#define ITEM_LINES                                   \
    " <StatusItem> is the name of the status item\n" \
    " <Extra> is the extra optional argument, if omitted, 0 is assumed\n"

std::string GetPoscapCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto rearm = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    const SharedSpaceLock lock;
    const PositionCapture capture = GetPoscap(controller, rearm);
    return Sprintf("\tCaptured Position: %g\n\tCapture Status: %d\n", capture.position, capture.status);
}

std::string GetPoscapAllCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto rearm = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    return AxisListing(controller, "Axis captured positions:\n", GetPoscapAllAxis(controller, rearm),
                       [](uint32_t axis, const PositionCapture& capture) {
                           return Sprintf("\tAxis %d Value: %g Status: %d\n", axis, capture.position, capture.status);
                       });
}

/// The controller, the item and the optional extra of the drive information commands.
struct DriveInfoQuery {
    uint32_t controller;
    uint32_t item;
    uint32_t extra;
};

DriveInfoQuery ParseDriveInfoQuery(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const std::string word = line.ParseArgument<std::string>();
    const uint32_t extra = line.ParseOptionalArgument<uint32_t>().value_or(0);
    line.ExpectNoMoreArguments();
    return {controller, DriveInfoItemNumber(word), extra};
}

std::string GetDriveInfoCommand(ConsoleArgumentLine& line) {
    const DriveInfoQuery query = ParseDriveInfoQuery(line);
    const SharedSpaceLock lock;
    return Sprintf("\tDrive Info: %f\n", GetDriveInfoItem(query.controller, query.item, query.extra));
}

std::string GetDriveInfoAllCommand(ConsoleArgumentLine& line) {
    const DriveInfoQuery query = ParseDriveInfoQuery(line);
    return AxisListing(query.controller, "Axis drive infos:\n",
                       GetDriveInfoAll(query.controller, query.item, query.extra),
                       [](uint32_t axis, double value) { return Sprintf("\tAxis %d Value: %f\n", axis, value); });
}

/// Takes only the controller: what follows is not looked at.
std::string GetFullDriveVersionCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const SharedSpaceLock lock;
    const FullDriveVersion version = GetFullDriveVersion(controller);
    return Sprintf("\tDrive Version:\n\tMajor: %4d\n\tMinor: %4d\n\tPatch: %4d\n\tBuild: %4d\n", version.major,
                   version.minor, version.patch, version.build);
}

std::string GetFullDriveVersionAllCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    return AxisListing(controller, "Axis versions:\n", GetFullDriveVersionAll(controller),
                       [](uint32_t axis, const FullDriveVersion& version) {
                           return Sprintf(
                               "\tAxis %d Version:\n\t\tMajor: %4d\n\t\tMinor: %4d\n\t\tPatch: %4d\n"
                               "\t\tBuild: %4d\n",
                               axis, version.major, version.minor, version.patch, version.build);
                       });
}

constexpr ConsoleCommand kCommands[] = {
    {"GETPOSCAP",
     "Retrieves the captured position from the drive\n\n"
     " GETPOSCAP <ControllerNumber> <AutoReArm>\n\n" CONTROLLER_LINE REARM_LINE,
     HelpAccess::Everyone, GetPoscapCommand},
    {"GETPOSCAPALL",
     "Retrieves the captured position from all axes simultaneously\n\n"
     " GETPOSCAPALL <ControllerNumber> <AutoReArm>\n\n" CONTROLLER_LINE REARM_LINE,
     HelpAccess::Everyone, GetPoscapAllCommand},
    {"GETDRIVEINFO",
     "Retrieves the drive info from the drive\n\n"
     " GETDRIVEINFO <ControllerNumber> <StatusItem> <Extra>\n\n" CONTROLLER_LINE ITEM_LINES,
     HelpAccess::Everyone, GetDriveInfoCommand},
    {"GETDRIVEINFOALL",
     "Retrieves the drive info from all the axes simultaneously\n\n"
     " GETDRIVEINFOALL <ControllerNumber> <StatusItem> <Extra>\n\n" CONTROLLER_LINE ITEM_LINES,
     HelpAccess::Everyone, GetDriveInfoAllCommand},
    {"GETFULLDRIVEVERSION",
     "Retrieves the full firmware version from the drive\n\n"
     " GETFULLDRIVEVERSION <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, GetFullDriveVersionCommand},
    {"GETFULLDRIVEVERSIONALL",
     "Retrieves the full firmware version from all the axes simultaneously\n\n"
     " GETFULLDRIVEVERSIONALL <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, GetFullDriveVersionAllCommand},
};

}  // namespace

uint32_t DriveInfoItemNumber(std::string_view word) {
    for (uint32_t item = 0; item < DriveInfoItemTable.size(); ++item) {
        if (EqualsIgnoringCase(DriveInfoItemTable[item], word)) {
            return item;
        }
    }
    throw ErrorRecord(ErrorCode::InvalidConsoleArgument, "2|unknown item");
}

std::span<const ConsoleCommand> DriveInfoCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
