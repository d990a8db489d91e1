#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ControllerModel.h"

// Simulated controllers on real UDP sockets: each answers commands on its own 127.x address and port 1577, and all
// answer the discovery broadcasts on ports 67 and 32835. One thread serves them all; tests reach the models between
// packets through With.

namespace Vantorel::Simulator {

inline constexpr uint16_t kCommandPort = 1577;
inline constexpr uint16_t kDiscoveryPort = 67;
inline constexpr uint16_t kSetupPort = 67 + 32768;

/// 127.0.0.n
constexpr uint32_t LoopbackAddress(uint8_t n) {
    return 0x7F000000U | n;
}

/// What goes wrong on the way to and from one controller. Chances are per packet, from 0 to 1.
struct Faults {
    double lose = 0;                 ///< requests and replies alike
    uint32_t dropRequests = 0;       ///< so many of the next requests are lost
    uint32_t dropReplies = 0;        ///< and so many of the next replies
    uint32_t dropSetupRequests = 0;  ///< so many of the next discovery requests for this controller are not heard
    double repeat = 0;               ///< a reply goes out twice
    double garble = 0;               ///< a reply's first word is changed
    double delay = 0;                ///< a reply goes out late by `delayBy`
    uint32_t delayReplies = 0;       ///< so many of the next replies that are not lost go out late
    std::chrono::milliseconds delayBy{0};
    uint32_t busyReplies = 0;  ///< so many numbered requests are answered busy and not run
    uint32_t busyMilliseconds = 1;
    size_t busyLength = 0;  ///< of a busy reply in bytes; 0 for the length of the reply it stands for
    bool silent = false;    ///< answers nothing, discovery included
    bool busyWithAnotherPc = false;
    bool tagged = true;               ///< replies carry a tag in the upper half of word 0
    std::deque<uint32_t> replyCodes;  ///< the next numbered requests are answered with these codes and not run
    uint32_t replyCodesAfter = 0;     ///< so many numbered requests are served as usual before replyCodes apply
    uint32_t acceptStatus = 3;        ///< the status of a command reply
    uint32_t resultStatus = 4;        ///< and of a fetch reply
    uint32_t seed = 1;
};

/// A request as it arrived, for tests of what went out in which order.
struct Arrival {
    uint32_t code;
    uint32_t sequence;
    uint32_t selector;  ///< the word at offset 8
    size_t length;
    uint16_t fromPort;
};

class Simulator {
public:
    /// Starts serving at once. Without discovery, ports 67 and 32835 are left alone.
    explicit Simulator(std::vector<ControllerModel> controllers, bool discovery = true);
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;
    ~Simulator();

    size_t Size() const { return controllers_.size(); }

    /// Runs `look` on a controller's model while no packet is being served.
    template <class Look>
    auto With(size_t controller, Look&& look) {
        const std::scoped_lock lock(mutex_);
        return look(Model(controller));
    }

    void SetFaults(size_t controller, Faults faults);
    /// The requests since the last ForgetArrivals.
    std::vector<Arrival> Arrivals(size_t controller);
    void ForgetArrivals();
    /// The set-up operations of the discovery broadcasts that arrived, in order.
    std::vector<uint16_t> DiscoveryArrivals();
    /// Sends every late reply now, however long it was still to wait. Once this returns, they are on their way
    /// ahead of any reply to a later request.
    void SendLateReplies();

private:
    struct Controller;
    struct Pending;

    ControllerModel& Model(size_t controller);
    void Serve();
    void ServeCommand(Controller& controller);
    void ServeDiscovery(int socket, uint16_t port);
    void Answer(Controller& controller, std::string reply, const sockaddr_in& to);
    void SendDue();

    std::mutex mutex_;
    std::vector<std::unique_ptr<Controller>> controllers_;
    int discovery_ = -1;
    int setup_ = -1;
    int broadcaster_ = -1;
    int wake_ = -1;
    int ready_ = -1;  ///< the epoll set of all the sockets
    std::vector<uint16_t> discoveryArrivals_;
    std::vector<Pending> pending_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Vantorel::Simulator
