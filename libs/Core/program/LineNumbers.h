#pragma once

#include <cstdint>

#include "Core/link/DriveTable.h"
#include "Core/symbols/ProgramSymbols.h"
#include "stratova/debugging.h"

// Breakpoints by source line, and source lines by program counter. Each operation holds the SharedSpaceLock and
// needs the task's symbols to match the controller.

namespace Vantorel::Stratova {

/// The controller is told only when the breakpoint's state changes, and the symbols only after it was told.
void SetBreakpoint(uint32_t controller, uint32_t task, uint32_t line, std::string_view file);
void ClearBreakpoint(uint32_t controller, uint32_t task, uint32_t line, std::string_view file);
void ClearAllBreakpoints(uint32_t controller, uint32_t task);

/// Halts the task before its next line.
void PauseApplication(uint32_t controller, uint32_t task);

void GetLineNumber(uint32_t controller, uint32_t task, LineNumberRecord& line);
void GetLineNumberFile(uint32_t controller, uint32_t task, uint32_t address, LineNumberRecord& line);

/// 63, then 84 at the first statement at which the task has no line marker.
void ValidateSymbols(uint32_t controller, uint32_t task);

/// The task's program counter, from its context.
uint32_t ReadProgramCounter(DriveRecord& drive, uint32_t task);

/// The line of a line word other than the end of the program, and the file of its index.
void SetLineAndFile(LineNumberRecord& record, const SymbolTables& symbols, int32_t lineWord);

}  // namespace Vantorel::Stratova
