#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stratova/errors.h"

namespace Vantorel::Stratova {

/// The code's message with "{0}", "{1}", ... replaced in turn by the non-empty "|"-separated arguments.
/// Code 0 and a code without a message give the argument text itself.
std::string FormatErrorMessage(ErrorCode code, std::string_view argumentText);

/// The text of an error that a controller reports for a task; empty for an unknown code.
std::string_view TaskErrorMessage(uint32_t code);

/// The text of a fatal error that a controller reports; empty for an unknown code.
std::string_view FatalErrorMessage(uint32_t code);

}  // namespace Vantorel::Stratova
