#include "Core/operations/NetworkOperations.h"

#include <fmt/core.h>

#include "Common/NumberText.h"
#include "Common/Text.h"
#include "Core/link/Discovery.h"
#include "Core/link/UsbDevices.h"
#include "Core/link/UsbSetup.h"
#include "Core/operations/SharedSettings.h"
#include "Core/requests/FirmwareLoader.h"
#include "Core/state/ProcessState.h"
#include "Core/state/SharedSpaceLock.h"
#include "Core/symbols/TaskSlots.h"
#include "Platform/Program.h"

namespace Vantorel::Stratova {
namespace {

/// The drive slots change their meaning, so a completed firmware load no longer says which drive holds what.
void ForgetNetwork() {
    Drives().networkSetUp = false;
    Drives().networkOpen = false;
    ForgetLoadedFirmware();
}

/// What a network that opens afresh forgets: its flags, and which programs on the controllers match their symbols.
void StartNetworkAfresh() {
    ForgetNetwork();
    ClearAllValidatedFlags();
}

/// Runs an operation of discovery under the lock.
template <class Operation>
auto UnderLock(Operation&& operation) {
    const SharedSpaceLock lock;
    return operation();
}

/// Four numbers between three dots, blanks allowed around each.
std::optional<std::array<int32_t, 4>> ParseDottedQuad(std::string_view text) {
    std::array<int32_t, 4> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            text = TrimLeft(text, kWhiteSpace);
            if (text.empty() || text.front() != '.') {
                return std::nullopt;
            }
            text.remove_prefix(1);
        }
        const std::optional<int32_t> number = TakeInteger32(text);
        if (!number) {
            return std::nullopt;
        }
        numbers[i] = *number;
    }
    return numbers;
}

}  // namespace

void OpenNetwork(const DriveListRoom& room) {
    const SharedSpaceLock lock;
    if (GetSharedSpace().loaderRunning != 0 && !IsLoaderProcess()) {
        throw ErrorRecord(ErrorCode::LoaderRunning);
    }
    DriveReset(room);
    DriveBoot();
}

void CloseNetwork() {
    const SharedSpaceLock lock;
    CloseEthernetConnections();
    ClearDiscoveredList();
    UsbControllerCount() = 0;
    std::optional<ErrorRecord> failure;
    try {
        CloseUsbConnections();
    } catch (const ErrorRecord& error) {
        failure = error;  // reported once the rest is closed too
    }
    UsbIdentifyDevices().Close();
    ForgetNetwork();
    if (failure) {
        throw *failure;
    }
}

void CloseAllDrives() {
    ClearAllSymbols();
}

uint32_t GetTotalNumDrives() {
    return UnderLock([] { return EthernetControllerCount() + UsbControllerCount(); });
}

uint32_t GetNumEthernetDrives() {
    return UnderLock([] { return EthernetControllerCount(); });
}

uint32_t GetNumUsbDrives() {
    return UnderLock([] { return UsbControllerCount(); });
}

void GetDriveList(uint32_t drive, DriveListEntry& entry) {
    const SharedSpaceLock lock;
    GetDriveListEntry(drive, entry);
}

std::vector<IdentifyRecord> IdentifyNetwork() {
    if (!ProcessState::Current().Links().ethernet) {
        return {};
    }
    const SharedSpaceLock lock;
    DiscoveryReplyList& list = DiscoveredControllers();
    try {
        std::vector<IdentifyRecord> records = IdentifyEthernetControllers(list);
        EthernetControllerCount() = static_cast<uint32_t>(list.size());
        return records;
    } catch (const ErrorRecord&) {
        EthernetControllerCount() = static_cast<uint32_t>(list.size());
        throw;
    }
}

void ChangeIP(uint32_t index, const std::string& address, const std::string& subnetMask, const std::string& gateway,
              ChangeIpResult& result) {
    UnderLock([&] { ChangeControllerIp(index, address, subnetMask, gateway, result); });
}

void ToggleStart(uint32_t index) {
    UnderLock([&] { DiscoveryToggleStart(index); });
}

void ToggleStop(uint32_t index) {
    UnderLock([&] { DiscoveryToggleStop(index); });
}

