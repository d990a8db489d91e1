#pragma once

#include <cstdint>
#include <string_view>

#include "stratova/debugging.h"

// An immediate line is program text that is built in memory, downloaded to a task and run there at once; its result
// comes back in its variable "RET".

namespace Vantorel::Stratova {

/// What an immediate program's caller waits for after its download.
namespace ImmediateMode {
inline constexpr int32_t kNoWait = -1;  ///< any negative mode: return at once
inline constexpr int32_t kWait = 1;     ///< wait while the task runs, then read "RET" when the program has one
}  // namespace ImmediateMode

/// Replaces the task's application by the program of an object text and downloads it, which starts it. Unless the
/// mode is negative, the task is looked at once, and waited for while it runs when the mode is 1 or the program
/// has a "RET", which is then read into `result` (144 without one). A task that fails gives 116 with its error's
/// text and is reset. The program's symbols stay with the task.
void LoadImmediateObject(uint32_t controller, uint32_t task, std::string_view objectText, int32_t mode,
                         VariableValueRecord* result);

/// Waits, with 1 ms pauses and without a limit, for an immediate program that was loaded without waiting to end,
/// and then reads its "RET" as a double into `result`, when one is wanted: 0.0 and 94 with "RET" for a type that is
/// not a number. A task that goes Inactive or Idle gives 83 with the program text, one that fails 116 with its
/// error's text after it has been reset, and one that pauses or is in any other state 82.
void AwaitImmediateResult(uint32_t controller, uint32_t task, std::string_view programText, double* result);

}  // namespace Vantorel::Stratova
