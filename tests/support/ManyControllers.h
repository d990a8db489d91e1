#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControllerModel.h"

// Networks of many simulated controllers, for the tests and benchmarks of large networks.

namespace Vantorel::Testing {

/// Simulated controllers C0, C1 and so on at 127.1.0.1 onwards, and the address profile that numbers them so.
struct ManyControllers {
    std::vector<Simulator::ControllerModel> models;
    std::string profile;
};

inline ManyControllers MakeManyControllers(uint32_t count) {
    ManyControllers network;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t address = 0x7F010001 + i;
        const std::string name = "C" + std::to_string(i);
        network.models.emplace_back(name, address);
        network.profile += "DNAME " + name + " COMMTYPE ETHERNET ADDRESS 127.1." + std::to_string(address >> 8 & 0xFF) +
                           "." + std::to_string(address & 0xFF) + "\n";
    }
    return network;
}

/// Lets the process hold at least `count` descriptors, if its hard limit allows; gives whether it may.
inline bool RaiseDescriptorLimit(rlim_t count) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < count)) {
        return false;
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= count) {
        return true;
    }
    limit.rlim_cur = count;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

}  // namespace Vantorel::Testing
