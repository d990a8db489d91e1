#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Network.h"

namespace Vantorel::Stratova {

/// One controller's UDP socket. It sends datagrams to the controller and takes its replies, passing over datagrams
/// from other hosts, repeats of the last reply and late replies to earlier requests.
class UdpChannel {
public:
    static constexpr uint16_t kCommandPort = 1577;

    /// Throws when the socket cannot be made.
    explicit UdpChannel(uint32_t controllerAddress);

    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    /// The number of bytes sent, or -1 with Platform::LastError set.
    long Send(std::string_view bytes) const;

    enum class Outcome { Accepted, TimedOut, Failed };
    struct Received {
        Outcome outcome;
        std::string bytes;  ///< of the requested length, zeros where the datagram was shorter
        int error = 0;      ///< for Failed
    };

    /// Waits at most the time-out, all discarded datagrams included, for a reply of `length` bytes with
    /// `expectedCode`, or with any code when that is 0.
    Received Receive(size_t length, uint32_t expectedCode);

private:
    bool IsRepeat(std::string_view datagram) const;

    Platform::UdpSocket socket_;
    Platform::Endpoint controller_;
    std::chrono::milliseconds timeout_{2000};
    std::string lastTagged_;  ///< the last tagged datagram accepted, as it arrived
    size_t lastLength_ = 0;   ///< of the last datagram accepted, tagged or not
};

}  // namespace Vantorel::Stratova
