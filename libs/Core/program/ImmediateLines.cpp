#include "Core/program/ImmediateLines.h"

#include <chrono>

#include "Core/operations/TaskOperations.h"
#include "Core/program/Applications.h"
#include "Core/program/Download.h"
#include "Core/program/Variables.h"
#include "Core/state/ErrorMessages.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/TaskState.h"
#include "Core/symbols/TaskSlots.h"
#include "Core/symbols/VariableReference.h"
#include "Platform/Clock.h"

namespace Vantorel::Stratova {
namespace {

constexpr std::string_view kResult = "RET";
constexpr auto kFirstLook = std::chrono::milliseconds(20);

bool HasResult(uint32_t controller, uint32_t task) {
    try {
        ResolveVariableReference(FindTaskSlot(controller, task)->symbols, kResult);
        return true;
    } catch (const ErrorRecord&) {
        return false;
    }
}

/// A task that failed is reset, after its error has been read.
[[noreturn]] void TaskFailed(uint32_t controller, uint32_t task) {
    const ErrorRecord failure(ErrorCode::TaskError, TaskErrorMessage(GetTaskErrors(controller)[task]));
    CloseApplication(controller, task);
    ResetTask(controller, task);
    throw failure;
}

/// A download or a look at the task that fails leaves the task without the immediate program.
template <class Step>
auto ClosingOnFailure(uint32_t controller, uint32_t task, Step&& step) {
    try {
        return step();
    } catch (...) {
        CloseApplication(controller, task);
        throw;
    }
}

TaskState StateOf(uint32_t controller, uint32_t task) {
    return ClosingOnFailure(controller, task, [&] { return static_cast<TaskState>(GetTaskStates(controller)[task]); });
}

}  // namespace

void LoadImmediateObject(uint32_t controller, uint32_t task, std::string_view objectText, int32_t mode,
                         VariableValueRecord* result) {
    CloseApplication(controller, task);
    const std::string image = OpenMemoryApplication(controller, task, objectText);
    // A program that comes from memory is started by the controller itself.
    ClosingOnFailure(controller, task, [&] { LoadApplicationMemory(controller, task, image); });
    if (mode < 0) {
        return;
    }
    const bool hasResult = HasResult(controller, task);
    Platform::Sleep(kFirstLook);
    TaskState state = StateOf(controller, task);
    if (state != TaskState::Error && (mode == ImmediateMode::kWait || hasResult)) {
        while (state == TaskState::ProgramRunning) {
            state = StateOf(controller, task);
        }
    }
    if (state == TaskState::Error) {
        TaskFailed(controller, task);
    }
    if (hasResult) {
        RequireNonNull(result);
        GetIntrinsicVariable(controller, task, kResult, *result);
    }
}

}  // namespace Vantorel::Stratova
