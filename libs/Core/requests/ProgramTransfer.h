#pragma once

#include <cstdint>
#include <span>

#include "Core/link/DriveTable.h"
#include "Core/symbols/ProgramSymbols.h"

// Commands that download a program image into a task, run and step it, and read and write its memory. The words of
// a transfer move with SendDataWords and FetchResultWords, or in blocks with SendDataBlocks.

namespace Vantorel::Stratova {

/// What the debug command asks of a task.
enum class DebugAction : uint32_t {
    StepInto = 1,  ///< halts before the next line; without a run after it, this pauses the task
    SetBreakpoint = 3,
    ClearBreakpoint = 4,
    StepOver = 5,
    StepOut = 6,
    Stop = 7,
};

/// Only the breakpoint actions and a step over send `address`; a breakpoint's is its program address minus 1.
void SendDebugCommand(DriveRecord& drive, uint32_t task, DebugAction action, uint32_t address = 0);

/// Clears every breakpoint that the symbols have set, in the order of their line words. A failure ends it; the
/// breakpoint whose command failed, and those not yet reached, stay set.
void ClearTaskBreakpoints(DriveRecord& drive, uint32_t task, SymbolTables& symbols);

/// 0 when the task's program has no line marker at the address.
uint32_t QueryLineMarker(DriveRecord& drive, uint32_t task, uint32_t address);

/// 1 while the task still executes its step.
uint32_t QueryTaskStepState(DriveRecord& drive, uint32_t task);

/// The caller fetches six words next: code and data capacity in words, the language processor's version, whether a
/// program runs on the task, whether the task is disabled, and one word that means nothing.
void BeginProgramDownload(DriveRecord& drive, uint32_t task, uint32_t wordsPerBlock);

/// Runs the task, and gives it 10 ms to start.
void SendRunTask(DriveRecord& drive, uint32_t task);

/// The caller fetches six words next, the first of them the task's program counter.
void RequestTaskContext(DriveRecord& drive, uint32_t task);

/// The caller fetches `count` words next, or sends them for a write; in the task's context the address is an
/// offset into it.
void RequestReadAtAddress(DriveRecord& drive, uint32_t task, uint32_t address, uint32_t count);
void RequestWriteAtAddress(DriveRecord& drive, uint32_t task, uint32_t address, uint32_t count);
void RequestReadInTaskContext(DriveRecord& drive, uint32_t task, uint32_t offset, uint32_t count);
void RequestWriteInTaskContext(DriveRecord& drive, uint32_t task, uint32_t offset, uint32_t count);

/// The words in blocks of `wordsPerBlock`, each a data command of its own; the last may be shorter. A running
/// progress report counts the words of each block, for a transfer of more than one block.
void SendDataBlocks(DriveRecord& drive, std::span<const uint32_t> words, uint32_t wordsPerBlock);

}  // namespace Vantorel::Stratova
