#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "stratova/errors.h"

namespace Vantorel::Stratova {

/// The one exception of the host library: a code, and the "|"-separated arguments of its message.
class ErrorRecord : public std::exception {
public:
    explicit ErrorRecord(ErrorCode code, std::string_view text = {}) : code_(code), text_(text) {}
    /// The argument is the number in decimal. Callers' numbers are unsigned words, but are reported as signed.
    ErrorRecord(ErrorCode code, uint32_t number) : code_(code), text_(std::to_string(static_cast<int32_t>(number))) {}

    ErrorCode Code() const { return code_; }
    const std::string& Text() const { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    ErrorCode code_;
    std::string text_;
};

template <class... Pointers>
void RequireNonNull(const Pointers*... pointers) {
    if ((... || !pointers)) {
        throw ErrorRecord(ErrorCode::NullArgument);
    }
}

/// Copies an argument text into a caller's error buffer, cut to STRATOVA_ERROR_TEXT_SIZE. The buffer may be null.
void CopyErrorText(char* errorText, std::string_view text) noexcept;

/// For a catch block at the edge of the library: the code of the exception in flight, whose text is copied.
ErrorCode ReportCurrentException(char* errorText) noexcept;

/// Runs `body`, and turns whatever it throws into a code and an argument text.
template <class Body>
ErrorCode CatchErrors(char* errorText, Body&& body) noexcept {
    try {
        body();
        return ErrorCode::NoError;
    } catch (...) {
        return ReportCurrentException(errorText);
    }
}

}  // namespace Vantorel::Stratova
