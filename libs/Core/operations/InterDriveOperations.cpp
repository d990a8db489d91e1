#include "Core/operations/InterDriveOperations.h"

#include <chrono>

#include "Core/operations/ControllerOperation.h"
#include "Core/requests/TaskControl.h"
#include "Platform/Clock.h"

namespace Vantorel::Stratova {
namespace {

using std::chrono::milliseconds;

/// What the chain needs to settle after a reset and after an enumeration.
constexpr milliseconds kResetTimeout{1000};
constexpr uint32_t kResetRetries = 6;
constexpr milliseconds kEnumerationTime{1500};

InterDriveChainInfo RunInterDrive(DriveRecord& drive, InterDriveMode mode) {
    InterDriveChainInfo info{};
    RunInterDriveCommand(drive, mode, info);
    return info;
}

}  // namespace

InterDriveChainInfo InterDriveReset(uint32_t controller) {
    CheckControllerNumber(controller);
    const SharedSpaceLock lock;
    const OverrideEthernetTimeouts timeouts(kResetTimeout, kResetRetries);
    CheckNetworkOpen();
    return RunInterDrive(ConnectedDrive(controller), InterDriveMode::Reset);
}

InterDriveChainInfo ReEnumerateAxisMap(uint32_t controller) {
    return ControllerOperation(controller, [](DriveRecord& drive) {
        SendReEnumerateAxisMap(drive);
        Platform::Sleep(kEnumerationTime);
        return RunInterDrive(drive, InterDriveMode::Reset);
    });
}

InterDriveChainInfo InterDriveGetStatus(uint32_t controller) {
    return ControllerOperation(controller,
                               [](DriveRecord& drive) { return RunInterDrive(drive, InterDriveMode::Status); });
}

void BlinkAxis(uint32_t controller, uint32_t on) {
    CheckControllerNumber(controller);
    CheckNetworkOpen();
    SendBlinkAxis(ConnectedDrive(controller), on);
}

void TriggerTaskUsageStats(uint32_t controller, uint32_t mode, uint32_t samples) {
    ControllerOperation(controller, [&](DriveRecord& drive) { SendTriggerTaskUsageStats(drive, mode, samples); });
}

void GetTaskUsageStats(uint32_t controller, TaskUsageStatInfo& info) {
    ControllerOperation(controller, [&](DriveRecord& drive) { ReadTaskUsageStats(drive, info); });
}

}  // namespace Vantorel::Stratova
