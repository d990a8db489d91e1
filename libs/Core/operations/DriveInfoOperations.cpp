#include "Core/operations/DriveInfoOperations.h"

#include "Common/Arithmetic.h"
#include "Core/operations/AxisRouting.h"
#include "Core/operations/ControllerOperation.h"
#include "Core/operations/InterDriveOperations.h"
#include "Core/operations/StatusItems.h"

namespace Vantorel::Stratova {
namespace {

/// Drive types whose chain counts as one drive, which stands for all its axes.
bool StandsForItsChain(uint32_t driveType) {
    return driveType == 0x800D || driveType == 0x800E;
}

/// The drive type whose index 0 is the controller itself, ahead of the axes of its chain.
constexpr uint32_t kControllerFirst = 0x8007;

ErrorRecord NoSuchDrive() {
    return ErrorRecord(ErrorCode::InvalidArgument, "invalid drive index specified");
}

}  // namespace

PositionCapture GetPoscap(uint32_t controller, uint32_t rearm) {
    return ControllerOperation(controller, [&](DriveRecord& drive) { return ReadPoscap(drive, rearm); });
}

EveryAxis<PositionCapture> GetPoscapAllAxis(uint32_t controller, uint32_t rearm) {
    return ControllerOperation(controller, [&](DriveRecord& drive) { return ReadPoscapAllAxes(drive, rearm); });
}

double GetDriveInfoItem(uint32_t controller, uint32_t item, uint32_t extra) {
    return ControllerOperation(controller, [&](DriveRecord& drive) { return ReadDriveInfoItem(drive, item, extra); });
}

EveryAxis<double> GetDriveInfoAll(uint32_t controller, uint32_t item, uint32_t extra) {
    return ControllerOperation(controller,
                               [&](DriveRecord& drive) { return ReadDriveInfoItemAllAxes(drive, item, extra); });
}

FullDriveVersion GetFullDriveVersion(uint32_t controller) {
    return ControllerOperation(controller, ReadFullDriveVersion);
}

EveryAxis<FullDriveVersion> GetFullDriveVersionAll(uint32_t controller) {
    return ControllerOperation(controller, ReadFullDriveVersionAllAxes);
}

DriveDiagPacket ReadDriveDiagPacket(uint32_t controller) {
    return ControllerOperation(controller, ReadDiagPacket);
}

DriveInfoRecord ReadDriveInfo(uint32_t controller) {
    return ControllerOperation(controller,
                               [](DriveRecord& drive) { return MakeDriveInfoRecord(QueryDriveInfo(drive)); });
}

uint32_t GetNumberDrives(uint32_t controller) {
    const SharedSpaceLock lock;
    const DriveInfoRecord own = ReadDriveInfo(controller);
    const InterDriveChainInfo chain = InterDriveReset(controller);
    return StandsForItsChain(own.driveType) ? 1 : chain.devices;
}

DriveIndexInfo GetDriveIndexInfo(uint32_t controller, uint32_t driveIndex) {
    const SharedSpaceLock lock;
    const DriveInfoRecord own = ReadDriveInfo(controller);
    const InterDriveChainInfo chain = InterDriveReset(controller);
    if (StandsForItsChain(own.driveType)) {
        if (driveIndex != 0) {
            throw NoSuchDrive();
        }
        return {chain.axisMask, own};
    }
    auto index = static_cast<int32_t>(driveIndex);
    if (own.driveType == kControllerFirst) {
        index = WrappingSubtract(index, 1);
    }
    if (index < 0) {
        return {0, own};
    }
    int32_t counted = -1;
    for (uint32_t axis = 0; axis < kMaxAxes; ++axis) {
        if ((chain.axisMask >> axis & 1) != 0 && ++counted == index) {
            const AxisRouting routing(controller, axis);
            const DriveInfoRecord info = ReadDriveInfo(controller);
            routing.RouteBack();
            return {1U << axis, info};
        }
    }
    throw NoSuchDrive();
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
