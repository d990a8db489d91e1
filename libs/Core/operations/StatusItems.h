#pragma once

#include <cstdint>
#include <span>

#include "stratova/drive_info.h"

// Status items: values in user units that one to three diagnostic packets of an axis give, velocities and
// accelerations included.

namespace Vantorel::Stratova {

/// The packets that status items are computed from, newest first. Those that no item needs are left as they are.
struct DiagPackets {
    DriveDiagPacket newest;
    DriveDiagPacket before;
    DriveDiagPacket oldest;
};

struct StatusItemRow {
    uint32_t code;
    uint32_t packets;  ///< how many of the newest packets the value needs, 1 to 3
    double (*value)(const DiagPackets&);
};

/// The row of a code, or null for a code that has none.
const StatusItemRow* FindStatusItem(uint32_t code);

/// The packets that the items need, at least one. Codes are taken as unsigned, so negative ones have no row.
uint32_t StatusPacketsNeeded(std::span<const int32_t> items);

/// Sets each value from the code of its item. A code without a row leaves its value as it is.
void ComputeStatusItems(const DiagPackets& packets, std::span<const int32_t> items, std::span<double> values);

}  // namespace Vantorel::Stratova
