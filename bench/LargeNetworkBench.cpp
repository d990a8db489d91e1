// Opening a network grows with the number of its controllers and no faster: opening 1,023 controllers from an address
// profile against opening 102 of the same simulated controllers, which lasts about a tenth as long when nothing in the
// open grows faster than the network.
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "Simulator.h"
#include "stratova/stratova.h"
#include "support/ManyControllers.h"
#include "support/OpenNetwork.h"
#include "support/Ratios.h"
#include "support/TemporarySettings.h"

namespace {

using namespace Vantorel;

constexpr uint32_t kMost = 1023;

struct Setup {
    Setup() {
        Bench::KeepToOneCore();
        if (!Testing::RaiseDescriptorLimit(2 * kMost + 64)) {
            throw std::runtime_error("the descriptor limit is too low for two sockets a controller");
        }
        Testing::ManyControllers network = Testing::MakeManyControllers(kMost);
        profile = network.profile;
        simulator.emplace(std::move(network.models), false);
        dllSetEthernetTimeout(5000, nullptr);
    }

    Testing::TemporarySettings settings;
    std::string profile;
    std::optional<Simulator::Simulator> simulator;
};

Setup& Network() {
    static Setup setup;
    return setup;
}

/// The profile of the first `count` controllers.
std::string FirstOf(const std::string& profile, int64_t count) {
    size_t end = 0;
    for (int64_t i = 0; i < count; ++i) {
        end = profile.find('\n', end) + 1;
    }
    return profile.substr(0, end);
}

void OpenNetwork(benchmark::State& state) {
    Setup& network = Network();
    const int64_t count = state.range(0);
    const std::string profile = FirstOf(network.profile, count);
    for (auto _ : state) {
        Bench::OpenNetworkFromAddressProfile(network.settings, profile, static_cast<int32_t>(count));
    }
}

// Taken in turns, so that a change in the machine's load touches both alike; the best time of each counts.
[[maybe_unused]] const bool registered = [] {
    for (int turn = 0; turn < 4; ++turn) {
        benchmark::RegisterBenchmark("OpenNetwork", OpenNetwork)->Arg(kMost)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("OpenNetwork", OpenNetwork)->Arg(kMost / 10)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    return Vantorel::Bench::RunAndShowRatios(
        argc, argv, {{"opening 1023 controllers over opening 102", "OpenNetwork/1023", "OpenNetwork/102", 11.0}});
}
