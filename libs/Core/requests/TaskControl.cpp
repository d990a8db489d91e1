#include "Core/requests/TaskControl.h"

#include <algorithm>

#include "Core/link/CommandChannel.h"

namespace Vantorel::Stratova {

TaskStates ReadTaskStates(DriveRecord& drive) {
    SendCommand(drive, {Command::ReadTaskStates});
    TaskStates states{};
    const ResultWords first = FetchResult(drive);
    std::copy_n(first.words.begin(), 5, states.begin());
    // The second fetch holds task 5 and then the system tasks out of their order.
    const ResultWords second = FetchResult(drive);
    states[5] = second[0];
    states[8] = second[1];
    states[6] = second[2];
    states[7] = second[3];
    return states;
}

TaskErrors ReadTaskErrors(DriveRecord& drive) {
    SendCommand(drive, {Command::ReadTaskErrors});
    TaskErrors errors{};
    std::ranges::copy(FetchResult(drive).words, errors.begin());
    return errors;
}

uint32_t ReadFatalError(DriveRecord& drive) {
    SendCommand(drive, {Command::ReadFatalError});
    return FetchResult(drive)[0];
}

KernelTimes ReadKernelTimes(DriveRecord& drive) {
    SendCommand(drive, {Command::ReadKernelTimes});
    const ResultWords results = FetchResult(drive);
    const auto interrupts = static_cast<float>(results[2]);
    return {static_cast<float>(results[0]) / interrupts, static_cast<float>(results[1]) / interrupts};
}

void SendResetTask(DriveRecord& drive, uint32_t task) {
    SendCommand(drive, {Command::ResetTask, {0, task}});
}

void SendStartTask(DriveRecord& drive, uint32_t task) {
    SendCommand(drive, {Command::StartTask, {0, task}});
}

void SendResetKernelTimes(DriveRecord& drive) {
    SendCommand(drive, {Command::ResetKernelTimes});
}

void SendAbortAllAxes(DriveRecord& drive, uint32_t axisWord) {
    SendCommand(drive, {Command::AbortAllAxes, {axisWord}});
}

void SendResetAllTasks(DriveRecord& drive) {
    SendCommand(drive, {Command::ResetAllTasks});
}

void SendBlinkAxis(DriveRecord& drive, uint32_t on) {
    SendCommand(drive, {Command::BlinkAxis, {on}});
}

void SendRunDownloadedProgram(DriveRecord& drive, uint32_t task, const ProgramNameWords& name) {
    SendCommand(drive, {Command::RunDownloadedProgram, {task, name[0], name[1], name[2], name[3], name[4]}});
    SendCommand(drive, {Command::RunDownloadedProgram, {name[5], name[6]}});
}

void SendReEnumerateAxisMap(DriveRecord& drive) {
    SendCommand(drive, {Command::ReEnumerateAxisMap});
}

bool QueryChainFirmwareMatch(DriveRecord& drive) {
    RouteToControllerItself();
    SendCommand(drive, {Command::QueryChainFirmwareMatch});
    return FetchResult(drive)[0] == 1;
}

bool IsLoaderDeviceType(uint32_t deviceType) {
    return deviceType == 7 || deviceType == 8 || deviceType == 10;
}

void SendRebootCommand(DriveRecord& drive, uint32_t first, uint32_t second) {
    RouteToControllerItself();
    SendCommand(drive, {Command::Reboot, {first, second}});
}

}  // namespace Vantorel::Stratova
