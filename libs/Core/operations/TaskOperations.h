#pragma once

#include <cstdint>

namespace Vantorel::Stratova {

uint32_t GetFatalError(uint32_t controller);

}  // namespace Vantorel::Stratova
