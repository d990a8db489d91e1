#pragma once

#include <sched.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "stratova/network.h"
#include "support/TemporarySettings.h"

// What the benchmarks that talk to simulated controllers set up alike.

namespace Vantorel::Bench {

/// Everything runs on one core, the simulator's thread included, so that neither side gains a core of its own.
inline void KeepToOneCore() {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
}

/// Opens the network from this address profile, which must give `expected` controllers.
inline void OpenNetworkFromAddressProfile(Testing::TemporarySettings& settings, const std::string& profile,
                                          int32_t expected) {
    settings.Write("appdata/Vantorel/Stratova/addressProfile.ipa", profile);
    DriveListEntry* drives = nullptr;
    int32_t count = 0;
    char error[STRATOVA_ERROR_TEXT_SIZE] = "";
    const ErrorCode code = dllOpenNetwork(&drives, &count, error);
    if (code != ErrorCode::NoError || count != expected) {
        throw std::runtime_error("the network does not open: code " + std::to_string(static_cast<uint32_t>(code)) +
                                 " " + error + ", " + std::to_string(count) + " controllers");
    }
    dllFreeOpenNetworkAllocation(drives, 0, nullptr);
}

}  // namespace Vantorel::Bench
