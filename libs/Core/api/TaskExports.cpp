#include "Common/Text.h"
#include "Core/api/CallerArray.h"
#include "Core/api/ExportFrame.h"
#include "Core/operations/TaskOperations.h"
#include "Core/state/TaskState.h"
#include "stratova/tasks.h"

using namespace Vantorel;
using namespace Vantorel::Stratova;

// The header's task states are the library's, to the last.
static_assert(static_cast<uint32_t>(TaskState_Error) == static_cast<uint32_t>(TaskState::Error) &&
              static_cast<uint32_t>(TaskState_RunningEthernet) == static_cast<uint32_t>(TaskState::RunningEthernet) &&
              static_cast<uint32_t>(TaskState_RunningAsciiCommand) ==
                  static_cast<uint32_t>(TaskState::RunningAsciiCommand) &&
              static_cast<uint32_t>(TaskState_RunningDisplay) == static_cast<uint32_t>(TaskState::RunningDisplay) &&
              static_cast<uint32_t>(TaskState_RunningPlugin) == static_cast<uint32_t>(TaskState::RunningPlugin) &&
              static_cast<size_t>(TaskState_RunningPlugin) + 1 == TaskStateNames.size());

namespace {

/// Hands the caller an array of zeros before the operation fills it, so that it is the caller's whatever happens.
template <class Words, class Operation>
ErrorCode ExportWords(char* errorText, uint32_t** words, Operation&& operation) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(words);
        *words = AllocateForCaller<uint32_t>(std::tuple_size_v<Words>);
        const Words result = operation();
        std::ranges::copy(result, *words);
    });
}

template <class Operation>
ErrorCode ExportControllerError(char* errorText, TaskErrorText* record, Operation&& operation) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(record);
        const ControllerError error = operation();
        record->code = error.code;
        CopyText(record->text, error.text);
    });
}

}  // namespace

ErrorCode dllGetFatalError(uint32_t controller, uint32_t* code, char* errorText) {
    return ExportResult(errorText, code, [&] { return GetFatalError(controller); });
}

ErrorCode dllGetFatalErrorString(uint32_t controller, TaskErrorText* record, char* errorText) {
    return ExportControllerError(errorText, record, [&] { return GetFatalErrorString(controller); });
}

ErrorCode dllGetTaskStates(uint32_t controller, uint32_t** states, char* errorText) {
    return ExportWords<TaskStates>(errorText, states, [&] { return GetTaskStates(controller); });
}

ErrorCode dllFreeTaskStateAllocation(uint32_t* states, char* /*errorText*/) {
    return ReleaseFromCaller(states);
}

ErrorCode dllGetTaskErrors(uint32_t controller, uint32_t** errors, char* errorText) {
    return ExportWords<TaskErrors>(errorText, errors, [&] { return GetTaskErrors(controller); });
}

ErrorCode dllFreeTaskErrorAllocation(uint32_t* errors, char* /*errorText*/) {
    return ReleaseFromCaller(errors);
}

ErrorCode dllGetTaskErrorString(uint32_t controller, uint32_t task, TaskErrorText* record, char* errorText) {
    return ExportControllerError(errorText, record, [&] { return GetTaskErrorString(controller, task); });
}

ErrorCode dllResetTask(uint32_t controller, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] { ResetTask(controller, task); });
}

ErrorCode dllResetAllTasks(uint32_t controller, char* errorText) {
    return ExportFrame(errorText, [&] { ResetAllTasks(controller); });
}

ErrorCode dllStartTaskWithNoProgram(uint32_t controller, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] { StartTaskWithNoProgram(controller, task); });
}

ErrorCode dllStopTask(uint32_t controller, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] { StopTask(controller, task); });
}

ErrorCode dllRunDownloadedProgram(uint32_t controller, uint32_t task, const char* name, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(name);
        RunDownloadedProgram(controller, task, name);
    });
}

ErrorCode dllAbortAllAxisMotion(uint32_t controller, uint32_t axisWord, char* errorText) {
    return ExportFrame(errorText, [&] { AbortAllAxisMotion(controller, axisWord); });
}

ErrorCode dllRebootDriveNum(uint32_t controller, uint32_t restart, char* errorText) {
    return ExportFrame(errorText, [&] { RebootController(controller, restart); });
}

ErrorCode dllAreSymbolsLoaded(uint32_t controller, uint32_t task, uint32_t* loaded, char* fileName, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(loaded, fileName);
        const SymbolsLoaded symbols = AreSymbolsLoaded(controller, task);
        *loaded = symbols.loaded ? 1 : 0;
        CopyText(fileName, symbols.fileName);
    });
}
