#include "Common/Text.h"
#include "Core/console/ConsoleCommand.h"
#include "Core/console/LineText.h"
#include "Core/operations/ArchiveOperations.h"
#include "Core/operations/DriveInfoOperations.h"
#include "Core/program/LineNumbers.h"

namespace Vantorel::Stratova {
namespace {

#define CONTROLLER_LINE " <ControllerNumber> is the controller index from OpenNetwork\n"
#define TASK_LINE " <TaskNumber> is the user task number\n"
#define BREAKPOINT_LINES                                                        \
    " <LineNumber> is the line number in the file\n"                            \
    " <FileName> is the fully qualified path of the file that holds the line\n" \
    "    The file name must be surrounded by quotation marks.\n"                \
    "    If omitted, the last file compiled is assumed.\n"

std::string_view WeekdayName(uint32_t day) {
    static constexpr std::string_view kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
    return day >= 1 && day <= 6 ? kNames[day] : kNames[0];
}

/// When a file was last changed, as the listing and the file information show it.
std::string ModificationText(const ArchiveDirectoryEntry& entry) {
    return Sprintf("%s %d/%d/%d %d:%d %s", WeekdayName(entry.dayOfWeek), entry.month, entry.day, entry.year, entry.hour,
                   entry.minute, FieldText(entry.amPm));
}

std::string GetArchiveDirectoryCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    std::vector<ArchiveDirectoryEntry> entries;
    {
        const SharedSpaceLock lock;
        entries = GetArchiveDirectory(controller);
    }
    std::string text = Sprintf("\n\tFiles stored on Controller #%d are as follows:\n", controller);
    for (const ArchiveDirectoryEntry& entry : entries) {
        text += Sprintf(
            "\t\tFile name - %s\n\t\tSize - %d bytes\n\t\tLast Modification: %s\n"
            "\t\tUser Attributes - 0x%X\n\t\tSystem Attributes - 0x%X\n\n",
            FieldText(entry.name), entry.size, ModificationText(entry), entry.userAttributes, entry.systemAttributes);
    }
    return text;
}

std::string GetArchiveFileInfoCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const std::string name = line.ParseArgument<std::string>();
    line.ExpectNoMoreArguments();
    ArchiveDirectoryEntry entry{};
    {
        const SharedSpaceLock lock;
        entry = GetArchiveFileInfo(controller, name);
    }
    return Sprintf(
        "\n\tInformation for file \"%s\" is as follows:\n\t\tSize - %d bytes\n"
        "\t\tLast Modification: %s\n\t\tUser Attributes - 0x%x\n\t\tSystem Attributes - 0x%x\n\n",
        name, entry.size, ModificationText(entry), entry.userAttributes, entry.systemAttributes);
}

std::string GetArchiveStatusCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    std::array<uint32_t, 2> status{};
    {
        const SharedSpaceLock lock;
        status = GetArchiveStatus(controller);
    }
    return Sprintf("\tArchive status is as follows:\n\n\t\tFree memory - %d\n\t\tNumber of files - %d\n", status[1],
                   status[0]);
}

template <void (*Operation)(uint32_t, uint32_t, LineNumberRecord&)>
std::string LineCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    LineNumberRecord record{};
    Operation(controller, task, record);
    return LineText(record);
}

std::string GetLineNumberFileCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    const auto address = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    LineNumberRecord record{};
    GetLineNumberFile(controller, task, address, record);
    return LineText(record);
}

std::string GetNumDrivesCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    return Sprintf("\tController Number %d has %d drives on chain", controller, GetNumberDrives(controller));
}

std::string_view AmplifierText(const DriveInfoRecord& info) {
    constexpr uint32_t kEightyVoltBus = 0x15;
    if (info.driveType == 0x800A) {
        return info.amplifierSpecifics == kEightyVoltBus ? "80 volt bus" : "40 volt bus";
    }
    return ComponentTypeText(info.driveType) == "Control" ? "No Amplifier Hardware" : "No Specific Amplifier Data";
}

/// The lines that both drive information commands show, up to the I/O board's.
std::string DriveInfoLines(const DriveInfoRecord& info) {
    constexpr uint32_t kIoBoardBit = 0x200;
    return Sprintf(
        "\t\tAmplifier Specifics: %s\n\t\tAmplifier Size: %f Amps\n\t\tFirmware Version: %d\n"
        "\t\tFPGA Version: %X\n\t\tComponent Type: %s\n\t\tBoard Revision: %d\n\t\t%s",
        AmplifierText(info), static_cast<double>(info.amplifierSize), info.firmwareVersion, info.fpgaVersion,
        ComponentTypeText(info.driveType), info.boardWord & 0xF,
        (info.boardWord & kIoBoardBit) != 0 ? "I/O Board Present" : "No I/O Board Present");
}

