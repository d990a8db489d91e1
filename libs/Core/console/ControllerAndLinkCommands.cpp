#include <cstdio>

#include "Common/Text.h"
#include "Core/console/ConsoleCommand.h"
#include "Core/operations/AxisRouting.h"
#include "Core/operations/FirmwareOperations.h"
#include "Core/operations/InterDriveOperations.h"
#include "Core/operations/NetworkOperations.h"
#include "Core/operations/SharedSettings.h"
#include "Core/operations/TaskOperations.h"
#include "Core/program/Applications.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/ProcessState.h"

namespace Vantorel::Stratova {
namespace {

#define CONTROLLER_LINE " <ControllerNumber> is the controller index from OpenNetwork\n"

/// A command without arguments that shows one number of the shared settings.
template <auto Operation>
std::string SettingCommand(ConsoleArgumentLine& line, std::string_view format) {
    line.ExpectNoMoreArguments();
    return Sprintf(format, Operation());
}

std::string GetNumOfProcsCommand(ConsoleArgumentLine& line) {
    return SettingCommand<GetNumOfProcs>(line, "The current number of connections to this DLL is:  %d");
}

std::string GetEthernetTimeoutCommand(ConsoleArgumentLine& line) {
    return SettingCommand<GetEthernetTimeout>(line, "The current Ethernet timeout is:  %d");
}

std::string GetEthernetMaxRetrysCommand(ConsoleArgumentLine& line) {
    return SettingCommand<GetEthernetMaxRetrys>(line, "The current Ethernet max retries is:  %d");
}

/// Closes the links and leaves the programs' symbols where they are.
std::string ExitCommand(ConsoleArgumentLine& line) {
    line.ExpectNoMoreArguments();
    CloseNetwork();
    return {};
}

std::string AreSymbolsLoadedCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    const SymbolsLoaded symbols = AreSymbolsLoaded(controller, task);
    return symbols.loaded ? Sprintf("Symbols loaded from file %s", symbols.fileName) : std::string("No Symbols loaded");
}

void AbortAllAxes(uint32_t controller) {
    constexpr uint32_t kEveryAxis = 0x3FF;
    AbortAllAxisMotion(controller, kEveryAxis);
}

std::string InterDriveResetCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    const InterDriveChainInfo chain = InterDriveReset(controller);
    return Sprintf(
        "\tInter-drive reset detected %d devices on chain\n\t\tAxis Mask: 0x%X\n\t\tAxis Mismatch: %d\n"
        "\t\tReboot Count: %d",
        chain.devices, chain.axisMask, chain.axisMismatch, chain.rebootCount);
}

std::string_view ConfigurationText(uint32_t configuration) {
    switch (static_cast<int32_t>(configuration)) {
    case -1:
        return "Master node";
    case 0:
        return "No connections";
    case 1:
        return "Slave node";
    default:
        return "Slave node (last device on chain)";
    }
}

std::string InterDriveGetStatusCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    const InterDriveChainInfo chain = InterDriveGetStatus(controller);
    return Sprintf(
        "\tInter-drive status:\n\t\tNumber of devices on chain: %d\n\t\tError status: 0x%0x\n\t\tState: %s\n"
        "\t\tConfiguration: %s\n\t\tAddress: %d\n\t\tAxis Mask: 0x%X\n\t\tAxis Mismatch: %d\n"
        "\t\tReboot Count: %d\n\t\tMaster Enum Count: %d\n\t\tSlave Enum Count: %d\n"
        "\t\tSingle Enum Count: %d\n\t\tCommunication Error Count: %d\n\t\tBus Reconfig Count: %d\n"
        "\t\tLast Reboot Link Status: 0x%X\n\t\tPeer to Peer: %s\n",
        chain.devices, chain.errorStatus, chain.state == 1 ? "Active" : "Inactive",
        ConfigurationText(chain.configuration), chain.address, chain.axisMask, chain.axisMismatch, chain.rebootCount,
        chain.masterEnumerations, chain.slaveEnumerations, chain.singleEnumerations, chain.communicationErrors,
        chain.busReconfigurations, chain.lastRebootLinkStatus, chain.peerToPeer == 1 ? "Yes" : "No");
}

std::string TriggerTaskUsageStatsCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const std::string mode = ToUpper(line.ParseArgument<std::string>());
    const auto samples = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    uint32_t code = 0;
    if (mode == "TASK_AVG") {
        code = 1;
    } else if (mode == "KERN_AVG") {
        code = 2;
    } else if (mode == "KERN_MAX") {
        code = 3;
    } else {
        throw ErrorRecord(ErrorCode::InvalidConsoleArgument, "2 | invalid mode type");
    }
    TriggerTaskUsageStats(controller, code, samples);
    return {};
}

std::string TaskUsageText(const TaskUsageStatInfo& info) {
    // A sampling that runs leaves the mode alone, so what remains is looked at first.
    if (info.samplesRemaining != 0) {
        return Sprintf("\n\tBusy collecting samples, %d samples remaining (%f seconds)", info.samplesRemaining,
                       info.remainingSeconds);
    }
    if (info.mode == 0) {
        return "\n\tNo \"trigger\" issued.";
    }
    if (info.mode == 1) {
        static constexpr std::string_view kNames[] = {"Task0\t\t",   "Task1\t\t",        "Task2\t\t",   "Task3\t\t",
                                                      "Task4\t\t",   "Task5\t\t",        "Command\t\t", "Ethernet\t",
                                                      "Display\t\t", "Communications\t", "Idle\t\t"};
        std::string text = "\n\tTask usage (percent scheduling):";
        for (size_t i = 0; i < std::size(kNames); ++i) {
            const double percent = static_cast<double>(info.counts[i]) / static_cast<double>(info.total) * 100.0;
            // The Ethernet line has always carried a blank before its line end.
            text += Sprintf("\n\t\t%s - %f%%%s", kNames[i], percent, i == 7 ? " " : "");
        }
        return text + Sprintf("\n\n\t\t\t Over %d samples (%f seconds)", info.total, info.totalSeconds);
    }
    std::string text = "\n\tKernel usage (percentage of 50 uSec quantum)\n\t\t";
    for (uint32_t slot = 0; slot < std::size(info.slots); ++slot) {
        text += Sprintf("Slot%d\t\t - %d%%\n\t\t", slot, info.slots[slot]);
    }
    return text + Sprintf("\t Over %d samples (%f seconds)", info.total, info.totalSeconds);
}

std::string GetTaskUsageStatsCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    TaskUsageStatInfo info{};
    GetTaskUsageStats(controller, info);
    return TaskUsageText(info);
}

std::string DumpReferencesXmlStringCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    const std::string xml = DumpReferencesXmlString(controller, task);
    std::fputs(xml.c_str(), stdout);
    std::fflush(stdout);
    return {};
}

/// The debug performance counter: the time that measured work took, in ticks of the counter's frequency. Nothing in
/// the library measures any work, so it holds no samples.
struct DebugPerformanceCounter {
    int64_t frequency = 1'000'000'000;
    int64_t samples = 0;
    int64_t ticks = 0;
};

struct PerformanceTimes {
    double totalMilliseconds = 0.0;
    double averageMilliseconds = 0.0;
};

PerformanceTimes ReadPerformanceCounter() {
    static const DebugPerformanceCounter counter;
    if (counter.frequency == 0 || counter.samples == 0) {
        return {};
    }
    const double total = static_cast<double>(counter.ticks) / static_cast<double>(counter.frequency) * 1000.0;
    return {total, total / static_cast<double>(counter.samples)};
}

std::string QueryPerformanceCounterCommand(ConsoleArgumentLine& line) {
    line.ExpectNoMoreArguments();
    const PerformanceTimes times = ReadPerformanceCounter();
    return Sprintf("\tTotal Time (Msec):\t%f\n\tAverage Time (Msec):\t%f", times.totalMilliseconds,
                   times.averageMilliseconds);
}

