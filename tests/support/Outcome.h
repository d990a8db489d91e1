#pragma once

#include <ostream>
#include <string>

#include "Core/state/ErrorRecord.h"

namespace Vantorel::Testing {

/// How a call of the host library ended: EXPECT_EQ(Call(dllSetEthernetTimeout, 20), Failure(..., "20 | Timeout")).
struct Outcome {
    ErrorCode code;
    std::string text;

    bool operator==(const Outcome&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
        return out << "code " << static_cast<uint32_t>(outcome.code) << " \"" << outcome.text << '"';
    }
};

inline const Outcome kSuccess{ErrorCode::NoError, ""};

inline Outcome Failure(ErrorCode code, std::string text = "") {
    return {code, std::move(text)};
}

/// Calls an export with these arguments and an error buffer.
template <class Export, class... Arguments>
Outcome Call(Export function, Arguments&&... arguments) {
    char errorText[STRATOVA_ERROR_TEXT_SIZE] = "";
    const ErrorCode code = function(std::forward<Arguments>(arguments)..., errorText);
    return {code, errorText};
}

/// Runs code from inside the library, which throws where an export returns a code.
template <class Body>
Outcome Attempt(Body body) {
    try {
        body();
        return kSuccess;
    } catch (const Stratova::ErrorRecord& error) {
        return {error.Code(), error.Text()};
    }
}

}  // namespace Vantorel::Testing
