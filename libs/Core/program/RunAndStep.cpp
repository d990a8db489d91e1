/*
 * Sets a loaded program going, either freely or by one step, and can wait for a step to finish.
 * The calls that do not wait share one helper, which checks the task, sends an optional debug
 * action and then the run. StepApplication sends the same pair itself, because it goes on to poll
 * the task under the same lock and then turns the program counter into a source line.
 */
#include "Core/program/RunAndStep.h"

#include <chrono>
#include <optional>

#include "Common/Text.h"
#include "Core/program/DebuggedTask.h"
#include "Core/program/LineNumbers.h"
#include "Core/requests/ProgramTransfer.h"
#include "Core/requests/TaskControl.h"
#include "Core/state/SharedSpaceLock.h"
#include "Core/state/TaskState.h"
#include "Platform/Clock.h"

namespace Vantorel::Stratova {
namespace {

constexpr auto kStepPoll = std::chrono::milliseconds(500);
constexpr auto kEndPoll = std::chrono::milliseconds(1);
constexpr uint32_t kStepRunning = 1;

/// Sends the debug action, if any, and the run that carries it out.
void RunWith(uint32_t controller, uint32_t task, std::optional<DebugAction> action) {
    const SharedSpaceLock lock;
    const DebuggedTask debugged = CheckDebuggedTask(controller, task);
    CheckTaskCanExecute(controller, task);
    if (action) {
        // The action has to be in place before the run, or the task would start without knowing
        // where to halt.
        SendDebugCommand(debugged.drive, task, *action);
    }
    SendRunTask(debugged.drive, task);
}

TaskState StateOf(DriveRecord& drive, uint32_t task) {
    return static_cast<TaskState>(ReadTaskStates(drive)[task]);
}

}  // namespace

void RunApplication(uint32_t controller, uint32_t task) {
    RunWith(controller, task, std::nullopt);
}

void StepApplicationNoWait(uint32_t controller, uint32_t task) {
    RunWith(controller, task, DebugAction::StepInto);
}

void StepApplicationOverLine(uint32_t controller, uint32_t task) {
    RunWith(controller, task, DebugAction::StepOver);
}

void StepApplicationOut(uint32_t controller, uint32_t task) {
    RunWith(controller, task, DebugAction::StepOut);
}

void StepApplication(uint32_t controller, uint32_t task, LineNumberRecord& line) {
    const SharedSpaceLock lock;
    const DebuggedTask debugged = CheckDebuggedTask(controller, task);
    CheckTaskCanExecute(controller, task);
    DriveRecord& drive = debugged.drive;
    SendDebugCommand(drive, task, DebugAction::StepInto);
    SendRunTask(drive, task);
    // Any step state other than 1 ends the wait. The task's state is looked at only after a pause,
    // so a quick step costs no look at it.
    while (QueryTaskStepState(drive, task) == kStepRunning) {
        Platform::Sleep(kStepPoll);
        if (StateOf(drive, task) == TaskState::Error) {
            throw ErrorRecord(ErrorCode::TaskErrorWhileStepping);
        }
    }
    const int32_t lineWord = debugged.symbols.FindLineForProgramCounter(ReadProgramCounter(drive, task));
    if (lineWord != LineWord::kEndOfProgram) {
        SetLineAndFile(line, debugged.symbols, lineWord);
        return;
    }
    // The step halted at the end of the program, where no source line is left to show; one more
    // run lets the task finish.
    SendRunTask(drive, task);
    while (QueryTaskStepState(drive, task) == kStepRunning) {
        Platform::Sleep(kEndPoll);
    }
    // The step state tells only that the task stopped, so its task state decides whether the
    // program completed.
    if (StateOf(drive, task) != TaskState::ProgramComplete) {
        throw ErrorRecord(ErrorCode::ProgramEndedIncorrectly);
    }
    line.endOfProgram = 1;
}

}  // namespace Vantorel::Stratova
