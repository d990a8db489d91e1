#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string_view>

#include "stratova/archive.h"

// The records of the controller's file system as they travel, and the caller's record made from them. A file's time
// goes as two words: the date (year modulo 100, month, day in bytes 2, 1, 0) and the time (day of the week, hour,
// minute); seconds are not kept.

namespace Vantorel::Stratova {

struct ArchiveTime {
    uint32_t dateWord = 0;
    uint32_t timeWord = 0;
};

/// A directory entry as the controller sends it: the name in 28 bytes, then size, attribute word, date and time.
using ArchiveRawEntry = std::array<uint32_t, 11>;

/// What the controller tells of one file: two words the host does not use, then size, attribute word, date, time.
using ArchiveFileInfo = std::array<uint32_t, 6>;

/// From a local time, whose day of the week counts from 0 for Sunday.
ArchiveTime ArchiveTimeOf(const std::tm& local);

/// The attribute word of a save: the caller's attributes in the high half; bit 3 always, bit 1 for a hidden file.
uint32_t ArchiveAttributeWord(uint32_t attributes, uint32_t hidden);

/// A name without a NUL in its 28 bytes is cut to 27 characters.
ArchiveDirectoryEntry DecodeArchiveRawEntry(const ArchiveRawEntry& raw);

/// The controller does not send the name, so it is the one that was asked for.
ArchiveDirectoryEntry DecodeArchiveFileInfo(std::string_view name, const ArchiveFileInfo& info);

}  // namespace Vantorel::Stratova
