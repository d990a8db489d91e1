#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Core/link/DriveTable.h"
#include "Core/requests/ArchiveRecords.h"

// The controller's file system, one request function for each of its operations. A name goes out as one word for
// each character (sign-extended), six to a data packet; file data goes four bytes to a word, low byte first. Every
// operation gives 147 while the controller compacts its file system. Like all requests they take no lock and go to
// the routing target in force.

namespace Vantorel::Stratova {

/// The longest name that the file system takes.
inline constexpr size_t kMaxArchiveNameLength = 25;

/// 108 with the name when it is too long for the file system.
void CheckArchiveNameLength(std::string_view name);

/// Saves `bytes` under `name`: 108, then 100 when the controller lacks room, 107 when it has such a file, 101 when it
/// confirms another length. Reports progress of kind 1, a step for each word.
void SendArchiveFile(DriveRecord& drive, std::string_view name, uint32_t attributeWord, ArchiveTime time,
                     std::string_view bytes);

/// The whole file, once the controller has confirmed its length: 106 with the name when it has no such file, 101
/// when the confirmation differs. Reports progress of kind 2.
std::string RetrieveArchiveFile(DriveRecord& drive, std::string_view name);

/// Every entry, in the controller's order: 102 when the listing is not ready in time. Reports progress of kind 3.
std::vector<ArchiveRawEntry> ReadArchiveDirectory(DriveRecord& drive);

/// Compacts the file system, waiting up to four minutes: 103.
void OptimizeArchiveFiles(DriveRecord& drive);

/// Erases every file: 104.
void EraseAllArchiveFiles(DriveRecord& drive);

/// 108, then 106 with the name.
void EraseArchiveFileNamed(DriveRecord& drive, std::string_view name);

/// 108, then 106 with the name.
ArchiveFileInfo ReadArchiveFileInfo(DriveRecord& drive, std::string_view name);

struct ArchiveStatus {
    uint32_t freeMemory;
    uint32_t files;
};

ArchiveStatus ReadArchiveStatus(DriveRecord& drive);

}  // namespace Vantorel::Stratova