std::string DriveIndexInfoCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto index = line.ParseArgument<int32_t>();
    line.ExpectNoMoreArguments();
    const DriveIndexInfo drive = GetDriveIndexInfo(controller, static_cast<uint32_t>(index));
    return Sprintf("\tInfo of Controller Number %d Drive Index %d:\n", controller, index) + DriveInfoLines(drive.info) +
           Sprintf("\n\t\t\n\t\tAxis Mask: 0x%X", drive.axisBit);
}

std::string DriveInfoCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    DriveInfoRecord info{};
    {
        const SharedSpaceLock lock;
        info = ReadDriveInfo(controller);
    }
    return Sprintf("\tInfo of Controller Number %d:\n", controller) + DriveInfoLines(info);
}

/// One line of the diagnostic packet's listing.
struct DiagField {
    std::string_view label;
    std::string (*value)(const DriveDiagPacket& packet);
};

constexpr DiagField kDiagFields[] = {
    {"Position Command (Counts)", [](const DriveDiagPacket& p) { return Sprintf("%.20g", p.positionCommand); }},
    {"Position Feedback (Counts)", [](const DriveDiagPacket& p) { return Sprintf("%.20g", p.positionFeedback); }},
    {"Position Feedback Auxiliary (Counts)",
     [](const DriveDiagPacket& p) { return Sprintf("%.20g", p.positionFeedbackAuxiliary); }},
    {"Axis Status", [](const DriveDiagPacket& p) { return Sprintf("0x%X", p.axisStatus); }},
    {"Fault Status", [](const DriveDiagPacket& p) { return Sprintf("0x%X", p.faultStatus); }},
    {"Analog Input 0 Calibrated Data (Volts)", [](const DriveDiagPacket& p) { return Sprintf("%f", p.analogInput0); }},
    {"Analog Input 1 Calibrated Data (Volts)", [](const DriveDiagPacket& p) { return Sprintf("%f", p.analogInput1); }},
    {"Analog Output 0 Calibrated Data (Volts)",
     [](const DriveDiagPacket& p) { return Sprintf("%f", p.analogOutput0); }},
    {"Analog Output 1 Calibrated Data (Volts)",
     [](const DriveDiagPacket& p) { return Sprintf("%f", p.analogOutput1); }},
    {"Analog Input 2 Calibrated Data (Volts)", [](const DriveDiagPacket& p) { return Sprintf("%f", p.analogInput2); }},
    {"Analog Input 3 Calibrated Data (Volts)", [](const DriveDiagPacket& p) { return Sprintf("%f", p.analogInput3); }},
    {"Analog Output 2 Calibrated Data (Volts)",
     [](const DriveDiagPacket& p) { return Sprintf("%f", p.analogOutput2); }},
    {"Analog Output 3 Calibrated Data (Volts)",
     [](const DriveDiagPacket& p) { return Sprintf("%f", p.analogOutput3); }},
    {"Digital Input Port 0", [](const DriveDiagPacket& p) { return Sprintf("0x%hX", p.digitalInput0); }},
    {"Digital Input Port 1", [](const DriveDiagPacket& p) { return Sprintf("0x%hX", p.digitalInput1); }},
    {"Digital Input Port 2", [](const DriveDiagPacket& p) { return Sprintf("0x%hX", p.digitalInput2); }},
    {"Digital Output Port 0", [](const DriveDiagPacket& p) { return Sprintf("0x%hX", p.digitalOutput0); }},
    {"Digital Output Port 1", [](const DriveDiagPacket& p) { return Sprintf("0x%hX", p.digitalOutput1); }},
    {"Digital Output Port 2", [](const DriveDiagPacket& p) { return Sprintf("0x%hX", p.digitalOutput2); }},
    {"Current Command", [](const DriveDiagPacket& p) { return Sprintf("%.12g", p.currentCommand); }},
    {"Current Feedback", [](const DriveDiagPacket& p) { return Sprintf("%.12g", p.currentFeedback); }},
    {"Temperature (degrees C)", [](const DriveDiagPacket& p) { return Sprintf("%.8g", p.amplifierTemperature); }},
    {"Debug Flags", [](const DriveDiagPacket& p) { return Sprintf("0x%X", p.debugFlags); }},
    {"Program Counter Task 0", [](const DriveDiagPacket& p) { return Sprintf("%d", p.programCounters[0]); }},
    {"Program Counter Task 1", [](const DriveDiagPacket& p) { return Sprintf("%d", p.programCounters[1]); }},
    {"Program Counter Task 2", [](const DriveDiagPacket& p) { return Sprintf("%d", p.programCounters[2]); }},
    {"Program Counter Task 3", [](const DriveDiagPacket& p) { return Sprintf("%d", p.programCounters[3]); }},
    {"Program Counter Task 4", [](const DriveDiagPacket& p) { return Sprintf("%d", p.programCounters[4]); }},
    {"Program Position (Units)",
     [](const DriveDiagPacket& p) { return Sprintf("%.20g", p.programPositionCommand / p.countsPerUnit); }},
    {"Packet Time", [](const DriveDiagPacket& p) { return Sprintf("%d", static_cast<int32_t>(p.packetTime)); }},
    {"Program Feedback (Units)",
     [](const DriveDiagPacket& p) { return Sprintf("%.20g", p.programPositionFeedback / p.countsPerUnit); }},
    {"Absolute Position (Counts)", [](const DriveDiagPacket& p) { return Sprintf("%d", p.absolutePosition); }},
    {"Plane 0 Status", [](const DriveDiagPacket& p) { return Sprintf("0x%X", p.planeStatus[0]); }},
    {"Plane 1 Status", [](const DriveDiagPacket& p) { return Sprintf("0x%X", p.planeStatus[1]); }},
    {"Plane 2 Status", [](const DriveDiagPacket& p) { return Sprintf("0x%X", p.planeStatus[2]); }},
    {"Plane 3 Status", [](const DriveDiagPacket& p) { return Sprintf("0x%X", p.planeStatus[3]); }},
    {"Task 0 State", [](const DriveDiagPacket& p) { return TaskStateText(static_cast<uint32_t>(p.taskStates[0])); }},
    {"Task 1 State", [](const DriveDiagPacket& p) { return TaskStateText(static_cast<uint32_t>(p.taskStates[1])); }},
    {"Task 2 State", [](const DriveDiagPacket& p) { return TaskStateText(static_cast<uint32_t>(p.taskStates[2])); }},
    {"Task 3 State", [](const DriveDiagPacket& p) { return TaskStateText(static_cast<uint32_t>(p.taskStates[3])); }},
    {"Task 4 State", [](const DriveDiagPacket& p) { return TaskStateText(static_cast<uint32_t>(p.taskStates[4])); }},
    {"Task 5 State", [](const DriveDiagPacket& p) { return TaskStateText(static_cast<uint32_t>(p.taskStates[5])); }},
};

