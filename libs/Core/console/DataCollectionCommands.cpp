#include <new>

#include "Core/console/ConsoleCommand.h"
#include "Core/console/ScopeDumpFile.h"
#include "Core/operations/CollectOperations.h"
#include "Core/operations/TaskOperations.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/TaskState.h"
#include "Platform/Clock.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Stratova {
namespace {

#define CONTROLLER_LINE " <ControllerNumber> is the controller index from OpenNetwork\n"

/// What the dumps that follow hold, until it is reset; shared by every caller of the console.
ScopeDumpSelection& Selection() {
    static ScopeDumpSelection selection{};
    return selection;
}

constexpr auto kPollInterval = std::chrono::milliseconds(50);

std::string AllocateCollectMemoryCommand(ConsoleArgumentLine& line) {
    LockedOperationCommand<AllocateCollectMemory, uint32_t, int32_t>(line);
    return "Scope Memory Allocated Successfully";
}

std::string FreeCollectMemoryCommand(ConsoleArgumentLine& line) {
    LockedOperationCommand<FreeCollectMemory, uint32_t>(line);
    return "Scope Memory De-Allocated Successfully";
}

std::string HaltDataCollectCommand(ConsoleArgumentLine& line) {
    OperationCommand<HaltDataCollect, uint32_t>(line);
    return "Collection Halted";
}

CollectStatus LockedCollectStatus(uint32_t controller) {
    const SharedSpaceLock lock;
    return GetCollectStatus(controller);
}

std::string GetCollectStatusCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    const CollectStatus status = LockedCollectStatus(controller);
    return Sprintf(
        "\tCollection Status:\n\t\tMax Points Allowed: %d\n\t\tNumber of Points Allocated: %d\n"
        "\t\tNumber of Points Collected: %d\n\t\tCollection Status: 0x%X\n\t\tTrigger ID: %d",
        status.maximumSamples, status.allocatedSamples, status.collectedSamples, status.status, status.triggerId);
}

void TriggerUntasked(uint32_t controller, uint32_t rate) {
    TriggerScopeCollect(controller, rate, kNoTask);
}

/// The item word is compared as it is typed.
std::string DumpScopeSetupCommand(ConsoleArgumentLine& line) {
    line.ParseArgument<uint32_t>();
    const std::string word = line.ParseArgument<std::string>();
    uint32_t mask = 0;
    if (line.HasMoreArguments()) {
        mask = line.ParseArgument<uint32_t>();
        line.ExpectNoMoreArguments();
    }
    ScopeDumpSelection& selection = Selection();
    if (word == "RESET") {
        selection.fill(0);
        return {};
    }
    const std::optional<size_t> item = ScopeItemOfWord(word);
    if (!item) {
        throw ErrorRecord(ErrorCode::InvalidConsoleArgument, "2|Invalid Item Name " + word);
    }
    if (word == "PROGRAMCOUNTER") {
        selection[*item] = 1;
        return {};
    }
    if (mask == 0) {
        throw ErrorRecord(ErrorCode::InvalidConsoleArgument, "3|Axis Mask not specified for axis type item");
    }
    selection[*item] = static_cast<uint16_t>(mask);
    return {};
}

std::string DumpScopeDataCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto points = line.ParseArgument<int32_t>();
    const std::string name = line.ParseArgument<std::string>();
    line.ExpectNoMoreArguments();
    if (points < 1) {
        throw ErrorRecord(ErrorCode::InvalidConsoleArgument, "2|invalid number of points");
    }
    const ScopeDumpSelection selection = Selection();
    Platform::FileReplacement file(name);
    if (!file.IsOpen()) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, name);
    }
    const std::vector<ScopeItem> needed = NeededScopeRequests(selection);
    ScopeRequests requests;
    uint32_t rate = 0;
    try {
        try {
            for (const ScopeItem request : needed) {
                requests[static_cast<size_t>(request)].emplace().words.resize(
                    static_cast<size_t>(points) * kScopeBlocks * RowOf(request).wordsPerSample);
            }
        } catch (const std::bad_alloc&) {
            throw ErrorRecord(ErrorCode::OutOfMemory, "Could not allocate enough memory for collection dump");
        }
        for (const ScopeItem request : needed) {
            ScopeRequestData& data = *requests[static_cast<size_t>(request)];
            data.samples =
                DumpScopeDataItem(controller, points, request, {data.words, data.first, data.second, data.third, rate});
        }
    } catch (const ErrorRecord&) {
        (void)file.Commit();  // a dump that fails before it has data leaves an empty file
        throw;
    }
    // A failed write makes the commit fail, so the lines need no check of their own.
    WriteScopeDumpFile(selection, requests, points, static_cast<int32_t>(rate),
                       [&](std::string_view text) { (void)file.Write(text); });
    if (!file.Commit()) {
        throw ErrorRecord(ErrorCode::FileCreateFailed, name);
    }
    return {};
}

/// Waits for a collection to start, then without limit for it to end.
std::string WaitForCollectDoneCommand(ConsoleArgumentLine& line) {
    constexpr uint32_t kCollecting = 0x2;
    constexpr uint32_t kTriggered = 0x8;
    const auto controller = line.ParseArgument<uint32_t>();
    const auto timeout = line.ParseArgument<int32_t>();
    line.ExpectNoMoreArguments();
    const int32_t limit = timeout / kPollInterval.count();
    CollectStatus status = LockedCollectStatus(controller);
    for (int32_t polls = 0;;) {
        if ((status.status & kCollecting) != 0) {
            while ((status.status & kCollecting) != 0) {
                status = LockedCollectStatus(controller);
                Platform::Sleep(kPollInterval);
            }
            return {};
        }
        Platform::Sleep(kPollInterval);
        if (++polls > limit) {
            return (status.status & kTriggered) != 0 ? std::string() : "Timed out waiting for collection to start\n";
        }
        status = LockedCollectStatus(controller);
    }
}

