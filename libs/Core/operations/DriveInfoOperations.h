#pragma once

#include <cstdint>
#include <span>

#include "Core/requests/DriveInformation.h"
#include "stratova/drive_info.h"

// What the drives behind a controller tell about themselves. The operations without an axis act on the routing
// target in force: the exports wrap them in a GuardedOperation, and the console calls them on the axis it routed to.

namespace Vantorel::Stratova {

PositionCapture GetPoscap(uint32_t controller, uint32_t rearm);
EveryAxis<PositionCapture> GetPoscapAllAxis(uint32_t controller, uint32_t rearm);

/// Any item number goes to the controller, which answers for those it does not know.
double GetDriveInfoItem(uint32_t controller, uint32_t item, uint32_t extra);
EveryAxis<double> GetDriveInfoAll(uint32_t controller, uint32_t item, uint32_t extra);

FullDriveVersion GetFullDriveVersion(uint32_t controller);
EveryAxis<FullDriveVersion> GetFullDriveVersionAll(uint32_t controller);

DriveDiagPacket ReadDriveDiagPacket(uint32_t controller);

/// Who the drive is.
DriveInfoRecord ReadDriveInfo(uint32_t controller);

/// The drives of the controller's chain, which is reset to count them; 1 for a drive type that stands for its chain.
uint32_t GetNumberDrives(uint32_t controller);

struct DriveIndexInfo {
    uint32_t axisBit;  ///< of the drive's axis, or all the axes for a drive type that stands for its chain
    DriveInfoRecord info;
};

/// The drive of the chain with this index, after a reset of the chain: the axes in the order of their numbers, after
/// the controller itself for a type whose index 0 is the controller. A negative index is the controller itself, with
/// no axis. 146 for an index that names no drive.
DriveIndexInfo GetDriveIndexInfo(uint32_t controller, uint32_t driveIndex);

/// Reads one to three diagnostic packets of the axis, as many as the items need, each under a lock of its own, and
/// sets each value from its item's code. A code without a row leaves its value alone.
void GetStatusItems(uint32_t controller, uint32_t axis, std::span<const int32_t> items, std::span<double> values);

}  // namespace Vantorel::Stratova
