#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/link/Discovery.h"
#include "stratova/network.h"

// Identifying the controllers on USB and setting up their Ethernet interfaces over it, one device at a time. A
// controller is named by its USB controller index: the place of its device in the identify device list. Everything
// here runs under the SharedSpaceLock.

namespace Vantorel::Stratova {

/// What the last USB identify found of each controller, by record: the device id as its address.
std::vector<DiscoveredController>& UsbControllerTable();

/// The controllers that the last USB identify listed.
uint32_t& UsbControllerCount();

struct UsbIdentifyResult {
    std::vector<IdentifyRecord> records;
    /// The code of the last name or address query that failed, which left its fields empty; NoError when none did.
    ErrorCode queryError = ErrorCode::NoError;
};

/// Enumerates the devices anew and lists each controller. A device that is no controller gets no record, but keeps
/// its index.
UsbIdentifyResult UsbSetupIdentify();

void UsbSetupToggleStart(uint32_t index);
void UsbSetupToggleStop(uint32_t index);

struct UsbNameAndDhcp {
    std::string name;
    int32_t dhcpEnabled = 0;
};
UsbNameAndDhcp UsbSetupGetNameAndDhcp(uint32_t index);

struct UsbAddresses {
    std::string address;
    std::string subnetMask;
    std::string gateway;
    std::array<uint16_t, 3> macParts{};  ///< two octets each, as the reply holds them
};
UsbAddresses UsbSetupGetIpAddress(uint32_t index);

/// The MAC address as a number whose most significant octet is the first.
uint64_t UsbMacNumber(const std::array<uint16_t, 3>& macParts);

/// 23 "IPAddress" or "SubnetMask" for a text that is no address; the gateway is sent as it reads.
void UsbSetupSetIpAddress(uint32_t index, const std::string& address, const std::string& subnetMask,
                          const std::string& gateway);
void UsbSetupSetDriveName(uint32_t index, const std::string& name);
void UsbSetupSetNameLock(uint32_t index, const std::string& lockCode);
void UsbSetupClearNameLock(uint32_t index, const std::string& lockCode);
uint32_t UsbSetupGetNameLockStatus(uint32_t index);
void UsbSetupSetDhcpEnable(uint32_t index, uint32_t enable);

}  // namespace Vantorel::Stratova
