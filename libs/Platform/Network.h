#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Descriptor.h"

// IPv4 over UDP. Addresses are numbers in host order: 127.0.0.1 is 0x7F000001.

namespace Vantorel::Platform {

struct Endpoint {
    uint32_t address = 0;
    uint16_t port = 0;

    bool operator==(const Endpoint&) const = default;
};

inline constexpr uint32_t kAnyAddress = 0;
inline constexpr uint32_t kLimitedBroadcast = 0xFFFFFFFF;
inline constexpr uint32_t kLoopback = 0x7F000001;

/// Reads an address as the C library's inet_addr does (one to four parts, each decimal, octal or hexadecimal), but
/// tells a text that does not parse from 255.255.255.255.
std::optional<uint32_t> ParseIpv4(std::string_view text);

/// The addresses of the interfaces that are up and can broadcast, in the system's order.
std::vector<uint32_t> BroadcastInterfaceAddresses();

/// The system's own English words for an error number, whatever the host program's locale.
std::string ErrorText(int error);

/// The error number of the calling thread's last failed call.
int LastError();

/// A UDP socket that never blocks and is closed on exec. Failures of set-up are thrown as std::system_error.
class UdpSocket {
public:
    UdpSocket();

    void EnableBroadcast();
    /// Lets other sockets bind the same address and port, as those that wait for broadcasts must.
    void EnableAddressReuse();
    void Bind(Endpoint local);

    /// The number of bytes sent, or -1 with LastError set.
    long SendTo(std::string_view bytes, Endpoint to) const;

    enum class Wait { Readable, TimedOut, Failed };
    /// Waits until a datagram is there or the deadline has passed. An interrupted wait goes on.
    Wait WaitReadable(std::chrono::steady_clock::time_point deadline) const;

    struct Datagram {
        long length;  ///< of the datagram, which may be more than the room; -1 on failure, with LastError set
        Endpoint from;
    };
    /// Takes one datagram without waiting, cut to the room it is given.
    Datagram Receive(std::span<char> room) const;

    /// Throws away whatever has arrived.
    void Drain() const;

private:
    Descriptor descriptor_;
};

}  // namespace Vantorel::Platform
