#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core/requests/ArchiveCommands.h"
#include "stratova/archive.h"

// The controller's file system for callers. Each operation checks the controller number (122) and the open network
// (132), takes no lock and addresses the routing target in force: the exports wrap them in a GuardedOperation, and the
// console calls them on the axis it routed to.

namespace Vantorel::Stratova {

/// Copies a PC file into the file system under its name as `path` spells it: 29 when the path is no readable file.
void SaveToArchive(uint32_t controller, const std::string& path, uint32_t attributes, uint32_t hidden);

enum class RetrieveMode : int32_t { NoOverwrite = 0, Overwrite = 1, Append = 2 };

/// Copies a controller file into `folder`. The PC file changes only after the controller has confirmed the whole
/// file. 105 for a mode other than 0, 1 and 2, before any other check; 108; 29 with the path for a name that holds a
/// separator or a destination that cannot be written; 107 in mode 0 when the destination exists; 101 when the
/// destination cannot be written at the end.
void RetrieveFromArchive(uint32_t controller, const std::string& name, const std::string& folder, uint32_t mode);

std::vector<ArchiveDirectoryEntry> GetArchiveDirectory(uint32_t controller);
void OptimizeArchive(uint32_t controller);
void EraseArchive(uint32_t controller);
void EraseArchiveFile(uint32_t controller, const std::string& name);
ArchiveDirectoryEntry GetArchiveFileInfo(uint32_t controller, const std::string& name);

/// The number of files, then the free memory in bytes.
std::array<uint32_t, 2> GetArchiveStatus(uint32_t controller);

}  // namespace Vantorel::Stratova
