#pragma once

#include <cstdint>
#include <string>

#include "Core/symbols/ProgramSymbols.h"

// What the host knows of the program on each task of each controller: the symbols of the object text last
// converted for it, and whether the controller's task is known to run that very program. Slots 0 to 5 are the
// tasks; slot 6 holds the symbols of an immediate application while it is opened. The slots belong to the process
// and take no lock: the exports hold the ExportMutex, and the console calls one operation at a time.

namespace Vantorel::Stratova {

/// The slot that an immediate application passes through.
inline constexpr uint32_t kImmediateSlot = 6;

struct TaskSymbolTables {
    /// From the start of a conversion into the slot until the slot is cleared.
    bool loaded = false;
    /// The program on the controller's task is known to match these symbols.
    bool validated = false;
    /// The object text file last loaded into the slot, as the caller named it; empty for none.
    std::string applicationFileName;
    SymbolTables symbols;
};

/// The slot, or null while nothing is in it.
TaskSymbolTables* FindTaskSlot(uint32_t controller, uint32_t slot);

/// The slot, made when nothing was in it.
TaskSymbolTables& UseTaskSlot(uint32_t controller, uint32_t slot);

bool IsTaskLoaded(uint32_t controller, uint32_t slot);
bool AreSymbolsValidated(uint32_t controller, uint32_t slot);

/// Empties the slot: its symbols, its file name and its validated flag, so that nothing treats a later program on
/// the task as matching symbols that are gone.
void ClearSymbols(uint32_t controller, uint32_t slot);

/// Empties the task slots 0 to 5 of one controller.
void ClearControllerSymbols(uint32_t controller);

/// Empties the task slots 0 to 5 of every controller.
void ClearAllSymbols();

/// For a network that opens afresh: no program of any controller is known to match its symbols any more.
void ClearAllValidatedFlags();

}  // namespace Vantorel::Stratova
