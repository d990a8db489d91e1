#pragma once

#include <string>

namespace Vantorel {

/// The local date and time that the header of a generated file gives, with English names and a 12-hour clock:
/// "Mon, Dec 28 2026, 11:54:52 PM".
std::string GenerationTime();

}  // namespace Vantorel