void GetDHCPDriveName(uint32_t index, NameDhcpRecord& record) {
    UnderLock([&] { DiscoveryGetNameAndDhcp(index, record); });
}

void SetDriveName(uint32_t index, const std::string& name) {
    UnderLock([&] { DiscoverySetDriveName(index, name); });
}

void SetDNameLock(uint32_t index, const std::string& lockCode) {
    UnderLock([&] { DiscoverySetNameLock(index, lockCode); });
}

void ClearDNameLock(uint32_t index, const std::string& lockCode) {
    UnderLock([&] { DiscoveryClearNameLock(index, lockCode); });
}

uint32_t GetDNameLockStatus(uint32_t index) {
    return UnderLock([&] { return DiscoveryGetNameLockStatus(index); });
}

void SetDHCPEnable(uint32_t index, uint32_t enable) {
    UnderLock([&] { DiscoverySetDhcpEnable(index, enable); });
}

UsbIdentifyResult IdentifyUsbNetwork() {
    if (!ProcessState::Current().Links().usb) {
        return {};
    }
    return UnderLock(UsbSetupIdentify);
}

void UsbToggleStart(uint32_t index) {
    UnderLock([&] { UsbSetupToggleStart(index); });
}

void UsbToggleStop(uint32_t index) {
    UnderLock([&] { UsbSetupToggleStop(index); });
}

void SetUsbIPAddress(uint32_t index, const std::string& address, const std::string& subnetMask,
                     const std::string& gateway) {
    UnderLock([&] { UsbSetupSetIpAddress(index, address, subnetMask, gateway); });
}

void GetUsbIPAddress(uint32_t index, UsbIpRecord& record) {
    const UsbAddresses addresses = UnderLock([&] { return UsbSetupGetIpAddress(index); });
    record = {.index = index, .macAddress = UsbMacNumber(addresses.macParts)};
    SetField(record.ipAddress, addresses.address);
    SetField(record.subnetMask, addresses.subnetMask);
    SetField(record.gateway, addresses.gateway);
}

void GetUsbDHCPDriveName(uint32_t index, NameDhcpRecord& record) {
    const UsbNameAndDhcp name = UnderLock([&] { return UsbSetupGetNameAndDhcp(index); });
    record = {.dhcpEnabled = name.dhcpEnabled};
    SetField(record.name, name.name);
}

void SetUsbDriveName(uint32_t index, const std::string& name) {
    UnderLock([&] { UsbSetupSetDriveName(index, name); });
}

void SetUsbDNameLock(uint32_t index, const std::string& lockCode) {
    UnderLock([&] { UsbSetupSetNameLock(index, lockCode); });
}

void ClearUsbDNameLock(uint32_t index, const std::string& lockCode) {
    UnderLock([&] { UsbSetupClearNameLock(index, lockCode); });
}

uint32_t GetUsbDNameLockStatus(uint32_t index) {
    return UnderLock([&] { return UsbSetupGetNameLockStatus(index); });
}

void SetUsbDHCPEnable(uint32_t index, uint32_t enable) {
    UnderLock([&] { UsbSetupSetDhcpEnable(index, enable); });
}

void Ping(std::string_view address) {
    const std::optional<std::array<int32_t, 4>> numbers = ParseDottedQuad(address);
    if (!numbers) {
        throw ErrorRecord(ErrorCode::InvalidValue, "IPAddress");
    }
    const auto [a, b, c, d] = *numbers;
    Platform::RunProgram({"ping", "-c", "4", "--", fmt::format("{}.{}.{}.{}", a, b, c, d)});
}

void DriveReset(const DriveListRoom& room) {
    const SharedSpaceLock lock;
    ReopenLinks();
    StartNetworkAfresh();
    IdentifyDrives();
    BuildDriveList(room);
    Drives().networkSetUp = true;
}

void DriveBoot() {
    const SharedSpaceLock lock;
    Drives().networkOpen = false;
    if (!Drives().networkSetUp) {
        throw ErrorRecord(ErrorCode::DriveResetRequired);
    }
    ConnectIdentifiedDrives();
    Drives().networkOpen = true;
}

}  // namespace Vantorel::Stratova
