#pragma once

#include <cstdint>

#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {

/// Controllers are numbered from 0 up to below this.
inline constexpr uint32_t kMaxControllers = 1024;

/// The tasks of a controller that run programs.
inline constexpr uint32_t kTaskCount = 6;

/// The axes that a controller drives, its own and those on its inter-drive chain.
inline constexpr uint32_t kMaxAxes = 10;

/// The axis number that addresses the controller itself.
inline constexpr uint32_t kControllerItself = 1023;

inline void CheckControllerNumber(uint32_t controller) {
    if (controller >= kMaxControllers) {
        throw ErrorRecord(ErrorCode::ControllerOutOfBounds, controller);
    }
}

inline void CheckTaskNumber(uint32_t task) {
    if (task >= kTaskCount) {
        throw ErrorRecord(ErrorCode::TaskOutOfBounds, task);
    }
}

}  // namespace Vantorel::Stratova
