#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "stratova/network.h"

// The 268-byte broadcasts that find controllers and set up their Ethernet interfaces without a working IP
// configuration. Addresses are host-order numbers here; each field of the packet has its own octet order.

namespace Vantorel::Stratova {

inline constexpr size_t kDiscoveryPacketSize = 268;

enum class NetworkSetupOp : uint16_t {
    Identify = 1,
    ChangeIp = 2,
    ToggleStart = 4,
    ToggleStop = 5,
    GetNameAndDhcp = 6,
    SetName = 7,
    SetDhcp = 8,
    SetNameLock = 9,
    ClearNameLock = 10,
    GetNameLockStatus = 11,
};

using MacAddress = std::array<uint8_t, 6>;

/// The controller that a set-up request is for, and for a change of addresses the new ones.
struct SetupTarget {
    MacAddress mac{};
    uint32_t address = 0;
    uint32_t newAddress = 0;
    uint32_t newSubnetMask = 0;
    uint32_t newGateway = 0;
};

/// A controller's answer.
struct DiscoveryReply {
    uint32_t address = 0;
    MacAddress mac{};
    std::string name;
    uint8_t flag = 0;  ///< DHCP enabled, name locked or done, as the operation has it
    uint16_t operation = 0;
    uint16_t hardwareVersion = 0;
    uint16_t bootcodeVersion = 0;
    uint32_t firmwareVersion = 0;
    uint32_t fpgaVersion = 0;
    uint16_t driveType = 0;
    uint16_t amplifierSize = 0;
    uint32_t subnetMask = 0;
    uint32_t gateway = 0;
};

/// A request; `text` and `value` go where the name and the flag stand in a reply.
std::string PackDiscoveryRequest(NetworkSetupOp operation, const SetupTarget* target, std::string_view text = {},
                                 uint8_t value = 0);

/// Nothing for a datagram that is not a controller's reply.
std::optional<DiscoveryReply> UnpackDiscoveryReply(std::string_view datagram);

/// Whether the reply comes from a controller rather than from some other device that speaks the protocol.
bool IsController(const DiscoveryReply& reply);

/// The record that callers see of a reply.
IdentifyRecord MakeIdentifyRecord(const DiscoveryReply& reply, uint32_t index);

/// The MAC address as a number whose most significant octet is the first.
uint64_t MacNumber(const MacAddress& mac);

/// "a.b.c.d"
std::string AddressText(uint32_t address);

/// 24 with the name when it has 32 characters or more, which a controller's name field cannot hold.
void CheckControllerName(std::string_view name);

/// 23 with `argument` when the code has 9 characters or more.
void CheckLockCode(std::string_view lockCode, std::string_view argument);

}  // namespace Vantorel::Stratova
