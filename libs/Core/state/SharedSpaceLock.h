#pragma once

#include <chrono>
#include <cstdint>

namespace Vantorel::Stratova {

/// Holds the SharedSpaceMutex, which lets one thread of one process at a time talk to controllers. It nests, and comes
/// after the ExportMutex. Every release, a nested one too, puts the Ethernet time-out settings back into effect.
class SharedSpaceLock {
public:
    SharedSpaceLock();
    SharedSpaceLock(const SharedSpaceLock&) = delete;
    SharedSpaceLock& operator=(const SharedSpaceLock&) = delete;
    ~SharedSpaceLock();
};

/// Puts another Ethernet time-out and retry count into effect for one slow operation. Needs the SharedSpaceLock.
class OverrideEthernetTimeouts {
public:
    OverrideEthernetTimeouts(std::chrono::milliseconds timeout, uint32_t retries);
    OverrideEthernetTimeouts(const OverrideEthernetTimeouts&) = delete;
    OverrideEthernetTimeouts& operator=(const OverrideEthernetTimeouts&) = delete;
    ~OverrideEthernetTimeouts();
};

}  // namespace Vantorel::Stratova
