#include "Core/operations/TaskOperations.h"

#include <chrono>

#include "Core/operations/ControllerOperation.h"
#include "Core/operations/Guards.h"
#include "Core/requests/DriveInformation.h"
#include "Core/requests/ProgramTransfer.h"
#include "Core/state/ErrorMessages.h"
#include "Core/state/Limits.h"
#include "Core/state/SharedSpaceLock.h"
#include "Core/symbols/TaskSlots.h"
#include "Platform/Clock.h"

namespace Vantorel::Stratova {
namespace {

using std::chrono::milliseconds;

constexpr size_t kMaxProgramName = 25;
constexpr milliseconds kRebootTime{14000};
constexpr milliseconds kSettleTime{10};

/// Shows other processes, through the controller's two events, that it is rebooting while this lives.
class RebootEvents {
public:
    explicit RebootEvents(DriveRecord& drive) : drive_(drive) {
        if (drive_.resetEvent && drive_.resettingEvent) {
            drive_.resetEvent->Reset();
            drive_.resettingEvent->Set();
        }
    }
    RebootEvents(const RebootEvents&) = delete;
    RebootEvents& operator=(const RebootEvents&) = delete;
    ~RebootEvents() {
        if (drive_.resetEvent && drive_.resettingEvent) {
            drive_.resettingEvent->Reset();
            drive_.resetEvent->Set();
        }
    }

private:
    DriveRecord& drive_;
};

}  // namespace

void AbortAllAxisMotion(uint32_t controller, uint32_t axisWord) {
    ControllerOperation(controller, [&](DriveRecord& drive) {
        SendAbortAllAxes(drive, axisWord);
        Platform::Sleep(kSettleTime);
    });
}

void RebootController(uint32_t controller, uint32_t restart) {
    ControllerOperation(controller, [&](DriveRecord& drive) {
        const RebootEvents events(drive);
        ClearControllerSymbols(controller);
        SendRebootCommand(drive, restart, 0);
        Platform::Sleep(kRebootTime);
        QueryDriveInfo(drive);  // answering at all is what counts
    });
}

void ResetTask(uint32_t controller, uint32_t task) {
    CheckControllerNumber(controller);
    CheckTaskNumber(task);
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    SendResetTask(ConnectedDrive(controller), task);
    ClearSymbols(controller, task);
    Platform::Sleep(kSettleTime);
}

void StartTaskWithNoProgram(uint32_t controller, uint32_t task) {
    CheckControllerNumber(controller);
    const SharedSpaceLock lock;
    DriveRecord& drive = ConnectedDrive(controller);
    CheckNetworkOpen();
    CheckTaskNumber(task);
    SendStartTask(drive, task);
}

void ResetAllTasks(uint32_t controller) {
    ControllerOperation(controller, [](DriveRecord& drive) {
        SendResetAllTasks(drive);
        ClearAllSymbols();
        Platform::Sleep(kSettleTime);
    });
}

void StopTask(uint32_t controller, uint32_t task) {
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    CheckTaskLoaded(controller, task);
    CheckSymbolsValidated(controller, task);
    SendDebugCommand(ConnectedDrive(controller), task, DebugAction::Stop);
}

void RunDownloadedProgram(uint32_t controller, uint32_t task, std::string_view name) {
    if (name.size() > kMaxProgramName) {
        throw ErrorRecord(ErrorCode::FileNameTooLong, name);
    }
    ControllerOperation(controller, [&](DriveRecord& drive) {
        SendRunDownloadedProgram(drive, task, TextToWords<std::tuple_size_v<ProgramNameWords>>(name));
    });
}

TaskStates GetTaskStates(uint32_t controller) {
    return ControllerOperation(controller, ReadTaskStates);
}

TaskErrors GetTaskErrors(uint32_t controller) {
    return ControllerOperation(controller, ReadTaskErrors);
}

uint32_t GetFatalError(uint32_t controller) {
    return ControllerOperation(controller, ReadFatalError);
}

ControllerError GetTaskErrorString(uint32_t controller, uint32_t task) {
    CheckControllerNumber(controller);
    CheckTaskNumber(task);
    const uint32_t code = GetTaskErrors(controller)[task];
    return {code, TaskErrorMessage(code)};
}

ControllerError GetFatalErrorString(uint32_t controller) {
    const uint32_t code = GetFatalError(controller);
    return {code, FatalErrorMessage(code)};
}

KernelTimes GetKernelTimes(uint32_t controller) {
    return ControllerOperation(controller, ReadKernelTimes);
}

void ResetKernelTimes(uint32_t controller) {
    ControllerOperation(controller, SendResetKernelTimes);
}

SymbolsLoaded AreSymbolsLoaded(uint32_t controller, uint32_t task) {
    CheckControllerNumber(controller);
    CheckTaskNumber(task);
    const TaskSymbolTables* tables = FindTaskSlot(controller, task);
    if (tables == nullptr || !tables->loaded) {
        return {false, "NA"};
    }
    return {true, tables->applicationFileName};
}

}  // namespace Vantorel::Stratova
