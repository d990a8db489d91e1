#include "Common/Text.h"
#include "Core/state/ErrorMessages.h"
#include "Core/state/ErrorRecord.h"
#include "stratova/errors.h"

using namespace Vantorel;
using namespace Vantorel::Stratova;

ErrorCode dllGetErrorMessage(ErrorCode code, const char* argumentText, char* message) {
    return CatchErrors(nullptr, [&] {
        RequireNonNull(message);
        CopyText(message, FormatErrorMessage(code, TextOrEmpty(argumentText)));
    });
}
