#pragma once

#include <string>

#include "Core/link/Link.h"
#include "Core/link/UsbDevices.h"

namespace Vantorel::Stratova {

/// A controller on USB. Requests carry no sequence number: the driver delivers what it is given or reports an error,
/// so nothing is sent again. Identity and link queries and the set-up operations report every failure of the device
/// as 18; commands, fetches and blocks as the transfer errors 163, 164 and 165.
class UsbLink final : public Link {
public:
    /// `node` belongs to a device list and outlives the link; `address` is the device id.
    UsbLink(UsbDeviceNode& node, std::string address) : node_(node), address_(std::move(address)) {}

    const std::string& Address() const override { return address_; }
    Reply Exchange(const Request& request) override;
    Reply FetchLongResult(const Request& fetch, int32_t polls) override;
    ErrorCode OutOfOrderError() const override { return ErrorCode::UsbOutOfOrder; }
    bool QueriesReportOutOfOrder() const override { return true; }
    bool IsShared() const override { return false; }

private:
    enum class Mode { Transfer, Setup };
    enum class ReadOutcome { Done, TimedOut };

    /// A block may be taken in pieces; a packet must go in one write.
    void Write(std::string_view packet, Mode mode, bool block) const;
    /// A reply of `length` bytes. Only a waiting read can time out; every other failure is thrown.
    ReadOutcome Read(size_t length, Mode mode, bool waiting, std::string& reply) const;
    void SetReadTimeout(uint32_t value) const;
    ErrorRecord DeviceError(int error) const;

    UsbDeviceNode& node_;
    std::string address_;
};

}  // namespace Vantorel::Stratova