std::string PluginCommandCommand(ConsoleArgumentLine& line) {
    constexpr uint32_t kNoAccess = 3;
    enum : uint32_t { kLoad = 1, kValid = 5, kStarted = 6 };
    const auto controller = line.ParseArgument<uint32_t>();
    const std::string access = ToUpper(line.ParseArgument<std::string>());
    const std::string mode = ToUpper(line.ParseArgument<std::string>());
    const std::string name = mode == "LOAD" ? line.ParseArgument<std::string>() : std::string();
    line.ExpectNoMoreArguments();
    if (access != "NONE") {
        throw ErrorRecord(ErrorCode::InvalidConsoleArgument, "2 | unknown access type");
    }
    uint32_t code = 0;
    if (mode == "LOAD") {
        code = kLoad;
    } else if (mode == "VALID") {
        code = kValid;
    } else if (mode == "STARTED") {
        code = kStarted;
    } else {
        throw ErrorRecord(ErrorCode::InvalidConsoleArgument, "3 | unknown mode type");
    }
    uint32_t flag = 0;
    PluginCommand(controller, kNoAccess, code, name, flag);
    if (code == kValid) {
        return Sprintf("State of PluginFileValid Flag: %d", flag);
    }
    return code == kStarted ? Sprintf("State of PluginStarted Flag: %d", flag) : std::string();
}

std::string SendDuplicateCommand(ConsoleArgumentLine& /*line*/) {
    GetSharedSpace().sendTwice.store(1);
    return {};
}

std::string GetEthernetStatsCommand(ConsoleArgumentLine& /*line*/) {
    const SharedSpace& space = GetSharedSpace();
    return Sprintf(
        "\tNumber of Retry Attempts: %d\n\tNumber of Duplicate Packets: %d\n\tNumber of Delayed Packets: %d\n",
        space.retryAttempts.load(), space.duplicatePackets.load(), space.delayedPackets.load());
}

