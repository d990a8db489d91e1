#pragma once

#include <cstdint>
#include <string_view>

namespace Vantorel::Stratova {

/// The number of the drive information item of this name, in any case; InvalidConsoleArgument for another word.
uint32_t DriveInfoItemNumber(std::string_view word);

}  // namespace Vantorel::Stratova
