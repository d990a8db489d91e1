#include "Core/api/ExportFrame.h"
#include "Core/operations/TaskOperations.h"
#include "stratova/tasks.h"

using namespace Vantorel::Stratova;

ErrorCode dllGetFatalError(uint32_t controller, uint32_t* code, char* errorText) {
    return ExportResult(errorText, code, [&] { return GetFatalError(controller); });
}
