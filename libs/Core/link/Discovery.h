#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core/link/DiscoveryPacket.h"

// Finding the controllers on Ethernet by broadcast, and setting up their interfaces. Everything here runs under the
// SharedSpaceLock.

namespace Vantorel::Stratova {

/// One reply of an identify; the index is its place in the order of arrival.
struct DiscoveryNode {
    uint32_t index;
    DiscoveryReply reply;
};

/// The replies of an identify in the order of arrival, the newest last.
using DiscoveryReplyList = std::vector<DiscoveryNode>;

/// What the last identify of the process found, which the set-up operations address by index.
DiscoveryReplyList& DiscoveredControllers();

/// The controllers of the last identify that callers asked for; the set-up operations take indices below it.
uint32_t& EthernetControllerCount();

/// What the last identify found of each controller, by identify index.
struct DiscoveredController {
    std::string address;
    std::string name;
    uint32_t firmwareVersion = 0;
};
std::vector<DiscoveredController>& EthernetControllerTable();

/// Broadcasts for the controllers on both ports and collects their replies into `list`, which it empties first.
/// Gives the records newest first. On failure `list` holds what arrived before.
std::vector<IdentifyRecord> IdentifyEthernetControllers(DiscoveryReplyList& list);

/// Forgets the last identify.
void ClearDiscoveredList();

void ChangeControllerIp(uint32_t index, const std::string& address, const std::string& subnetMask,
                        const std::string& gateway, ChangeIpResult& result);
void DiscoveryToggleStart(uint32_t index);
void DiscoveryToggleStop(uint32_t index);
void DiscoveryGetNameAndDhcp(uint32_t index, NameDhcpRecord& record);
void DiscoverySetDriveName(uint32_t index, const std::string& name);
void DiscoverySetDhcpEnable(uint32_t index, uint32_t enable);
void DiscoverySetNameLock(uint32_t index, const std::string& lockCode);
void DiscoveryClearNameLock(uint32_t index, const std::string& lockCode);
uint32_t DiscoveryGetNameLockStatus(uint32_t index);

}  // namespace Vantorel::Stratova
