// The cost of a request on the network against that of the bare round trips it is made of: dllGetFatalError sends a
// command and a fetch, each one datagram each way, to the same simulated controller that answers the bare pings. And
// the same request to a controller on USB, whose two writes and two reads go through the device sockets, against
// the one on Ethernet.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "DeviceSimulator.h"
#include "Simulator.h"
#include "stratova/stratova.h"
#include "support/OpenNetwork.h"
#include "support/Ratios.h"
#include "support/TemporarySettings.h"

namespace {

using namespace Vantorel;

struct Setup {
    Setup() {
        Bench::KeepToOneCore();
        simulator.emplace(std::vector<Simulator::ControllerModel>{{"Bench", Simulator::LoopbackAddress(2)}}, false);
        ::setenv("STRATOVA_DEVICES", settings.PathOf("devices").c_str(), 1);
        devices.emplace(settings.PathOf("devices"),
                        std::vector<Simulator::UsbDevice>{{"vid_0000&pid_8009#SN1#0", {"Uno", 0}}});
        Bench::OpenNetworkFromAddressProfile(
            settings, "DNAME Bench COMMTYPE ETHERNET ADDRESS 127.0.0.2\nDNAME Uno COMMTYPE USB ADDRESS SN1\n", 2);
    }

    Testing::TemporarySettings settings;
    std::optional<Simulator::Simulator> simulator;
    std::optional<Simulator::DeviceSimulator> devices;
};

Setup& Network() {
    static Setup setup;
    return setup;
}

void GetFatalErrorOf(benchmark::State& state, uint32_t controller) {
    Network();
    uint32_t code = 0;
    for (auto _ : state) {
        char error[STRATOVA_ERROR_TEXT_SIZE] = "";
        const ErrorCode result = dllGetFatalError(controller, &code, error);
        if (result != ErrorCode::NoError) {
            const std::string reason =
                "dllGetFatalError failed with code " + std::to_string(static_cast<uint32_t>(result)) + " " + error;
            state.SkipWithError(reason.c_str());
            break;
        }
    }
}

void GetFatalError(benchmark::State& state) {
    GetFatalErrorOf(state, 0);
}

void GetFatalErrorOverUsb(benchmark::State& state) {
    GetFatalErrorOf(state, 1);
}

/// Pings the controller as directly as a program can: one socket, one datagram out, wait, one datagram in.
void TwoBareRoundTrips(benchmark::State& state) {
    Network();
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in controller{};
    controller.sin_family = AF_INET;
    controller.sin_addr.s_addr = htonl(Simulator::LoopbackAddress(2));
    controller.sin_port = htons(Simulator::kCommandPort);
    // Sequence number 0, which every request of the library's own follows, so that these pings never make the
    // controller take the library's next request for one it has already run.
    const uint32_t ping[10] = {};
    char reply[1000];
    for (auto _ : state) {
        for (int trip = 0; trip < 2; ++trip) {
            ::sendto(socket, ping, sizeof ping, 0, reinterpret_cast<const sockaddr*>(&controller), sizeof controller);
            pollfd ready = {socket, POLLIN, 0};
            if (::poll(&ready, 1, 1000) != 1 || ::recv(socket, reply, sizeof reply, 0) != 40) {
                state.SkipWithError("no reply");
                break;
            }
        }
    }
    ::close(socket);
}

// Taken in turns, so that a change in the machine's load touches both alike; the best time of each counts.
[[maybe_unused]] const bool registered = [] {
    for (int turn = 0; turn < 8; ++turn) {
        benchmark::RegisterBenchmark("GetFatalError", GetFatalError);
        benchmark::RegisterBenchmark("TwoBareRoundTrips", TwoBareRoundTrips);
        benchmark::RegisterBenchmark("GetFatalErrorOverUsb", GetFatalErrorOverUsb);
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    return Vantorel::Bench::RunAndShowRatios(
        argc, argv,
        {{"dllGetFatalError over two bare UDP round trips", "GetFatalError", "TwoBareRoundTrips", 1.25},
         {"dllGetFatalError over USB against over Ethernet", "GetFatalErrorOverUsb", "GetFatalError", 2.0}});
}
