#include "Core/operations/DriveInfoOperations.h"

#include "Core/operations/AxisRouting.h"
#include "Core/operations/Guards.h"
#include "Core/operations/StatusItems.h"

namespace Vantorel::Stratova {

PositionCapture GetPoscap(uint32_t controller, uint32_t rearm) {
    return OnController(controller, [&](DriveRecord& drive) { return ReadPoscap(drive, rearm); });
}

EveryAxis<PositionCapture> GetPoscapAllAxis(uint32_t controller, uint32_t rearm) {
    return OnController(controller, [&](DriveRecord& drive) { return ReadPoscapAllAxes(drive, rearm); });
}

double GetDriveInfoItem(uint32_t controller, uint32_t item, uint32_t extra) {
    return OnController(controller, [&](DriveRecord& drive) { return ReadDriveInfoItem(drive, item, extra); });
}

EveryAxis<double> GetDriveInfoAll(uint32_t controller, uint32_t item, uint32_t extra) {
    return OnController(controller, [&](DriveRecord& drive) { return ReadDriveInfoItemAllAxes(drive, item, extra); });
}

FullDriveVersion GetFullDriveVersion(uint32_t controller) {
    return OnController(controller, ReadFullDriveVersion);
}

EveryAxis<FullDriveVersion> GetFullDriveVersionAll(uint32_t controller) {
    return OnController(controller, ReadFullDriveVersionAllAxes);
}

DriveDiagPacket ReadDriveDiagPacket(uint32_t controller) {
    return OnController(controller, ReadDiagPacket);
}

void GetStatusItems(uint32_t controller, uint32_t axis, std::span<const int32_t> items, std::span<double> values) {
    DiagPackets packets{};
    for (uint32_t read = StatusPacketsNeeded(items); read > 0; --read) {
        packets.oldest = packets.before;
        packets.before = packets.newest;
        packets.newest = GuardedOperation(controller, axis, [&] { return ReadDriveDiagPacket(controller); });
    }
    ComputeStatusItems(packets, items, values);
}

}  // namespace Vantorel::Stratova
