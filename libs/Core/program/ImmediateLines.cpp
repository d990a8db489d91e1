/*
 * Turns program text into a running program on one controller task and brings its result back. The
 * text is compiled, then assembled, then loaded as an object whose image goes to the controller,
 * all in memory. From there a caller either lets the load wait for the task or loads with a
 * negative mode and leaves the waiting to a separate loop, as CommandExecuteInternal does. The
 * result is read from the task's symbols by name, so the application has to stay open until then.
 */
#include "Core/program/ImmediateLines.h"

#include <chrono>

#include "Core/operations/TaskOperations.h"
#include "Core/program/Applications.h"
#include "Core/program/Download.h"
#include "Core/program/Variables.h"
#include "Core/state/ErrorMessages.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/SharedSpaceLock.h"
#include "Core/state/TaskState.h"
#include "Core/symbols/TaskSlots.h"
#include "Core/symbols/VariableReference.h"
#include "Platform/Clock.h"

namespace Vantorel::Stratova {
namespace {

constexpr std::string_view kResult = "RET";
// Gives a short program time to fail before the first look, so that its error is reported even in
// a mode that does not wait.
constexpr auto kFirstLook = std::chrono::milliseconds(20);
constexpr auto kEndPoll = std::chrono::milliseconds(1);

/// "RET" as a double, from the field of its type.
double ResultValue(const VariableValueRecord& variable) {
    // The cases are the type codes that GetIntrinsicVariable puts into the record. A string
    // element has code 12 and ends in the default, as does a record whose type was left at 0.
    switch (variable.type) {
    case 2:
        return variable.charValue;
    case 3:
        return variable.intValue;
    case 4:
        // A double holds whole numbers exactly only up to 2^53, so a larger long may come back
        // rounded.
        return static_cast<double>(variable.longValue);
    case 5:
        return variable.floatValue;
    case 6:
        return variable.doubleValue;
    default:
        throw ErrorRecord(ErrorCode::UnknownReferenceType, kResult);
    }
}

// Resolving the name is the test: an ErrorRecord means the program has no such variable, and other
// exceptions pass through.
bool HasResult(uint32_t controller, uint32_t task) {
    try {
        ResolveVariableReference(FindTaskSlot(controller, task)->symbols, kResult);
        return true;
    } catch (const ErrorRecord&) {
        return false;
    }
}

/// A task that failed is closed and reset, even when its error cannot be read; the failure is that error's text, or
/// why it could not be read.
[[noreturn]] void TaskFailed(uint32_t controller, uint32_t task) {
    ErrorRecord failure(ErrorCode::TaskError);
    try {
        failure = ErrorRecord(ErrorCode::TaskError, TaskErrorMessage(GetTaskErrors(controller)[task]));
    } catch (const ErrorRecord& unread) {
        failure = unread;
    }
    // The error was read above, before the close and the reset, and is thrown only after both.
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

// A state that cannot be read counts as a failed load: the application is closed and the error
// goes on to the caller.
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
    // With a negative mode the program's own failure goes unnoticed here, and `result` is not
    // touched.
    if (mode < 0) {
        return;
    }
    const bool hasResult = HasResult(controller, task);
    Platform::Sleep(kFirstLook);
    TaskState state = StateOf(controller, task);
    // Mode 0 without a "RET" takes just the one look after 20 ms: a program still running then is
    // left to run, and the call succeeds.
    if (state != TaskState::Error && (mode == ImmediateMode::kWait || hasResult)) {
        // Any state but Program Running ends the wait, a pause included; only Error is treated as
        // a failure below.
        while (state == TaskState::ProgramRunning) {
            state = StateOf(controller, task);
        }
    }
    if (state == TaskState::Error) {
        TaskFailed(controller, task);
    }
    if (hasResult) {
        // A null `result` is noticed only now, after the program has run.
        RequireNonNull(result);
        GetIntrinsicVariable(controller, task, kResult, *result);
    }
}

void AwaitImmediateResult(uint32_t controller, uint32_t task, std::string_view programText, double* result) {
    for (;;) {
        switch (static_cast<TaskState>(GetTaskStates(controller)[task])) {
        case TaskState::Inactive:
        case TaskState::Idle:
            throw ErrorRecord(ErrorCode::ImmediateCommandAborted, programText);
        // A program that is ready but not yet running still counts as under way, since the
        // controller starts it by itself.
        case TaskState::ProgramReady:
        case TaskState::ProgramRunning:
            Platform::Sleep(kEndPoll);
            break;
        case TaskState::ProgramComplete:
            // Without a wanted result the variable is never looked up, so a program that has no
            // "RET" ends without an error.
            if (result != nullptr) {
                *result = 0.0;
                VariableValueRecord variable{};
                GetIntrinsicVariable(controller, task, kResult, variable);
                *result = ResultValue(variable);
            }
            return;
        case TaskState::Error: {
            // The task is reset even when its error text cannot be read; the failure then names no text.
            std::string_view text;
            try {
                text = GetTaskErrorString(controller, task).text;
            } catch (const ErrorRecord&) {
            }
            // Unlike TaskFailed, this path resets the task without calling CloseApplication.
            ResetTask(controller, task);
            throw ErrorRecord(ErrorCode::TaskError, text);
        }
        default:
            throw ErrorRecord(ErrorCode::ProgramEndedIncorrectly);
        }
    }
}

void BuildOpenLoadLine(uint32_t controller, std::string_view line, uint32_t task, uint32_t& errorCount,
                       CompileErrors& errors, int32_t mode, VariableValueRecord* result, const char* defines) {
    AxisDefinitions definitions(defines);
    std::string assembly;
    try {
        assembly = QuickCompileMemory(std::string(line) + " \n", definitions.File(), errors);
    } catch (const ErrorRecord& error) {
        // The count is set before the rethrow because the caller reads it after catching. A
        // compile that fails with three records gives 3; a failure of another kind gives 0.
        errorCount = error.Code() == ErrorCode::BuildErrors ? errors.count : 0;
        throw;
    }
    // Cleared before the assembly and the load, so that a failed load leaves 0 and is told apart
    // from a failed assembly.
    errorCount = 0;
    std::string objectText;
    try {
        objectText = QuickAssembleMemory(assembly);
    } catch (const ErrorRecord&) {
        errorCount = 0xFFFFFFFF;
        throw;
    }
    LoadImmediateObject(controller, task, objectText, mode, result);
}

void CommandExecuteInternal(uint32_t controller, uint32_t task, std::string_view text, const char* defines,
                            double* result, uint32_t& errorCount) {
    // GetIntrinsicVariable takes this lock again further down, so the lock has to allow nesting in
    // one thread.
    const SharedSpaceLock lock;
    try {
        CompileErrors errors;
        BuildOpenLoadLine(controller, text, task, errorCount, errors, ImmediateMode::kNoWait, nullptr, defines);
    } catch (const ErrorRecord&) {
        // The original error and the compile records are dropped here; `errorCount` is what still
        // tells a failed compile or assembly from other failures.
        throw ErrorRecord(ErrorCode::BuildErrors);
    }
    AwaitImmediateResult(controller, task, text, result);
}

}  // namespace Vantorel::Stratova
