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

/// Reads one to three diagnostic packets of the axis, as many as the items need, each under a lock of its own, and
/// sets each value from its item's code. A code without a row leaves its value alone.
void GetStatusItems(uint32_t controller, uint32_t axis, std::span<const int32_t> items, std::span<double> values);

}  // namespace Vantorel::Stratova
