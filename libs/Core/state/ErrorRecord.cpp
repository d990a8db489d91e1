#include "Core/state/ErrorRecord.h"

#include <new>

#include "Common/Text.h"

namespace Vantorel::Stratova {

void CopyErrorText(char* errorText, std::string_view text) noexcept {
    if (errorText != nullptr) {
        CopyText(errorText, text.substr(0, STRATOVA_ERROR_TEXT_SIZE - 1));
    }
}

ErrorCode ReportCurrentException(char* errorText) noexcept {
    const auto report = [&](ErrorCode code, std::string_view text) {
        CopyErrorText(errorText, text);
        return code;
    };
    try {
        throw;
    } catch (const ErrorRecord& error) {
        return report(error.Code(), error.Text());
    } catch (const std::bad_alloc&) {
        return report(ErrorCode::OutOfMemory, "");
    } catch (const std::exception& error) {
        return report(ErrorCode::InvalidInternalState, error.what());
    } catch (...) {
        return report(ErrorCode::InvalidInternalState, "unknown exception");
    }
}

}  // namespace Vantorel::Stratova
