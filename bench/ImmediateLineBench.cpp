// What an immediate line costs on the host before anything goes to a controller: its compile, assembly and image,
// all in memory, against twenty bare UDP round trips on loopback, which the shortest exchange with a controller needs
// several of.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <thread>

#include "Core/program/Builds.h"
#include "Core/symbols/ObjectTextReader.h"
#include "support/Ratios.h"

namespace Vantorel::Bench {
namespace {

// Times the making of an object image from one line of text, and a run of datagram round trips
// between two loopback sockets, and main sets the first against the second. The image passes
// through compile, assembly and conversion, each step taking the result of the one before. The
// round trips need a second thread that echoes, which lives as long as the timed loop and is
// stopped by a datagram of one byte.
void BM_ImmediateLine(benchmark::State& state) {
    for (auto _ : state) {
        Stratova::CompileErrors errors;
        const std::string assembly =
            Stratova::QuickCompileMemory("RET = 5 * 3 + 2.5 \n", Stratova::AxisDefinitionFile(), errors);
        benchmark::DoNotOptimize(Stratova::ConvertObjectText(Stratova::QuickAssembleMemory(assembly)));
    }
}
BENCHMARK(BM_ImmediateLine)->Name("ImmediateLine")->Unit(benchmark::kMicrosecond)->Repetitions(5);

/// A socket on loopback at a port that the system picks.
int BoundSocket(sockaddr_in& address) {
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Clearing the address leaves the port at zero, which asks bind for a free one.
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // Must hold the size of the address on entry; getsockname then fills in the port that was
    // picked, so the caller can send to it.
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return socket;
}

void BM_UdpRoundTrips(benchmark::State& state) {
    sockaddr_in echoAddress{};
    sockaddr_in clientAddress{};
    const int echo = BoundSocket(echoAddress);
    const int client = BoundSocket(clientAddress);
    // Captures the sockets by reference, so the thread must be joined before this function
    // returns.
    std::thread echoing([&] {
        std::array<char, 40> packet{};
        sockaddr_in from{};
        socklen_t size = sizeof from;
        // Pings are 40 bytes and go back whole. A result of 1 is the signal to stop, and an error
        // gives -1, which ends the loop too.
        while (::recvfrom(echo, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&from), &size) > 1) {
            ::sendto(echo, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&from), size);
        }
    });
    std::array<char, 40> packet{};
    for (auto _ : state) {
        // Each trip waits for its reply before the next is sent, so only one datagram is under way
        // at a time.
        for (int trip = 0; trip < state.range(0); ++trip) {
            ::sendto(client, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&echoAddress),
                     sizeof echoAddress);
            ::recv(client, packet.data(), packet.size(), 0);
        }
    }
    ::sendto(client, packet.data(), 1, 0, reinterpret_cast<const sockaddr*>(&echoAddress), sizeof echoAddress);
    // The one-byte datagram has to go out first, since the thread otherwise stays blocked in
    // recvfrom and join does not return. The sockets are closed only after it has ended.
    echoing.join();
    ::close(client);
    ::close(echo);
}
BENCHMARK(BM_UdpRoundTrips)->Name("UdpRoundTrips")->Arg(20)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
}  // namespace Vantorel::Bench

int main(int argc, char** argv) {
    return Vantorel::Bench::RunAndShowRatios(argc, argv,
                                             {
                                                 {"An immediate line in memory over 20 UDP round trips on loopback",
                                                  "ImmediateLine", "UdpRoundTrips/20", 1.0},
                                             });
}
