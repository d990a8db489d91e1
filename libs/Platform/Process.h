#pragma once

#include <cstdint>

namespace Vantorel::Platform {

/// The number by which the system knows this process.
uint32_t CurrentProcessId();

}  // namespace Vantorel::Platform
