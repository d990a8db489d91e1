#pragma once

#include <cstdint>

#include "stratova/debugging.h"

// Running and stepping a downloaded program. Each operation holds the SharedSpaceLock throughout, its waits included,
// and needs the task to be Program Ready, Paused or Complete (78).

namespace Vantorel::Stratova {

void RunApplication(uint32_t controller, uint32_t task);

/// Steps into, over or out of the next line, and runs the task to make the step, without waiting.
void StepApplicationNoWait(uint32_t controller, uint32_t task);
void StepApplicationOverLine(uint32_t controller, uint32_t task);
void StepApplicationOut(uint32_t controller, uint32_t task);

/// Steps into the next line and waits, without a limit, for the task to halt: 88 when it fails meanwhile. Then the
/// line and file of the program counter go into the record (86 for a counter without a line); at the end of the
/// program the task runs on to Program Complete (82 otherwise), and only the record's end flag is set.
void StepApplication(uint32_t controller, uint32_t task, LineNumberRecord& line);

}  // namespace Vantorel::Stratova
