#pragma once

#include <cstdint>

namespace Vantorel::Kavelcode {

/// Nothing may leave the library; what a driver does not catch itself is a failure.
template <class Run>
int32_t CompilerFrame(Run run) noexcept {
    try {
        return run();
    } catch (...) {
        return 0;
    }
}

}  // namespace Vantorel::Kavelcode
