#include <chrono>
#include <cstddef>

#include "Common/Text.h"
#include "Core/api/CallerArray.h"
#include "Core/api/ExportFrame.h"
#include "Core/operations/NetworkOperations.h"
#include "Platform/Clock.h"
#include "stratova/network.h"

using namespace Vantorel;
using namespace Vantorel::Stratova;
using namespace std::chrono_literals;

static_assert(sizeof(DriveListEntry) == 88 && offsetof(DriveListEntry, valid) == 76);
static_assert(sizeof(IdentifyRecord) == 200 && offsetof(IdentifyRecord, ipAddress) == 96 &&
              offsetof(IdentifyRecord, hardwareVersion) == 144 && offsetof(IdentifyRecord, name) == 164);
static_assert(sizeof(ChangeIpResult) == 104 && sizeof(NameDhcpRecord) == 132);
static_assert(sizeof(UsbIpRecord) == 64 && offsetof(UsbIpRecord, ipAddress) == 16);

namespace {

/// Hands the caller the array of the drive list as soon as its size is known.
DriveListRoom HandOut(DriveListEntry** drives, int32_t* count) {
    return [=](size_t size) {
        *drives = AllocateForCaller<DriveListEntry>(size);
        *count = static_cast<int32_t>(size);
        return std::span<DriveListEntry>(*drives, size);
    };
}

/// An operation on a controller of the last identify that pauses after success, so that the controller can take
/// its new settings before the next call.
template <class Operation>
ErrorCode SetupThenPause(char* errorText, std::chrono::milliseconds pause, Operation&& operation) {
    return ExportFrame(errorText, [&] {
        operation();
        Platform::Sleep(pause);
    });
}

}  // namespace

ErrorCode dllOpenNetwork(DriveListEntry** drives, int32_t* count, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(drives, count);
        OpenNetwork(HandOut(drives, count));
    });
}

ErrorCode dllFreeOpenNetworkAllocation(DriveListEntry* drives, uint32_t /*unused*/, char* /*errorText*/) {
    return ReleaseFromCaller(drives);
}

ErrorCode dllIdentifyNetwork(IdentifyRecord** records, uint32_t* count, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(records, count);
        CopyErrorText(errorText, "");
        const std::vector<IdentifyRecord> found = IdentifyNetwork();
        *records = CopyForCaller(found);
        *count = static_cast<uint32_t>(found.size());
    });
}

ErrorCode dllFreeIdentifyNetworkAllocation(IdentifyRecord* records, uint32_t /*unused*/, char* /*errorText*/) {
    return ReleaseFromCaller(records);
}

ErrorCode dllGetTotalNumDrives(uint32_t* count, char* errorText) {
    return ExportResult(errorText, count, GetTotalNumDrives);
}

ErrorCode dllGetNumEthernetDrives(uint32_t* count, char* errorText) {
    return ExportResult(errorText, count, GetNumEthernetDrives);
}

ErrorCode dllGetNumUsbDrives(uint32_t* count, char* errorText) {
    return ExportResult(errorText, count, GetNumUsbDrives);
}

ErrorCode dllGetDriveList(uint32_t drive, DriveListEntry* entry, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(entry);
        GetDriveList(drive, *entry);
    });
}

ErrorCode dllCloseAllDrives(char* errorText) {
    return ExportFrame(errorText, CloseAllDrives);
}

ErrorCode dllCloseNetwork(char* errorText) {
    return ExportFrame(errorText, [] {
        CloseAllDrives();
        CloseNetwork();
    });
}

ErrorCode dllChangeIP(uint32_t index, const char* ipAddress, const char* subnetMask, const char* gateway,
                      ChangeIpResult* result, char* errorText) {
    return SetupThenPause(errorText, 1000ms, [&] {
        RequireNonNull(ipAddress, subnetMask, gateway, result);
        ChangeIP(index, ipAddress, subnetMask, gateway, *result);
    });
}

