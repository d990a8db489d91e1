#include "Common/Text.h"
#include "Core/api/ExportFrame.h"
#include "Core/program/LineNumbers.h"
#include "Core/program/RunAndStep.h"
#include "Core/program/Variables.h"
#include "stratova/debugging.h"

using namespace Vantorel::Stratova;

ErrorCode dllRunApplication(uint32_t controller, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] { RunApplication(controller, task); });
}

ErrorCode dllStepApplication(uint32_t controller, uint32_t task, LineNumberRecord* line, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(line);
        StepApplication(controller, task, *line);
    });
}

ErrorCode dllStepApplicationNoWait(uint32_t controller, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] { StepApplicationNoWait(controller, task); });
}

ErrorCode dllStepApplicationOverLine(uint32_t controller, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] { StepApplicationOverLine(controller, task); });
}

ErrorCode dllStepApplicationOut(uint32_t controller, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] { StepApplicationOut(controller, task); });
}

ErrorCode dllPauseApplication(uint32_t controller, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] { PauseApplication(controller, task); });
}

ErrorCode dllSetBreakpoint(uint32_t controller, uint32_t task, uint32_t line, const char* file, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(file);
        SetBreakpoint(controller, task, line, file);
    });
}

ErrorCode dllClearBreakpoint(uint32_t controller, uint32_t task, uint32_t line, const char* file, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(file);
        ClearBreakpoint(controller, task, line, file);
    });
}

ErrorCode dllClearAllBreakpoints(uint32_t controller, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] { ClearAllBreakpoints(controller, task); });
}

ErrorCode dllGetLineNumber(uint32_t controller, uint32_t task, LineNumberRecord* line, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(line);
        GetLineNumber(controller, task, *line);
    });
}

ErrorCode dllGetLineNumberFile(uint32_t controller, uint32_t task, uint32_t address, LineNumberRecord* line,
                               char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(line);
        GetLineNumberFile(controller, task, address, *line);
    });
}

ErrorCode dllValidateSymbols(uint32_t controller, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] { ValidateSymbols(controller, task); });
}

ErrorCode dllGetVarAddress(uint32_t controller, uint32_t task, VariableValueRecord* variable, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(variable);
        GetVarAddress(controller, task, Vantorel::FieldText(variable->name), *variable);
    });
}

ErrorCode dllGetIntrinsicVariable(uint32_t controller, uint32_t task, VariableValueRecord* variable, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(variable);
        GetIntrinsicVariable(controller, task, Vantorel::FieldText(variable->name), *variable);
    });
}

ErrorCode dllPutIntrinsicVariable(uint32_t controller, uint32_t task, VariableValueRecord* variable, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(variable);
        PutIntrinsicVariable(controller, task, *variable);
    });
}