std::string WaitForProgramDoneCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    const auto timeout = line.ParseArgument<int32_t>();
    line.ExpectNoMoreArguments();
    if (task >= TaskStates().size()) {
        throw ErrorRecord(ErrorCode::TaskOutOfBounds, task);
    }
    TaskStates states = GetTaskStates(controller);
    const auto state = [&] { return static_cast<TaskState>(states[task]); };
    if (state() != TaskState::ProgramRunning) {
        return {};
    }
    const int32_t limit = timeout / kPollInterval.count();
    for (int32_t polls = 0;;) {
        if (state() == TaskState::ProgramComplete) {
            return {};
        }
        Platform::Sleep(kPollInterval);
        if (++polls > limit) {
            if (state() == TaskState::ProgramRunning) {
                return "Timed out waiting for program to finish\n";
            }
            return state() == TaskState::Error ? "A Task error occurred during execution\n" : "";
        }
        states = GetTaskStates(controller);
    }
}

constexpr ConsoleCommand kCommands[] = {
    {"ALLOCATECOLLECTMEMORY",
     "Sets the number of data points to collect\n\n"
     " ALLOCATECOLLECTMEMORY <ControllerNumber> <NumCollectPoints>\n\n" CONTROLLER_LINE
     " <NumCollectPoints> is the number of data points to collect\n",
     HelpAccess::Everyone, AllocateCollectMemoryCommand},
    {"FREECOLLECTMEMORY",
     "Frees the memory of the data collection\n\n"
     " FREECOLLECTMEMORY <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, FreeCollectMemoryCommand},
    {"GETCOLLECTSTATUS",
     "Displays the status of the data collection\n\n"
     " GETCOLLECTSTATUS <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, GetCollectStatusCommand},
    {"TRIGGERSCOPECOLLECT",
     "Starts the data collection\n\n"
     " TRIGGERSCOPECOLLECT <ControllerNumber> <CollectionRate>\n\n" CONTROLLER_LINE
     " <CollectionRate> is the time between samples\n"
     "    In servo cycles on a single-axis controller or when directed to an axis,\n"
     "    in milliseconds when directed to the master controller\n",
     HelpAccess::Everyone, LockedOperationCommand<TriggerUntasked, uint32_t, uint32_t>},
    {"HALTDATACOLLECT",
     "Halts the data collection\n\n"
     " HALTDATACOLLECT <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, HaltDataCollectCommand},
    {"DUMPSCOPESETUP",
     "Chooses the items and axes that DumpScopeData writes\n\n"
     " DUMPSCOPESETUP <ControllerNumber> <ItemName> <AxisMask>\n\n" CONTROLLER_LINE " <ItemName> is the item to dump\n"
     "    RESET resets the configuration (clears all previous sets)\n"
     "    POSITIONCOMMAND position command\n"
     "    VELOCITYCOMMAND velocity command\n"
     "    ACCELERATIONCOMMAND acceleration command\n"
     "    POSITIONFEEDBACK position feedback\n"
     "    VELOCITYFEEDBACK velocity feedback\n"
     "    POSITIONERROR position error\n"
     "    VELOCITYERROR velocity error\n"
     "    EXTERNALFEEDBACK external feedback\n"
     "    AXISFAULT axis fault status\n"
     "    AXISSTATUS axis status\n"
     "    CURRENTCOMMAND current command\n"
     "    CURRENTFEEDBACK current feedback\n"
     "    CURRENTERROR current error\n"
     "    ANALOGINPUTZERO analog input 0\n"
     "    ANALOGINPUTONE analog input 1\n"
     "    ANALOGOUTPUTZERO analog output 0\n"
     "    ANALOGOUTPUTONE analog output 1\n"
     "    DIGITALINPUTZERO digital input port 0\n"
     "    DIGITALINPUTONE digital input ports 1 and 2\n"
     "    DIGITALOUTPUTZERO digital output port 0\n"
     "    DIGITALOUTPUTONE digital output ports 1 and 2\n"
     "    OPTIONALDATAONE optional data 1\n"
     "    OPTIONALDATATWO optional data 2\n"
     "    PROGRAMCOUNTER program counter for the SCOPETRIG task\n"
     " <AxisMask> is the mask of the axes to show for an axis quantity\n",
     HelpAccess::Everyone, DumpScopeSetupCommand},
    {"DUMPSCOPEDATA",
     "Writes the collected data into a file\n\n"
     " DUMPSCOPEDATA <ControllerNumber> <NumPoints> <OutputFile>\n\n" CONTROLLER_LINE
     " <NumPoints> is the number of points to write\n"
     " <OutputFile> is the file to write\n",
     HelpAccess::Everyone, DumpScopeDataCommand},
    {"WAITFORCOLLECTDONE",
     "Waits for the data collection to finish\n\n"
     " WAITFORCOLLECTDONE <ControllerNumber> <Timeout>\n\n" CONTROLLER_LINE
     " <Timeout> is the time in milliseconds to wait for the collection to start\n",
     HelpAccess::Everyone, WaitForCollectDoneCommand},
    {"WAITFORPROGRAMDONE",
     "Waits for a program on a user task to finish\n\n"
     " WAITFORPROGRAMDONE <ControllerNumber> <TaskNumber> <Timeout>\n\n" CONTROLLER_LINE
     " <TaskNumber> is the user task number\n"
     " <Timeout> is the time in milliseconds to wait\n",
     HelpAccess::Everyone, WaitForProgramDoneCommand},
};

}  // namespace

std::span<const ConsoleCommand> DataCollectionCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
