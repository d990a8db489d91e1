#include <algorithm>
#include <cstring>
#include <span>

#include "Common/Arithmetic.h"
#include "Core/api/CallerArray.h"
#include "Core/api/ExportFrame.h"
#include "Core/operations/AxisRouting.h"
#include "Core/operations/DriveInfoOperations.h"
#include "Core/operations/FlashConfigOperations.h"
#include "Core/requests/DriveInfoItems.h"
#include "stratova/drive_info.h"

using namespace Vantorel;
using namespace Vantorel::Stratova;

namespace {

double DriveInfoOnAxis(uint32_t controller, uint32_t axis, uint32_t item, uint32_t extra) {
    return GuardedOperation(controller, axis, [&] { return GetDriveInfoItem(controller, item, extra); });
}

/// A caller's count of elements, of which a negative one is none.
size_t CountOf(int32_t count) {
    return static_cast<size_t>(std::max(count, 0));
}

}  // namespace

ErrorCode dllGetPoscap(uint32_t controller, uint32_t axis, uint32_t rearm, double* position, uint32_t* status,
                       char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(position, status);
        const PositionCapture capture =
            GuardedOperation(controller, axis, [&] { return GetPoscap(controller, rearm); });
        *position = capture.position;
        *status = capture.status;
    });
}

ErrorCode dllGetPoscapAllAxis(uint32_t controller, uint32_t rearm, double** positions, uint32_t** statuses,
                              char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(positions, statuses);
        *positions = AllocateForCaller<double>(kMaxAxes);
        *statuses = AllocateForCaller<uint32_t>(kMaxAxes);
        const EveryAxis<PositionCapture> captures = GetPoscapAllAxis(controller, rearm);
        for (size_t axis = 0; axis < captures.size(); ++axis) {
            (*positions)[axis] = captures[axis].position;
            (*statuses)[axis] = captures[axis].status;
        }
    });
}

ErrorCode dllFreePoscapAllAxis(double** positions, uint32_t** statuses, char* /*errorText*/) {
    return ReleaseFromCallerAt(positions, statuses);
}

ErrorCode dllRetrieveFlashConfigMemory(uint32_t controller, uint32_t axis, char* errorText) {
    return ExportFrame(errorText,
                       [&] { GuardedOperation(controller, axis, [&] { RetrieveFlashConfigMemory(controller); }); });
}

ErrorCode dllReadFlashConfigMemory(uint32_t controller, uint32_t axis, uint8_t* data, uint32_t* size, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(size);
        const double capacity = DriveInfoOnAxis(controller, axis, kFlashConfigCapacityItem, 0);
        if (data == nullptr) {
            *size = static_cast<uint32_t>(TruncateReal<int32_t>(capacity));
            return;
        }
        const std::span<std::byte> bytes = std::as_writable_bytes(std::span(data, *size));
        GuardedOperation(controller, axis, [&] { ReadFlashConfigMemory(controller, bytes); });
    });
}

ErrorCode dllCommitFlashConfigMemory(uint32_t controller, uint32_t axis, char* errorText) {
    return ExportFrame(errorText,
                       [&] { GuardedOperation(controller, axis, [&] { CommitFlashConfigMemory(controller); }); });
}

ErrorCode dllWriteFlashConfigMemory(uint32_t controller, uint32_t axis, const uint8_t* data, uint32_t size,
                                    char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(data);
        const std::span<const std::byte> bytes = std::as_bytes(std::span(data, size));
        GuardedOperation(controller, axis, [&] { WriteFlashConfigMemory(controller, bytes); });
    });
}

ErrorCode dllFlashConfigApply(uint32_t controller, uint32_t axis, int32_t* result, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(result);
        FlashConfigApplyOnAxis(controller, axis, *result);
    });
}

ErrorCode dllGetDriveInfo(uint32_t controller, uint32_t axis, uint32_t item, uint32_t extra, double* value,
                          char* errorText) {
    return ExportResult(errorText, value, [&] { return DriveInfoOnAxis(controller, axis, item, extra); });
}

ErrorCode dllGetDriveInfoAll(uint32_t controller, uint32_t item, uint32_t extra, double** values, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(values);
        *values = AllocateForCaller<double>(kMaxAxes);
        std::ranges::copy(GetDriveInfoAll(controller, item, extra), *values);
    });
}

ErrorCode dllFreeDriveInfoAll(double** values, char* /*errorText*/) {
    return ReleaseFromCallerAt(values);
}

ErrorCode dllGetDriveItems(uint32_t controller, const uint32_t* items, const uint32_t* axes, const uint32_t* extras,
                           double* values, int32_t count, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(items, axes, extras, values);
        for (size_t i = 0; i < CountOf(count); ++i) {
            if (items[i] >= DriveInfoItemTable.size()) {
                throw ErrorRecord(ErrorCode::InvalidArgument, "Item codes to retrieve");
            }
            values[i] = DriveInfoOnAxis(controller, axes[i], items[i], extras[i]);
        }
    });
}

ErrorCode dllGetNumberDrives(uint32_t controller, uint32_t* count, char* errorText) {
    return ExportResult(errorText, count, [&] { return GetNumberDrives(controller); });
}

ErrorCode dllGetDriveIndexInfo(uint32_t controller, uint32_t driveIndex, uint32_t* axisBit, DriveInfoRecord* info,
                               char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(axisBit, info);
        const DriveIndexInfo drive = GetDriveIndexInfo(controller, driveIndex);
        *axisBit = drive.axisBit;
        *info = drive.info;
    });
}

ErrorCode dllDriveInfo(uint32_t controller, uint32_t axis, DriveInfoRecord* info, char* errorText) {
    return ExportResult(errorText, info,
                        [&] { return GuardedOperation(controller, axis, [&] { return ReadDriveInfo(controller); }); });
}

ErrorCode dllDriveDiagPacket(uint32_t controller, uint32_t axis, uint8_t* packet, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(packet);
        const DriveDiagPacket read =
            GuardedOperation(controller, axis, [&] { return ReadDriveDiagPacket(controller); });
        std::memcpy(packet, &read, sizeof read);
    });
}

ErrorCode dllGetStatusItems(uint32_t controller, uint32_t axis, const int32_t* items, double* values, int32_t count,
                            char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(items, values);
        GetStatusItems(controller, axis, std::span(items, CountOf(count)), std::span(values, CountOf(count)));
    });
}
