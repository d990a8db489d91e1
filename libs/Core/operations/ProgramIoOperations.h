#pragma once

#include <cstdint>
#include <string_view>

#include "Core/requests/ProgramIo.h"

// A process that serves the PRINT and INPUTBOX statements of a controller's programs. Each takes the
// SharedSpaceLock itself.

namespace Vantorel::Stratova {

void SetCallbackActive(uint32_t controller, uint32_t kind, uint32_t state, uint32_t force);

DialogueText ReadPrintString(uint32_t controller);
DialogueText ReadInputPrompt(uint32_t controller);
DialogueText ReadInputDefault(uint32_t controller);

/// Answers the input box with at most 95 characters (144, and nothing is sent, for a longer answer).
void WriteInputData(uint32_t controller, std::string_view answer);

ProgramNameText ReadProgramName(uint32_t controller, uint32_t task);

}  // namespace Vantorel::Stratova
