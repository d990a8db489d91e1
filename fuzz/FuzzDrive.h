#pragma once

#include <memory>
#include <string>

#include "Core/link/DriveTable.h"
#include "Core/link/Link.h"

// A controller that a target's own link answers for in place of a network: controller 0, a drive of the main
// family on Ethernet at a loopback address with all ten axes on its chain, and the network open.

namespace Vantorel::Fuzzing {

inline constexpr const char* kFuzzDriveAddress = "127.0.0.2";

/// A link that answers at once, as one on Ethernet would, from what its target makes of each request.
class FuzzLink : public Stratova::Link {
public:
    const std::string& Address() const override { return address_; }
    Stratova::Reply FetchLongResult(const Stratova::Request& fetch, int32_t) override { return Exchange(fetch); }
    Stratova::ErrorCode OutOfOrderError() const override { return Stratova::ErrorCode::EthernetOutOfOrder; }
    bool QueriesReportOutOfOrder() const override { return false; }
    bool IsShared() const override { return true; }

protected:
    const std::string address_ = kFuzzDriveAddress;
};

/// Sets up controller 0 on `link`, which its connection keeps, and gives the link back. Called once in a run.
template <class OwnLink>
OwnLink& ConnectController0(std::unique_ptr<OwnLink> link) {
    using namespace Stratova;
    OwnLink& own = *link;
    CommunicationsStructure& drives = Drives();
    DriveRecord& drive = drives.slots[0];
    EthernetConnections().push_back({.controllerNumber = 0, .link = std::move(link), .address = kFuzzDriveAddress});
    drive = {.driveType = 0x8006, .slot = 0, .link = LinkType::Ethernet, .familyFlag = 1, .chainAxisCount = 10};
    drives.byNumber[0] = &drive;
    drives.ethernetDrives = 1;
    drives.networkSetUp = drives.networkOpen = true;
    ControllerAxisMasks()[0] = 0x3FF;
    return own;
}

}  // namespace Vantorel::Fuzzing
