#include "Platform/Network.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Vantorel::Platform {
namespace {

sockaddr_in SocketAddress(Endpoint endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

void SetOption(int descriptor, int option) {
    const int on = 1;
    if (::setsockopt(descriptor, SOL_SOCKET, option, &on, sizeof on) != 0) {
        ThrowLastSystemError();
    }
}

}  // namespace

std::optional<uint32_t> ParseIpv4(std::string_view text) {
    in_addr address{};
    if (::inet_aton(std::string(text).c_str(), &address) == 0) {
        return std::nullopt;
    }
    return ntohl(address.s_addr);
}

std::vector<uint32_t> BroadcastInterfaceAddresses() {
    std::vector<uint32_t> addresses;
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return addresses;
    }
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET && (flags & IFF_UP) != 0 &&
            (flags & IFF_BROADCAST) != 0) {
            sockaddr_in address;
            std::memcpy(&address, entry->ifa_addr, sizeof address);
            addresses.push_back(ntohl(address.sin_addr.s_addr));
        }
    }
    ::freeifaddrs(interfaces);
    return addresses;
}

std::string ErrorText(int error) {
    const char* text = ::strerrordesc_np(error);
    return text != nullptr ? text : "Unknown error " + std::to_string(error);
}

int LastError() {
    return errno;
}

UdpSocket::UdpSocket() : descriptor_(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    if (!descriptor_.IsOpen()) {
        ThrowLastSystemError();
    }
}

void UdpSocket::EnableBroadcast() {
    SetOption(descriptor_.Number(), SO_BROADCAST);
}

void UdpSocket::EnableAddressReuse() {
    SetOption(descriptor_.Number(), SO_REUSEADDR);
}

void UdpSocket::Bind(Endpoint local) {
    const sockaddr_in address = SocketAddress(local);
    if (::bind(descriptor_.Number(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ThrowLastSystemError();
    }
}

long UdpSocket::SendTo(std::string_view bytes, Endpoint to) const {
    const sockaddr_in address = SocketAddress(to);
    for (;;) {
        const ssize_t sent = ::sendto(descriptor_.Number(), bytes.data(), bytes.size(), MSG_NOSIGNAL,
                                      reinterpret_cast<const sockaddr*>(&address), sizeof address);
        if (sent >= 0 || errno != EINTR) {
            return sent;
        }
    }
}

UdpSocket::Wait UdpSocket::WaitReadable(std::chrono::steady_clock::time_point deadline) const {
    using namespace std::chrono;
    for (;;) {
        const auto left = ceil<milliseconds>(deadline - steady_clock::now());
        pollfd watched = {.fd = descriptor_.Number(), .events = POLLIN, .revents = 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(std::max<milliseconds::rep>(left.count(), 0)));
        if (ready > 0) {
            return (watched.revents & POLLIN) != 0 ? Wait::Readable : Wait::Failed;
        }
        if (ready == 0) {
            return Wait::TimedOut;
        }
        if (errno != EINTR) {
            return Wait::Failed;
        }
    }
}

UdpSocket::Datagram UdpSocket::Receive(std::span<char> room) const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    for (;;) {
        const ssize_t length = ::recvfrom(descriptor_.Number(), room.data(), room.size(), MSG_TRUNC,
                                          reinterpret_cast<sockaddr*>(&address), &size);
        if (length >= 0 || errno != EINTR) {
            return {length, {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)}};
        }
    }
}

void UdpSocket::Drain() const {
    char ignored;
    while (Receive({&ignored, 1}).length >= 0) {
    }
}

}  // namespace Vantorel::Platform
