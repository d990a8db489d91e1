#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "Core/link/DriveTable.h"
#include "Core/requests/ReplySlots.h"
#include "stratova/drive_info.h"

// What the controller tells about one axis, or about every axis of its chain at once. A request for one axis goes to
// the routing target in force; one for all axes brings a slot for each, which belongs to axis i of the chain.

namespace Vantorel::Stratova {

struct FullDriveVersion {
    uint32_t major;
    uint32_t minor;
    uint32_t patch;
    uint32_t build;
};

struct PositionCapture {
    double position;  ///< in counts
    uint32_t status;  ///< as the drive reports it
};

template <class Value>
using EveryAxis = std::array<Value, kReplySlots>;

FullDriveVersion ReadFullDriveVersion(DriveRecord& drive);
/// 14 on a controller without an inter-drive chain, before anything is sent.
EveryAxis<FullDriveVersion> ReadFullDriveVersionAllAxes(DriveRecord& drive);

/// `rearm` 1 arms the capture again.
PositionCapture ReadPoscap(DriveRecord& drive, uint32_t rearm);
EveryAxis<PositionCapture> ReadPoscapAllAxes(DriveRecord& drive, uint32_t rearm);

/// An item of the drive-information table; what `extra` means depends on the item.
double ReadDriveInfoItem(DriveRecord& drive, uint32_t item, uint32_t extra);
EveryAxis<double> ReadDriveInfoItemAllAxes(DriveRecord& drive, uint32_t item, uint32_t extra);

DriveDiagPacket ReadDiagPacket(DriveRecord& drive);

/// The packet is the first 184 bytes of its big reply.
DriveDiagPacket DecodeDriveDiagPacket(std::span<const uint32_t, kBigReplyWords> words);

/// The record of the six words that the drive-information query brings, word 1 already cut to its 24 bits.
DriveInfoRecord MakeDriveInfoRecord(std::span<const uint32_t, 6> words);

/// The six words of the drive information of the axis that the routing target selects, word 1 cut to the 24 bits
/// of the firmware version.
std::array<uint32_t, 6> QueryDriveInfo(DriveRecord& drive);

}  // namespace Vantorel::Stratova
