#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Core/link/DriveTable.h"
#include "Core/requests/ReplySlots.h"
#include "stratova/drive_info.h"

// What the controller tells about one axis or about every axis of its chain.

namespace Vantorel::Stratova {

/// The packet is the first 184 bytes of its big reply.
DriveDiagPacket DecodeDriveDiagPacket(std::span<const uint32_t, kBigReplyWords> words);

/// The record of the six words that the drive-information query brings, word 1 already cut to its 24 bits.
DriveInfoRecord MakeDriveInfoRecord(std::span<const uint32_t, 6> words);

/// The six words of the drive information of the axis that the routing target selects, word 1 cut to the 24 bits
/// of the firmware version.
std::array<uint32_t, 6> QueryDriveInfo(DriveRecord& drive);

}  // namespace Vantorel::Stratova