constexpr ConsoleCommand kCommands[] = {
    {"EXIT", "", HelpAccess::NoHelp, ExitCommand},
    {"ARESYMBOLSLOADED",
     "Displays whether symbols are loaded on a user task, and from which file\n\n"
     " ARESYMBOLSLOADED <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE
     " <TaskNumber> is the user task number to query\n",
     HelpAccess::Everyone, AreSymbolsLoadedCommand},
    {"ABORTALLAXIS",
     "Aborts the motion of every axis on the controller\n\n"
     " ABORTALLAXIS <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, OperationCommand<AbortAllAxes, uint32_t>},
    {"BLINKAXIS",
     "Blinks the LEDs of the selected axis\n\n"
     " BLINKAXIS <ControllerNumber> <BlinkOnOff>\n\n" CONTROLLER_LINE
     " <BlinkOnOff> is the blink state (0 = off, 1 = on)\n",
     HelpAccess::Everyone, LockedOperationCommand<BlinkAxis, uint32_t, uint32_t>},
    {"RESETALLTASKS",
     "Stops every user task and aborts all motion\n\n"
     " RESETALLTASKS <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, OperationCommand<ResetAllTasksCommand, uint32_t>},
    {"INTERDRIVERESET",
     "Initiates communication with the slave drives of the inter-drive network\n\n"
     " INTERDRIVERESET <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, InterDriveResetCommand},
    {"INTERDRIVEGETSTATUS",
     "Displays the status of the inter-drive network\n\n"
     " INTERDRIVEGETSTATUS <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, InterDriveGetStatusCommand},
    {"SELECTINTERDRIVEAXIS",
     "Redirects communication to a slave axis of the inter-drive network\n\n"
     " SELECTINTERDRIVEAXIS <ControllerNumber> <AxisNumber>\n\n" CONTROLLER_LINE
     " <AxisNumber> is the axis to direct communication to (1023 for the controller itself)\n",
     HelpAccess::Everyone, LockedOperationCommand<SelectInterDriveAxis, uint32_t, uint32_t>},
    {"GETNUMOFPROCS",
     "Displays the number of Vantorel processes attached to the shared memory\n\n"
     " GETNUMOFPROCS\n",
     HelpAccess::Everyone, GetNumOfProcsCommand},
    {"GETETHERNETTIMEOUT",
     "Displays the Ethernet timeout in milliseconds\n\n"
     " GETETHERNETTIMEOUT\n",
     HelpAccess::Everyone, GetEthernetTimeoutCommand},
    {"GETETHERNETMAXRETRYS",
     "Displays the number of Ethernet retries\n\n"
     " GETETHERNETMAXRETRYS\n",
     HelpAccess::Everyone, GetEthernetMaxRetrysCommand},
    {"SETETHERNETTIMEOUT",
     "Sets the Ethernet timeout in milliseconds\n\n"
     " SETETHERNETTIMEOUT <Timeout>\n\n",
     HelpAccess::Everyone, OperationCommand<SetEthernetTimeout, uint32_t>},
    {"SETETHERNETMAXRETRYS",
     "Sets the number of Ethernet retries\n\n"
     " SETETHERNETMAXRETRYS <MaxRetries>\n\n",
     HelpAccess::Everyone, OperationCommand<SetEthernetMaxRetrys, uint32_t>},
    {"TRIGGERTASKUSAGESTATS",
     "Starts the collection of task usage statistics\n\n"
     " TRIGGERTASKUSAGESTATS <ControllerNumber> <Mode> <NumberOfSamples>\n\n" CONTROLLER_LINE
     " <Mode> is the statistic to collect: TASK_AVG, KERN_AVG or KERN_MAX\n"
     " <NumberOfSamples> is the number of 1 ms samples to collect\n",
     HelpAccess::Everyone, TriggerTaskUsageStatsCommand},
    {"GETTASKUSAGESTATS",
     "Displays the task usage statistics collected\n\n"
     " GETTASKUSAGESTATS <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, GetTaskUsageStatsCommand},
    {"DUMPREFERENCESXMLSTRING", "No help available\n", HelpAccess::Everyone, DumpReferencesXmlStringCommand},
    {"QUERYPERFORMANCECOUNTER",
     "Displays the time measured by the debug performance counter\n\n"
     " QUERYPERFORMANCECOUNTER\n",
     HelpAccess::MakerOnlyHelp, QueryPerformanceCounterCommand},
    {"PLUGINCOMMAND",
     "Load code, enable kernel scanning, and retrieve data associated with debug\nand custom control utility\n\n"
     "PLUGINCOMMAND <ControllerNumber> <AccessType> <Mode> <FileName>\n    <CalculateCRC>\n\n" CONTROLLER_LINE
     " <AccessType> is the access to the plug-in: NONE\n"
     " <Mode> is the plug-in operation\n"
     "    LOAD loads the plug-in file\n"
     "    VALID displays whether the plug-in file is valid\n"
     "    STARTED displays whether the plug-in has started\n"
     " <FileName> is the plug-in file to LOAD, with the extension \".fplg\"\n"
     " <CalculateCRC> says whether the file's check sum is worked out\n",
     HelpAccess::Everyone, PluginCommandCommand},
    {"SENDDUPLICATE",
     "Sends the next Ethernet packet twice\n\n"
     " SENDDUPLICATE\n",
     HelpAccess::MakerOnlyHelp, SendDuplicateCommand},
    {"GETETHERNETSTATS",
     "Displays the Ethernet traffic statistics\n\n"
     " GETETHERNETSTATS\n",
     HelpAccess::Everyone, GetEthernetStatsCommand},
};

}  // namespace

std::span<const ConsoleCommand> ControllerAndLinkCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
