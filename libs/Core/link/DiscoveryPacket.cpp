/*
 * Builds the 268-byte discovery requests and takes replies of the same size apart, at fixed
 * offsets. Octet places tell for each address field how its bytes are ordered, and the order can
 * differ between a request and a reply. The 16-bit fields are copied as they lie in memory, and
 * 32-bit versions are joined from two of them. Further helpers turn a reply into the record for
 * callers, format MAC and IP addresses, and check the length of texts before they are packed.
 */
#include "Core/link/DiscoveryPacket.h"

#include <fmt/core.h>

#include <cstring>

#include "Common/LittleEndian.h"
#include "Common/Text.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

constexpr uint8_t kRequest = 1;
constexpr uint8_t kReply = 2;
// A single bit of the hardware version; the other bits do not matter to IsController.
constexpr uint16_t kControllerHardware = 0x100;

/// Where the octets o1 to o4 of an address lie in a field.
using OctetPlaces = std::array<size_t, 4>;
constexpr OctetPlaces kInOrder = {0, 1, 2, 3};
constexpr OctetPlaces kHalvesSwapped = {2, 3, 0, 1};  // the bytes run o3, o4, o1, o2

// Takes the most significant octet first. With kHalvesSwapped, 0x01020304 is laid down as the
// bytes 3, 4, 1, 2.
void PutAddress(std::string& packet, size_t offset, uint32_t address, OctetPlaces places) {
    for (size_t octet = 0; octet < 4; ++octet) {
        packet[offset + places[octet]] = static_cast<char>(address >> (24 - 8 * octet));
    }
}

// The reverse of PutAddress: given the same places, it returns the number that was put there.
uint32_t GetAddress(std::string_view packet, size_t offset, OctetPlaces places) {
    uint32_t address = 0;
    for (size_t octet = 0; octet < 4; ++octet) {
        address = address << 8 | static_cast<uint8_t>(packet[offset + places[octet]]);
    }
    return address;
}

template <Scalar T>
void Put(std::string& packet, size_t offset, T value) {
    std::memcpy(packet.data() + offset, &value, sizeof value);
}

template <Scalar T>
T Get(std::string_view packet, size_t offset) {
    T value;
    std::memcpy(&value, packet.data() + offset, sizeof value);
    return value;
}

/// Two 16-bit words, the high one first.
uint32_t GetSplitWord(std::string_view packet, size_t offset) {
    // Each half is little-endian in itself. The version 300000 is 0x000493E0, so its bytes run 04
    // 00 E0 93.
    return uint32_t{Get<uint16_t>(packet, offset)} << 16 | Get<uint16_t>(packet, offset + 2);
}

}  // namespace

std::string PackDiscoveryRequest(NetworkSetupOp operation, const SetupTarget* target, std::string_view text,
                                 uint8_t value) {
    // Starts as zeros, so every field not written below is sent as zero, the MAC address of a
    // request without a target among them.
    std::string packet(kDiscoveryPacketSize, '\0');
    packet[0] = kRequest;
    packet[1] = 1;
    packet[2] = 6;
    if (target != nullptr) {
        std::memcpy(packet.data() + 28, target->mac.data(), target->mac.size());
        if (operation == NetworkSetupOp::ChangeIp) {
            // In a request only the new address has its halves swapped. In a reply it is the mask
            // and the gateway that have them swapped, so the places used here cannot be reused for
            // unpacking.
            PutAddress(packet, 16, target->newAddress, kHalvesSwapped);
            PutAddress(packet, 260, target->newSubnetMask, kInOrder);
            PutAddress(packet, 264, target->newGateway, kInOrder);
        }
    }
    // Copies at most 31 characters, which leaves byte 139 zero as the end of the text, just before
    // the value at 140.
    text.copy(packet.data() + 108, 31);
    packet[140] = static_cast<char>(value);
    Put<uint16_t>(packet, 236, 'K' * 256 + 'U');
    Put<uint16_t>(packet, 238, 'V' * 256 + 'T');
    Put<uint16_t>(packet, 240, 255);
    Put<uint16_t>(packet, 242, static_cast<uint16_t>(operation));
    return packet;
}

std::optional<DiscoveryReply> UnpackDiscoveryReply(std::string_view datagram) {
    // The size is tested first; every fixed offset read below relies on it, and so does the look
    // at byte 0.
    if (datagram.size() != kDiscoveryPacketSize || static_cast<uint8_t>(datagram[0]) != kReply) {
        return std::nullopt;
    }
    DiscoveryReply reply;
    reply.address = GetAddress(datagram, 12, kInOrder);
    std::memcpy(reply.mac.data(), datagram.data() + 28, reply.mac.size());
    reply.name = FieldText(datagram.substr(108, 31));
    reply.flag = static_cast<uint8_t>(datagram[140]);
    reply.operation = Get<uint16_t>(datagram, 242);
    reply.hardwareVersion = Get<uint16_t>(datagram, 244);
    reply.bootcodeVersion = Get<uint16_t>(datagram, 246);
    reply.firmwareVersion = GetSplitWord(datagram, 248);
    reply.fpgaVersion = GetSplitWord(datagram, 252);
    reply.driveType = Get<uint16_t>(datagram, 256);
    reply.amplifierSize = Get<uint16_t>(datagram, 258);
    reply.subnetMask = GetAddress(datagram, 260, kHalvesSwapped);
    reply.gateway = GetAddress(datagram, 264, kHalvesSwapped);
    return reply;
}

bool IsController(const DiscoveryReply& reply) {
    return (reply.hardwareVersion & kControllerHardware) != 0;
}

IdentifyRecord MakeIdentifyRecord(const DiscoveryReply& reply, uint32_t index) {
    IdentifyRecord record{};
    record.index = index;
    record.macAddress = MacNumber(reply.mac);
    SetField(record.ipAddress, AddressText(reply.address));
    SetField(record.subnetMask, AddressText(reply.subnetMask));
    SetField(record.gateway, AddressText(reply.gateway));
    record.hardwareVersion = reply.hardwareVersion;
    record.bootcodeVersion = reply.bootcodeVersion;
    record.firmwareVersion = reply.firmwareVersion;
    record.fpgaVersion = reply.fpgaVersion;
    record.amplifierSize = reply.amplifierSize;
    record.driveType = reply.driveType;
    SetField(record.name, reply.name);
    record.dhcpEnabled = static_cast<int8_t>(reply.flag);
    return record;
}

uint64_t MacNumber(const MacAddress& mac) {
    uint64_t number = 0;
    // Each octet moves the earlier ones up by eight bits, so 1, 2, 3, 4, 5, 6 give 0x010203040506
    // and the top 16 bits stay zero.
    for (const uint8_t octet : mac) {
        number = number << 8 | octet;
    }
    return number;
}

std::string AddressText(uint32_t address) {
    return fmt::format("{}.{}.{}.{}", address >> 24, address >> 16 & 0xFF, address >> 8 & 0xFF, address & 0xFF);
}

void CheckControllerName(std::string_view name) {
    // A name of 31 characters passes, which is just what PackDiscoveryRequest copies, so an
    // accepted name is never cut.
    if (name.size() >= 32) {
        throw ErrorRecord(ErrorCode::ControllerNameTooLong, name);
    }
}

void CheckLockCode(std::string_view lockCode, std::string_view argument) {
    // Eight characters are the most that pass. `argument` only names the offending parameter in
    // the error, and an empty code is accepted.
    if (lockCode.size() >= 9) {
        throw ErrorRecord(ErrorCode::InvalidValue, argument);
    }
}

}  // namespace Vantorel::Stratova