ErrorCode dllToggleStart(uint32_t index, char* errorText) {
    return ExportFrame(errorText, [&] { ToggleStart(index); });
}

ErrorCode dllToggleStop(uint32_t index, char* errorText) {
    return ExportFrame(errorText, [&] { ToggleStop(index); });
}

ErrorCode dllGetDHCPDriveName(uint32_t index, NameDhcpRecord* record, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(record);
        GetDHCPDriveName(index, *record);
    });
}

ErrorCode dllSetDriveName(uint32_t index, const char* name, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(name);
        SetDriveName(index, name);
    });
}

ErrorCode dllSetDNameLock(uint32_t index, const char* lockCode, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(lockCode);
        SetDNameLock(index, lockCode);
    });
}

ErrorCode dllClearDNameLock(uint32_t index, const char* lockCode, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(lockCode);
        ClearDNameLock(index, lockCode);
    });
}

ErrorCode dllGetDNameLockStatus(uint32_t index, uint32_t* status, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(status);
        *status = 0;
        *status = GetDNameLockStatus(index);
    });
}

ErrorCode dllSetDHCPEnable(uint32_t index, uint32_t enable, char* errorText) {
    return SetupThenPause(errorText, enable == 1 ? 5000ms : 1000ms, [&] { SetDHCPEnable(index, enable); });
}

ErrorCode dllPing(const char* address, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(address);
        Ping(address);
    });
}

ErrorCode dllUsbIdentifyNetwork(IdentifyRecord** records, uint32_t* count, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(records, count);
        CopyErrorText(errorText, "");
        const UsbIdentifyResult found = IdentifyUsbNetwork();
        *records = CopyForCaller(found.records);
        *count = static_cast<uint32_t>(found.records.size());
        if (found.queryError != ErrorCode::NoError) {
            throw ErrorRecord(found.queryError);
        }
    });
}

ErrorCode dllUsbToggleStart(uint32_t index, char* errorText) {
    return ExportFrame(errorText, [&] { UsbToggleStart(index); });
}

ErrorCode dllUsbToggleStop(uint32_t index, char* errorText) {
    return ExportFrame(errorText, [&] { UsbToggleStop(index); });
}

ErrorCode dllSetUsbIPAddress(uint32_t index, const char* ipAddress, const char* subnetMask, const char* gateway,
                             char* errorText) {
    return SetupThenPause(errorText, 1000ms, [&] {
        RequireNonNull(ipAddress, subnetMask, gateway);
        SetUsbIPAddress(index, ipAddress, subnetMask, gateway);
    });
}

ErrorCode dllGetUsbIPAddress(uint32_t index, UsbIpRecord* record, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(record);
        GetUsbIPAddress(index, *record);
    });
}

ErrorCode dllSetUsbDriveName(uint32_t index, const char* name, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(name);
        SetUsbDriveName(index, name);
    });
}

ErrorCode dllGetUsbDHCPDriveName(uint32_t index, NameDhcpRecord* record, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(record);
        GetUsbDHCPDriveName(index, *record);
    });
}

ErrorCode dllSetUsbDNameLock(uint32_t index, const char* lockCode, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(lockCode);
        SetUsbDNameLock(index, lockCode);
    });
}

ErrorCode dllClearUsbDNameLock(uint32_t index, const char* lockCode, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(lockCode);
        ClearUsbDNameLock(index, lockCode);
    });
}

ErrorCode dllGetUsbDNameLockStatus(uint32_t index, uint32_t* status, char* errorText) {
    return ExportResult(errorText, status, [&] { return GetUsbDNameLockStatus(index); });
}

ErrorCode dllSetUsbDHCPEnable(uint32_t index, uint32_t enable, char* errorText) {
    return SetupThenPause(errorText, enable == 1 ? 5000ms : 1000ms, [&] { SetUsbDHCPEnable(index, enable); });
}
