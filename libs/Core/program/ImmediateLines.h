#pragma once

#include <cstdint>
#include <string_view>

#include "Core/program/Builds.h"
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

/// Builds a line of program text in memory and loads it with LoadImmediateObject. `errorCount` becomes the count of
/// errors and warnings of a failed compile (128, with the records in `errors`), 0xFFFFFFFF after a failed assembly
/// (129), and 0 otherwise. `defines` is the DEFINE text of the axes, or null for the built-in one.
void BuildOpenLoadLine(uint32_t controller, std::string_view line, uint32_t task, uint32_t& errorCount,
                       CompileErrors& errors, int32_t mode, VariableValueRecord* result, const char* defines);

/// Runs program text on a task to its end under the SharedSpaceLock, which it holds throughout, and gives "RET" as
/// a double when `result` is not null. Any failure of the build or the download gives 128 with an empty text.
void CommandExecuteInternal(uint32_t controller, uint32_t task, std::string_view text, const char* defines,
                            double* result, uint32_t& errorCount);

/// Waits, with 1 ms pauses and without a limit, for an immediate program that was loaded without waiting to end,
/// and then reads its "RET" as a double into `result`, when one is wanted: 0.0 and 94 with "RET" for a type that is
/// not a number. A task that goes Inactive or Idle gives 83 with the program text, one that fails 116 with its
/// error's text after it has been reset, and one that pauses or is in any other state 82.
void AwaitImmediateResult(uint32_t controller, uint32_t task, std::string_view programText, double* result);

}  // namespace Vantorel::Stratova
