#include "Core/api/ExportFrame.h"
#include "Core/operations/AxisRouting.h"
#include "Core/operations/FlashOperations.h"
#include "Core/program/ImmediateLines.h"
#include "Core/state/SharedSpaceLock.h"
#include "stratova/commands.h"
#include "stratova/programs.h"

using namespace Vantorel::Stratova;

namespace {

/// A read fills `out`; every other operation takes `in`.
FlashValueRecord& RecordOf(uint32_t operation, FlashValueRecord* in, FlashValueRecord* out) {
    FlashValueRecord* record = operation == FlashOperation_Read ? out : in;
    RequireNonNull(record);
    return *record;
}

}  // namespace

ErrorCode dllFlashCommand(uint32_t controller, uint32_t operation, uint32_t valueType, uint32_t index,
                          FlashValueRecord* in, FlashValueRecord* out, char* errorText) {
    return ExportFrame(errorText, [&] {
        const SharedSpaceLock lock;
        FlashCommand(controller, operation, valueType, index, RecordOf(operation, in, out));
    });
}

ErrorCode dllFlashCommandAxis(uint32_t controller, uint32_t axis, uint32_t operation, uint32_t valueType,
                              uint32_t index, FlashValueRecord* in, FlashValueRecord* out, char* errorText) {
    return ExportFrame(errorText, [&] {
        FlashValueRecord& record = RecordOf(operation, in, out);
        GuardedOperation(controller, axis, [&] { FlashCommand(controller, operation, valueType, index, record); });
    });
}

ErrorCode dllImmediateCommand(uint32_t, void*, uint32_t, void*) {
    return ExportFrame(nullptr, [] {});
}

// Two exports in a row, so that another thread of the process may run one between them.
ErrorCode dllImmediateMDICommand(uint32_t controller, uint32_t task, const char* programLine, void*, char* errorText) {
    uint32_t errorCount = 0;
    CompileErrorRecord* errors = nullptr;
    VariableValueRecord result{};
    const ErrorCode built = dllBuildOpenLoadLine(controller, programLine, task, &errorCount, &errors,
                                                 ImmediateMode::kWait, &result, nullptr, errorText);
    dllCloseApplication(controller, task, errorText);
    dllFreeCompileErrors(&errors, nullptr);
    return built;
}

ErrorCode dllCommandExecute(uint32_t controller, uint32_t task, const char* commandText, const char* defines,
                            double* result, void*, uint32_t* errorCount, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(commandText, errorCount);
        CommandExecuteInternal(controller, task, commandText, defines, result, *errorCount);
    });
}
