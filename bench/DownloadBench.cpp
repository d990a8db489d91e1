// A program image goes to the controller in blocks of the largest payload that the link carries, not in packets of
// six words: the same 1500 words in blocks of 150 words against six-word data packets, to the same simulated
// controller.
#include <sched.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

#include "Core/requests/DataWords.h"
#include "Core/requests/ProgramTransfer.h"
#include "Core/state/SharedSpaceLock.h"
#include "Simulator.h"
#include "stratova/stratova.h"
#include "support/OpenNetwork.h"
#include "support/Ratios.h"
#include "support/TemporarySettings.h"

namespace {

using namespace Vantorel;
using namespace Vantorel::Stratova;

// Times two ways of sending one image to a simulated controller over loopback. A single Setup,
// made at the first call of Network, starts the simulator, opens the network and holds the image
// for both benchmarks. Run does the common work of each pass, and the two benchmarks differ only
// in the send call they hand to it.
constexpr size_t kImageWords = 1500;
constexpr uint32_t kWordsPerBlock = 150;

// The order in the constructor matters: the simulator has to be up before the network is opened to
// it. It is optional so that it can start in the body, after KeepToOneCore. Members go in reverse
// order, so the simulator stops before the settings are removed.
struct Setup {
    Setup() : image(kImageWords) {
        Bench::KeepToOneCore();
        std::iota(image.begin(), image.end(), 1);
        simulator.emplace(std::vector<Simulator::ControllerModel>{{"Bench", Simulator::LoopbackAddress(2)}}, false);
        Bench::OpenNetworkFromAddressProfile(settings, "DNAME Bench COMMTYPE ETHERNET ADDRESS 127.0.0.2\n", 1);
    }

    Testing::TemporarySettings settings;
    std::optional<Simulator::Simulator> simulator;
    std::vector<uint32_t> image;
};

Setup& Network() {
    static Setup setup;
    return setup;
}

template <class Transfer>
void Run(benchmark::State& state, Transfer&& transfer) {
    // Fetched before the loop, so that the set-up is not timed.
    Setup& network = Network();
    for (auto _ : state) {
        try {
            // Held only for the transfer; it is released at the end of the try block, before the
            // model is touched.
            const SharedSpaceLock lock;
            transfer(ConnectedDrive(0), network.image);
        } catch (const std::exception& failure) {
            state.SkipWithError(failure.what());
            break;
        }
        // Empties the model's list after each pass, so that it does not build up over the run.
        network.simulator->With(0, [](Simulator::ControllerModel& model) { model.executed.clear(); });
    }
}

void Blocks(benchmark::State& state) {
    // 1500 words in blocks of 150 make ten blocks.
    Run(state,
        [](DriveRecord& drive, const std::vector<uint32_t>& image) { SendDataBlocks(drive, image, kWordsPerBlock); });
}

void SixWordPackets(benchmark::State& state) {
    Run(state, [](DriveRecord& drive, const std::vector<uint32_t>& image) {
        SendDataWords(drive, Command::DataWords, image);
    });
}

BENCHMARK(Blocks)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(SixWordPackets)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
    return Vantorel::Bench::RunAndShowRatios(
        argc, argv,
        {{"a 1500-word image in blocks of 150 words over six-word packets", "Blocks", "SixWordPackets", 0.2}});
}
