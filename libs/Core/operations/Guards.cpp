#include "Core/operations/Guards.h"

#include "Core/requests/TaskControl.h"
#include "Core/state/Limits.h"
#include "Core/state/TaskState.h"
#include "Core/symbols/TaskSlots.h"

namespace Vantorel::Stratova {
namespace {

TaskState StateOfTask(uint32_t controller, uint32_t task) {
    return static_cast<TaskState>(ReadTaskStates(ConnectedDrive(controller))[task]);
}

}  // namespace

void CheckTaskLoaded(uint32_t controller, uint32_t task) {
    CheckControllerNumber(controller);
    CheckTaskNumber(task);
    if (!IsTaskLoaded(controller, task)) {
        throw ErrorRecord(ErrorCode::ProgramNotLoaded, task);
    }
}

void CheckSymbolsValidated(uint32_t controller, uint32_t task) {
    if (!AreSymbolsValidated(controller, task)) {
        throw ErrorRecord(ErrorCode::ProgramNotLoaded, task);
    }
}

void CheckTaskCanExecute(uint32_t controller, uint32_t task) {
    if (task >= kTaskCount) {
        throw ErrorRecord(ErrorCode::TaskCannotExecute, task);
    }
    switch (StateOfTask(controller, task)) {
    case TaskState::ProgramReady:
    case TaskState::ProgramPaused:
    case TaskState::ProgramComplete:
        return;
    default:
        throw ErrorRecord(ErrorCode::TaskCannotExecute, task);
    }
}

void CheckTaskNotComplete(uint32_t controller, uint32_t task) {
    if (task < kTaskCount && StateOfTask(controller, task) == TaskState::ProgramComplete) {
        throw ErrorRecord(ErrorCode::ProgramAlreadyComplete, task);
    }
}

}  // namespace Vantorel::Stratova
