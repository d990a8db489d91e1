#pragma once

#include <string>

#include "Core/link/Link.h"
#include "Core/link/UdpChannel.h"

namespace Vantorel::Stratova {

/// A controller on Ethernet. Every request carries a new number of the sequence that all processes share, and a
/// missing reply is followed by status queries, which tell whether the controller ran the request: then its reply is
/// asked for again, else the request goes out again.
class EthernetLink final : public Link {
public:
    /// Throws 11 with the address when it does not parse or no socket can be made.
    explicit EthernetLink(const std::string& address);

    const std::string& Address() const override { return address_; }
    Reply Exchange(const Request& request) override;
    Reply FetchLongResult(const Request& fetch, int32_t polls) override;
    ErrorCode OutOfOrderError() const override { return ErrorCode::EthernetOutOfOrder; }
    bool QueriesReportOutOfOrder() const override { return false; }
    bool IsShared() const override { return true; }

private:
    void Send(std::string_view packet);
    UdpChannel::Received Receive(size_t length, uint32_t expectedCode);
    /// Sends a status request that carries no sequence number, and receives its reply.
    UdpChannel::Received AskStatus(StatusQuery query, size_t replyLength, uint32_t expectedCode);
    [[noreturn]] void Fail(const UdpChannel::Received& received) const;

    std::string address_;
    UdpChannel channel_;
};

/// The next number of the sequence that all processes share. It skips 0 when it wraps.
uint32_t NextSequenceNumber();

}  // namespace Vantorel::Stratova