std::string DriveDiagPacketCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    DriveDiagPacket packet{};
    {
        const SharedSpaceLock lock;
        packet = ReadDriveDiagPacket(controller);
    }
    std::string text = Sprintf("\tDiagnostic Packet of Controller Number %d:", controller);
    for (const DiagField& field : kDiagFields) {
        text.append("\n\t\t").append(field.label).append(": ").append(field.value(packet));
    }
    return text;
}

constexpr ConsoleCommand kCommands[] = {
    {"SAVETOARCHIVE",
     "Saves a file from the local PC to the controller file system\n\n"
     " SAVETOARCHIVE <ControllerNumber> <FileName> <Attributes> <Hidden>\n\n" CONTROLLER_LINE
     " <FileName> is the file on the local PC to save\n"
     " <Attributes> is a word of user-defined attributes\n"
     " <Hidden> sets the write-protect status of the file\n",
     HelpAccess::Everyone, LockedOperationCommand<SaveToArchive, uint32_t, std::string, uint32_t, uint32_t>},
    {"RETRIEVEFROMARCHIVE",
     "Retrieves a file from the controller file system to the local PC\n\n"
     " RETRIEVEFROMARCHIVE <ControllerNumber> <FileName> <DestinationPath> <Mode>\n\n" CONTROLLER_LINE
     " <FileName> is the name of the file in the controller file system\n"
     " <DestinationPath> is the folder on the local PC to retrieve it to\n"
     " <Mode> is the way to write the file\n"
     "    (0 = no overwrite, 1 = overwrite, 2 = append)\n",
     HelpAccess::Everyone, LockedOperationCommand<RetrieveFromArchive, uint32_t, std::string, std::string, uint32_t>},
    {"GETARCHIVEDIRECTORY",
     "Displays the files stored in the controller file system\n\n"
     " GETARCHIVEDIRECTORY <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, GetArchiveDirectoryCommand},
    {"OPTIMIZEARCHIVE",
     "Compresses and defragments the controller file system\n\n"
     " OPTIMIZEARCHIVE <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, LockedOperationCommand<OptimizeArchive, uint32_t>},
    {"ERASEARCHIVE",
     "Deletes all files from the controller file system\n\n"
     " ERASEARCHIVE <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, LockedOperationCommand<EraseArchive, uint32_t>},
    {"ERASEARCHIVEFILE",
     "Deletes a file from the controller file system\n\n"
     " ERASEARCHIVEFILE <ControllerNumber> <FileName>\n\n" CONTROLLER_LINE
     " <FileName> is the name of the file to delete\n",
     HelpAccess::Everyone, LockedOperationCommand<EraseArchiveFile, uint32_t, std::string>},
    {"GETARCHIVEFILEINFO",
     "Displays information about a file in the controller file system\n\n"
     " GETARCHIVEFILEINFO <ControllerNumber> <FileName>\n\n" CONTROLLER_LINE " <FileName> is the name of the file\n",
     HelpAccess::Everyone, GetArchiveFileInfoCommand},
    {"GETARCHIVESTATUS",
     "Displays the free memory and the number of files of the controller file system\n\n"
     " GETARCHIVESTATUS <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, GetArchiveStatusCommand},
    {"SETBREAKPOINT",
     "Sets a breakpoint on a line of the program running on a user task\n\n"
     " SETBREAKPOINT <ControllerNumber> <TaskNumber> <LineNumber> <FileName>\n\n" CONTROLLER_LINE TASK_LINE
         BREAKPOINT_LINES,
     HelpAccess::Everyone, OperationCommand<SetBreakpoint, uint32_t, uint32_t, uint32_t, std::string>},
    {"CLEARBREAKPOINT",
     "Clears a breakpoint on a line of the program running on a user task\n\n"
     " CLEARBREAKPOINT <ControllerNumber> <TaskNumber> <LineNumber> <FileName>\n\n" CONTROLLER_LINE TASK_LINE
         BREAKPOINT_LINES,
     HelpAccess::Everyone, OperationCommand<ClearBreakpoint, uint32_t, uint32_t, uint32_t, std::string>},
    {"CLEARALLBREAKPOINTS",
     "Clears every breakpoint of the program running on a user task\n\n"
     " CLEARALLBREAKPOINTS <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE TASK_LINE,
     HelpAccess::Everyone, OperationCommand<ClearAllBreakpoints, uint32_t, uint32_t>},
    {"GETLINENUMBER",
     "Displays the line a program on a user task has reached\n\n"
     "The task must be paused, stepping or at a breakpoint\n\n"
     " GETLINENUMBER <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE TASK_LINE,
     HelpAccess::Everyone, LineCommand<GetLineNumber>},
    {"GETLINENUMBERFILE",
     "Displays the line and file of a program count in a program on a user task\n\n"
     " GETLINENUMBERFILE <ControllerNumber> <TaskNumber> <ProgramCount>\n\n" CONTROLLER_LINE TASK_LINE
     " <ProgramCount> is the program counter to look up\n",
     HelpAccess::Everyone, GetLineNumberFileCommand},
    {"PAUSEAPPLICATION",
     "Pauses a program on a user task\n\n"
     "The task stops on its next line, and resumes there on RunApplication\n\n"
     " PAUSEAPPLICATION <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE TASK_LINE,
     HelpAccess::Everyone, OperationCommand<PauseApplication, uint32_t, uint32_t>},
    {"VALIDATESYMBOLS",
     "Checks that the symbols loaded with OpenApplication match the program on the\ncontroller\n\n"
     " VALIDATESYMBOLS <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE TASK_LINE,
     HelpAccess::Everyone, OperationCommand<ValidateSymbols, uint32_t, uint32_t>},
    {"GETNUMDRIVES",
     "Displays the number of drives on the inter-drive chain of a controller\n\n"
     " GETNUMDRIVES <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, GetNumDrivesCommand},
    {"DRIVEINDEXINFO",
     "Displays information about a drive on the inter-drive chain\n\n"
     " DRIVEINDEXINFO <ControllerNumber> <DriveIndex>\n\n" CONTROLLER_LINE
     " <DriveIndex> is the index of the drive on the chain\n",
     HelpAccess::Everyone, DriveIndexInfoCommand},
    {"DRIVEINFO",
     "Displays information about the drive\n\n"
     " DRIVEINFO <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, DriveInfoCommand},
    {"DRIVEDIAGPACKET",
     "Displays a diagnostic packet from an axis using big packet transfer\n\n"
     " DRIVEDIAGPACKET <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, DriveDiagPacketCommand},
};

}  // namespace

std::span<const ConsoleCommand> DebugAndDriveCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
