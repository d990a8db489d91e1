#pragma once

#include <fmt/printf.h>

#include <cstdint>
#include <string>

#include "Core/link/ControllerPacket.h"
#include "Core/state/ErrorRecord.h"
#include "Platform/Network.h"

namespace Vantorel::Stratova {

/// The controller's request/reply channel over one kind of connection. Each transaction of the command channel is
/// one Exchange; what a reply means is decided above, the same for every link.
class Link {
public:
    Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    virtual ~Link() = default;

    /// The IP address or device id that messages name.
    virtual const std::string& Address() const = 0;

    /// Sends the request and brings back its reply, sending again where the link can tell that something was lost.
    /// A reply of the expected code can still be busy, out of order or another status. Throws NoReplyError when the
    /// controller stays silent.
    virtual Reply Exchange(const Request& request) = 0;

    /// Waits for at most `polls` rounds until the controller has finished a long operation, then fetches its result.
    virtual Reply FetchLongResult(const Request& fetch, int32_t polls) = 0;

    /// The code of a reply that says that the controller reset the exchange.
    virtual ErrorCode OutOfOrderError() const = 0;
    /// Whether an identity or link query answered out of order fails with that code; where not, such a reply is
    /// only one of an unexpected code.
    virtual bool QueriesReportOutOfOrder() const = 0;

    /// Whether a controller on this link can be held by another PC.
    virtual bool IsShared() const = 0;
};

/// A controller that never answered. Callers that drop a silent controller catch it; to all others it is 165.
class NoReplyError : public ErrorRecord {
public:
    explicit NoReplyError(const std::string& address) : ErrorRecord(ErrorCode::SendTimeout, address) {}
};

/// 162: a reply whose code is neither the one expected nor one that the channel handles.
inline ErrorRecord UnexpectedReplyError(const std::string& address, uint32_t received, uint32_t expected) {
    return ErrorRecord(ErrorCode::UnexpectedReply, fmt::sprintf("%s|0x%x|0x%x", address, received, expected));
}

/// 164: the socket or the device failed with this system error.
inline ErrorRecord DeviceError(const std::string& address, int error) {
    return ErrorRecord(ErrorCode::DeviceError, fmt::sprintf("%s|%d (%s)", address, error, Platform::ErrorText(error)));
}

}  // namespace Vantorel::Stratova
