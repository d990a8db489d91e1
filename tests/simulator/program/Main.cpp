// Serves simulated controllers until it is told to stop by SIGINT or SIGTERM.
//
//     stratova-simulator [--plain] NAME@ADDRESS...
//
// Each controller answers commands at its address, port 1577, and all answer discovery on ports 67 and 32835.
// "ready" on standard output says that they are listening. --plain sends replies without tags.
#include <arpa/inet.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "Simulator.h"

using namespace Vantorel::Simulator;

int main(int argc, char** argv) {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // before the serving thread starts, which inherits the mask

    bool tagged = true;
    std::vector<ControllerModel> controllers;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t at = argument.find('@');
        in_addr address{};
        if (argument == "--plain") {
            tagged = false;
        } else if (at != std::string::npos && at > 0 && inet_aton(argument.c_str() + at + 1, &address) != 0) {
            controllers.emplace_back(argument.substr(0, at), ntohl(address.s_addr));
        } else {
            std::fprintf(stderr, "usage: %s [--plain] NAME@ADDRESS...\n", argv[0]);
            return 2;
        }
    }
    try {
        Simulator simulator(std::move(controllers));
        for (size_t i = 0; i < simulator.Size(); ++i) {
            simulator.SetFaults(i, {.tagged = tagged});
        }
        std::puts("ready");
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stop, &signal);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "stratova-simulator: %s\n", failure.what());
        return 1;
    }
    return 0;
}
