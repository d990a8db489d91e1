#include "Common/Text.h"
#include "Core/api/Application.h"
#include "Core/console/ConsoleCommandTable.h"
#include "Core/state/ErrorRecord.h"
#include "stratova/console.h"

using namespace Vantorel;
using namespace Vantorel::Stratova;

// Holds no export lock: the console runs one line at a time by its callers' promise, and its operations lock for
// themselves.
void ExecuteSystemCommand(const char* commandLine, char* result, uint32_t* errorCode) {
    if (commandLine == nullptr || result == nullptr || errorCode == nullptr) {
        if (result != nullptr) {
            *result = '\0';
        }
        if (errorCode != nullptr) {
            *errorCode = static_cast<uint32_t>(ErrorCode::NullArgument);
        }
        return;
    }
    const ErrorCode code = CatchErrors(result, [&] {
        CPavrinDllApp::Instance().CheckStarted();
        CopyText(result, RunConsoleLine(commandLine));
    });
    *errorCode = static_cast<uint32_t>(code);
}
