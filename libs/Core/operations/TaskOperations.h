#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Core/requests/TaskControl.h"

// What applications and the console do with the tasks of a controller. Each takes the SharedSpaceLock itself,
// except AreSymbolsLoaded, which asks only the host.

namespace Vantorel::Stratova {

/// A code that a controller reports, and its text; empty for a code without one.
struct ControllerError {
    uint32_t code;
    std::string_view text;
};

struct SymbolsLoaded {
    bool loaded;
    std::string fileName;  ///< "NA" when nothing is loaded
};

void AbortAllAxisMotion(uint32_t controller, uint32_t axisWord);

/// Restarts the controller and waits 14 s until it answers again, holding the SharedSpaceLock throughout. Its
/// tasks' symbols are gone afterwards. `restart` says whether its autorun programs run.
void RebootController(uint32_t controller, uint32_t restart);

void ResetTask(uint32_t controller, uint32_t task);
void StartTaskWithNoProgram(uint32_t controller, uint32_t task);

/// Resets every task of the controller, and forgets the symbols of every controller's tasks.
void ResetAllTasks(uint32_t controller);

/// What the console's RESETALLTASKS runs.
inline void ResetAllTasksCommand(uint32_t controller) {
    ResetAllTasks(controller);
}

/// Stops the program that was downloaded to the task.
void StopTask(uint32_t controller, uint32_t task);

/// Runs a program of the controller's file system, whose name has at most 25 characters (108), on a task.
void RunDownloadedProgram(uint32_t controller, uint32_t task, std::string_view name);

TaskStates GetTaskStates(uint32_t controller);
TaskErrors GetTaskErrors(uint32_t controller);
uint32_t GetFatalError(uint32_t controller);
ControllerError GetTaskErrorString(uint32_t controller, uint32_t task);
ControllerError GetFatalErrorString(uint32_t controller);

KernelTimes GetKernelTimes(uint32_t controller);
void ResetKernelTimes(uint32_t controller);

SymbolsLoaded AreSymbolsLoaded(uint32_t controller, uint32_t task);

}  // namespace Vantorel::Stratova
