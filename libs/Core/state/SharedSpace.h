#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Vantorel::Stratova {

struct EthernetTimeouts {
    std::atomic<uint32_t> milliseconds = 500;  ///< How long to wait for a reply.
    std::atomic<uint32_t> retries = 12;        ///< How many status queries follow a missing one.
};

/// What all processes that have the library loaded share. Processes of other builds use the same block, so its layout
/// is fixed. It is changed under the SharedSpaceLock; the words are atomic because some are read without it.
struct SharedSpace {
    std::atomic<uint32_t> attachCount = 0;
    std::atomic<uint32_t> sequenceCounter = 0;  ///< The number of the last Ethernet request of any process.
    std::atomic<uint8_t> loaderRunning = 0;
    uint8_t reserved[3] = {};
    std::atomic<uint32_t> loaderOwner = 0;
    EthernetTimeouts inEffect;
    EthernetTimeouts setting;
    std::atomic<uint32_t> sendTwice = 0;  ///< A test aid: when set, the next Ethernet packet goes out twice.
    std::atomic<uint32_t> delayedPackets = 0;
    std::atomic<uint32_t> duplicatePackets = 0;
    std::atomic<uint32_t> retryAttempts = 0;
};

static_assert(std::atomic<uint32_t>::is_always_lock_free && std::atomic<uint8_t>::is_always_lock_free);
static_assert(offsetof(SharedSpace, sequenceCounter) == 4);
static_assert(offsetof(SharedSpace, loaderRunning) == 8);
static_assert(offsetof(SharedSpace, loaderOwner) == 12);
static_assert(offsetof(SharedSpace, inEffect) == 16);
static_assert(offsetof(SharedSpace, setting) == 24);
static_assert(offsetof(SharedSpace, sendTwice) == 32);
static_assert(offsetof(SharedSpace, retryAttempts) == 44);
static_assert(sizeof(SharedSpace) == 48);

}  // namespace Vantorel::Stratova
