#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core/link/Link.h"

// The FireWire bus: at start-up the library opens its device, and the network open lists the nodes on it and asks
// each controller for its identity. No command reaches a FireWire controller.

namespace Vantorel::Stratova {

/// Opens the first 1394 device. Throws std::system_error when there is none or it does not take the connection.
void OpenFirewireBus();

/// The node words of the bus, after it has been asked twice a second apart. Throws 164 "Firewire".
std::vector<uint32_t> QueryFirewireNodes();

/// Whether a node word is a controller, and whether the node goes on into the next one.
inline constexpr uint32_t kFirewireControllerNode = 0x400000;
inline constexpr uint32_t kFirewireNodeContinues = 1;

/// A controller on the bus. Its identity comes from the bus; its link queries repeat that answer without traffic;
/// commands, fetches and blocks give 63 with its controller number.
class FirewireLink final : public Link {
public:
    FirewireLink(uint32_t slot, uint32_t controllerNumber) : slot_(slot), controllerNumber_(controllerNumber) {}

    const std::string& Address() const override { return address_; }
    Reply Exchange(const Request& request) override;
    Reply FetchLongResult(const Request& fetch, int32_t polls) override;
    ErrorCode OutOfOrderError() const override { return ErrorCode::ControllerNotConnected; }
    bool QueriesReportOutOfOrder() const override { return false; }
    bool IsShared() const override { return false; }

private:
    uint32_t slot_;
    uint32_t controllerNumber_;
    uint32_t identity_ = 0;
    std::string address_ = "Firewire";
};

}  // namespace Vantorel::Stratova
