#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Opening a program's object text as the application of a task: the image is made beside it or in memory, and the
// task's slot takes the symbols. A slot whose open fails in the conversion is left empty, never half filled, and
// every open leaves the slot not validated until a download or a validation shows the controller runs it.

namespace Vantorel::Stratova {

/// 122, 123, 63; then the ".bco" becomes a ".bcx" beside it: 31, 29, 30, 32, 79.
void OpenApplication(uint32_t controller, uint32_t task, std::string_view objectFile);

/// Only makes the ".bcx" beside the ".bco"; no controller is needed and no symbols are kept.
void OpenImmediateApplication(std::string_view objectFile);

/// 122, 123, 63; then converts object text held in memory, which gives the image: 32, 79. The slot keeps the file
/// name that it had.
std::string OpenMemoryApplication(uint32_t controller, uint32_t task, std::string_view objectText);

/// 122, 123. Empties the slot.
void CloseApplication(uint32_t controller, uint32_t task);

/// Writes the six dumps of every loaded task slot into the current folder, the files of controller c and task t
/// named "RefList" c "_" t ".dmp" and so on: 29 with the name of a file that cannot be written, which ends it.
void DumpAllSymbolTables();

/// 122, 123, then 74 unless the task's program is known to match its symbols.
std::string DumpReferencesXmlString(uint32_t controller, uint32_t task);

/// 31 unless the path ends in ".bco" in any case; 29 when it cannot be read. The slot is left as it was.
/// 30 when the ".bcx" cannot be written, and the conversion's codes; the slot is then empty.
void LoadObjectFile(std::string_view objectFile, uint32_t controller, uint32_t slot);

}  // namespace Vantorel::Stratova
