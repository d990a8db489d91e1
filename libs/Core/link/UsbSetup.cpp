#include "Core/link/UsbSetup.h"

#include <bit>
#include <cstring>
#include <iterator>

#include "Common/Arithmetic.h"
#include "Common/Text.h"
#include "Core/link/UsbDevices.h"
#include "Core/link/UsbLink.h"
#include "Core/state/Limits.h"
#include "Platform/Network.h"

namespace Vantorel::Stratova {
namespace {

enum class UsbSetupOp : uint16_t {
    ToggleStart = 1,
    ToggleStop = 2,
    Identify = 3,
    SetIpAddress = 4,
    GetNameFirst = 5,
    GetNameSecondAndDhcp = 6,
    SetNameFirst = 7,
    SetNameSecond = 8,
    SetDhcp = 9,
    GetIpAddress = 10,
    SetNameLock = 11,
    ClearNameLock = 12,
    GetNameLockStatus = 13,
};

/// What the identify asks for, by item number.
enum IdentifyItem : uint32_t {
    kHardwareVersion,
    kBootcodeVersion,
    kFirmwareVersion,
    kFpgaVersion,
    kDriveType,
    kAmplifierSize,
    kIdentifyItems,
};

constexpr uint16_t kControllerHardware = 0x100;
constexpr uint32_t kDone = 1;

/// The words of a reply from offset 12 on.
using SetupResults = std::array<uint32_t, 6>;

UsbDeviceNode& FindUsbNode(uint32_t index) {
    UsbDeviceList& devices = UsbIdentifyDevices();
    if (devices.Empty()) {
        throw ErrorRecord(ErrorCode::IdentifyRequired);
    }
    if (index >= devices.Nodes().size()) {
        throw ErrorRecord(ErrorCode::InvalidValue, "NodeIndex");
    }
    return *std::next(devices.Nodes().begin(), index);
}

/// The one transaction of every set-up operation.
SetupResults UsbSetupTransaction(uint32_t index, UsbSetupOp operation, Arguments arguments = {}) {
    UsbDeviceNode& node = FindUsbNode(index);
    UsbLink link(node, UsbDeviceId(node.path));
    const Request request{.code = RequestCode::UsbSetup,
                          .selector = uint32_t{static_cast<uint16_t>(operation)} << 16,
                          .arguments = arguments};
    const Reply reply = link.Exchange(request);
    if (reply.Code() != request.ExpectedReply()) {
        throw ErrorRecord(ErrorCode::BroadcastSendFailed, link.Address());
    }
    SetupResults results;
    std::copy_n(reply.words.begin() + 3, results.size(), results.begin());
    return results;
}

/// Text bytes as the words that carry them.
template <size_t Words>
std::array<uint32_t, Words> PackText(std::string_view text) {
    std::array<char, Words * 4> bytes{};
    text.copy(bytes.data(), bytes.size());
    return std::bit_cast<std::array<uint32_t, Words>>(bytes);
}

std::string UnpackText(std::span<const uint32_t> words) {
    std::string bytes(words.size() * 4, '\0');
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

Arguments LockCodeArguments(const std::string& lockCode) {
    CheckLockCode(lockCode, "ControllerNamePassword");
    const auto words = PackText<2>(lockCode);
    return {words[0], words[1]};
}

IdentifyRecord MakeUsbIdentifyRecord(uint32_t index, const std::string& deviceId, const SetupResults& items) {
    IdentifyRecord record{};
    record.index = index;
    SetField(record.usbDeviceId, deviceId);
    record.hardwareVersion = static_cast<uint16_t>(items[kHardwareVersion]);
    record.bootcodeVersion = static_cast<uint16_t>(items[kBootcodeVersion]);
    record.firmwareVersion = items[kFirmwareVersion];
    record.fpgaVersion = items[kFpgaVersion];
    record.amplifierSize = static_cast<uint16_t>(TruncateReal<int64_t>(std::bit_cast<float>(items[kAmplifierSize])));
    record.driveType = items[kDriveType];
    return record;
}

}  // namespace

std::vector<DiscoveredController>& UsbControllerTable() {
    static std::vector<DiscoveredController> table(kMaxControllers);
    return table;
}

uint32_t& UsbControllerCount() {
    static uint32_t count = 0;
    return count;
}

UsbIdentifyResult UsbSetupIdentify() {
    UsbDeviceList& devices = UsbIdentifyDevices();
    devices.Close();
    const uint32_t found = devices.Open();
    UsbControllerCount() = 0;
    UsbIdentifyResult result;
    for (uint32_t index = 0; index < found; ++index) {
        SetupResults items{};
        try {
            for (uint32_t item = 0; item < kIdentifyItems; ++item) {
                items[item] = UsbSetupTransaction(index, UsbSetupOp::Identify, {item})[0];
            }
        } catch (const ErrorRecord&) {
            devices.Close();
            throw;
        }
        if ((items[kHardwareVersion] & kControllerHardware) == 0) {
            continue;
        }
        const std::string deviceId = UsbDeviceId(std::next(devices.Nodes().begin(), index)->path);
        UsbControllerTable()[result.records.size()].address = deviceId;
        IdentifyRecord& record = result.records.emplace_back(MakeUsbIdentifyRecord(index, deviceId, items));
        try {
            const UsbNameAndDhcp name = UsbSetupGetNameAndDhcp(index);
            SetField(record.name, name.name);
            record.dhcpEnabled = name.dhcpEnabled;
        } catch (const ErrorRecord& failure) {
            result.queryError = failure.Code();
        }
        try {
            const UsbAddresses addresses = UsbSetupGetIpAddress(index);
            SetField(record.ipAddress, addresses.address);
            SetField(record.subnetMask, addresses.subnetMask);
            SetField(record.gateway, addresses.gateway);
            record.macAddress = UsbMacNumber(addresses.macParts);
        } catch (const ErrorRecord& failure) {
            result.queryError = failure.Code();
        }
        ++UsbControllerCount();
    }
    return result;
}

void UsbSetupToggleStart(uint32_t index) {
    UsbSetupTransaction(index, UsbSetupOp::ToggleStart);
}

void UsbSetupToggleStop(uint32_t index) {
    UsbSetupTransaction(index, UsbSetupOp::ToggleStop);
}

UsbNameAndDhcp UsbSetupGetNameAndDhcp(uint32_t index) {
    const SetupResults first = UsbSetupTransaction(index, UsbSetupOp::GetNameFirst);
    const SetupResults second = UsbSetupTransaction(index, UsbSetupOp::GetNameSecondAndDhcp);
    const std::string bytes = UnpackText(std::span(first)) + UnpackText(std::span(second).first(2));
    return {std::string(FieldText(std::string_view(bytes).substr(0, 31))), static_cast<int32_t>(second[2])};
}

UsbAddresses UsbSetupGetIpAddress(uint32_t index) {
    const SetupResults results = UsbSetupTransaction(index, UsbSetupOp::GetIpAddress);
    return {AddressText(results[0]),
            AddressText(results[1]),
            AddressText(results[2]),
            {static_cast<uint16_t>(results[3]), static_cast<uint16_t>(results[4]), static_cast<uint16_t>(results[5])}};
}

uint64_t UsbMacNumber(const std::array<uint16_t, 3>& macParts) {
    uint64_t number = 0;
    for (const uint16_t part : macParts) {
        number = number << 16 | static_cast<uint16_t>(part << 8 | part >> 8);  // the first octet is the low byte
    }
    return number;
}

void UsbSetupSetIpAddress(uint32_t index, const std::string& address, const std::string& subnetMask,
                          const std::string& gateway) {
    FindUsbNode(index);
    const std::optional<uint32_t> newAddress = Platform::ParseIpv4(address);
    if (!newAddress) {
        throw ErrorRecord(ErrorCode::InvalidValue, "IPAddress");
    }
    const std::optional<uint32_t> newSubnetMask = Platform::ParseIpv4(subnetMask);
    if (!newSubnetMask) {
        throw ErrorRecord(ErrorCode::InvalidValue, "SubnetMask");
    }
    const uint32_t newGateway = Platform::ParseIpv4(gateway).value_or(0xFFFFFFFF);
    const SetupResults results =
        UsbSetupTransaction(index, UsbSetupOp::SetIpAddress, {*newAddress, *newSubnetMask, newGateway});
    if (results[0] != *newAddress) {
        throw ErrorRecord(ErrorCode::InvalidValue, "IPAddress");
    }
}

void UsbSetupSetDriveName(uint32_t index, const std::string& name) {
    CheckControllerName(name);
    const auto words = PackText<8>(name);
    Arguments first;
    std::copy_n(words.begin(), first.size(), first.begin());
    UsbSetupTransaction(index, UsbSetupOp::SetNameFirst, first);
    UsbSetupTransaction(index, UsbSetupOp::SetNameSecond, {words[6], words[7]});
}

void UsbSetupSetNameLock(uint32_t index, const std::string& lockCode) {
    if (UsbSetupTransaction(index, UsbSetupOp::SetNameLock, LockCodeArguments(lockCode))[0] != kDone) {
        throw ErrorRecord(ErrorCode::ControllerNameAlreadyLocked);
    }
}

void UsbSetupClearNameLock(uint32_t index, const std::string& lockCode) {
    if (UsbSetupTransaction(index, UsbSetupOp::ClearNameLock, LockCodeArguments(lockCode))[0] != kDone) {
        throw ErrorRecord(ErrorCode::InvalidValue, "ControllerNamePassword");
    }
}

uint32_t UsbSetupGetNameLockStatus(uint32_t index) {
    return UsbSetupTransaction(index, UsbSetupOp::GetNameLockStatus)[0];
}

void UsbSetupSetDhcpEnable(uint32_t index, uint32_t enable) {
    UsbSetupTransaction(index, UsbSetupOp::SetDhcp, {enable});
}

}  // namespace Vantorel::Stratova
