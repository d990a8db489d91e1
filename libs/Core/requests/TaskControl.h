#pragma once

#include <array>
#include <cstdint>

#include "Core/link/DriveTable.h"
#include "Core/requests/WordBlocks.h"

// Commands that read and steer a controller's tasks. Like all requests they take no lock: their callers hold the
// SharedSpaceLock.

namespace Vantorel::Stratova {

/// The states of the six user tasks, then of three system tasks of the controller.
using TaskStates = std::array<uint32_t, 9>;

/// The error codes of the six user tasks.
using TaskErrors = std::array<uint32_t, 6>;

/// Kernel interrupt times in microseconds. A controller that reports no interrupts yields an infinity or not a
/// number.
struct KernelTimes {
    float last;
    float worst;
};

/// A program name of the controller's file system, with its NUL.
using ProgramNameWords = WordBlock<7>;

TaskStates ReadTaskStates(DriveRecord& drive);
TaskErrors ReadTaskErrors(DriveRecord& drive);

/// The code of the error that last stopped the controller.
uint32_t ReadFatalError(DriveRecord& drive);

KernelTimes ReadKernelTimes(DriveRecord& drive);

void SendResetTask(DriveRecord& drive, uint32_t task);
void SendStartTask(DriveRecord& drive, uint32_t task);
void SendResetKernelTimes(DriveRecord& drive);
/// Stops the motion of the axes that `axisWord` names; 1023 for all.
void SendAbortAllAxes(DriveRecord& drive, uint32_t axisWord);
void SendResetAllTasks(DriveRecord& drive);
/// Starts (1) or stops (0) the LEDs of the axis that the routing target selects.
void SendBlinkAxis(DriveRecord& drive, uint32_t on);
/// Runs a program of the controller's file system on a task.
void SendRunDownloadedProgram(DriveRecord& drive, uint32_t task, const ProgramNameWords& name);
void SendReEnumerateAxisMap(DriveRecord& drive);

/// Whether every device on the chain runs the controller's firmware. Routes to the controller itself first.
bool QueryChainFirmwareMatch(DriveRecord& drive);

/// Whether a device of this type code takes firmware from the loader.
bool IsLoaderDeviceType(uint32_t deviceType);

/// Tells the controller itself to restart, with the two words that say how; no result follows.
void SendRebootCommand(DriveRecord& drive, uint32_t first, uint32_t second);

}  // namespace Vantorel::Stratova
