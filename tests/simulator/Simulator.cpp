/*
 * Runs simulated controllers on UDP sockets, all served by one thread that waits in epoll. A
 * command packet goes through the configured faults and the sequence check before the controller's
 * model answers it, and the reply passes through further faults on its way out. Discovery packets
 * take a separate path, which reads or changes network settings and broadcasts the replies. One
 * mutex guards the faults, the recorded arrivals and the delayed replies, because tests call in
 * from other threads. The serving thread holds it while handling packets, but not while waiting.
 */
#include "Simulator.h"
#include "PacketWords.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <stdexcept>
#include <system_error>

namespace Vantorel::Simulator {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kPing = 0;
constexpr uint32_t kFetch = 0x452;
constexpr uint32_t kCommand = 0xC12;
constexpr uint32_t kStatus = 0x1000;
constexpr uint32_t kBusy = 0x4000;
constexpr uint32_t kAnotherPc = 0xAAAA;
constexpr size_t kDiscoverySize = 268;
constexpr uint32_t kLoopbackBroadcast = 0x7FFFFFFF;

// Takes the reason from errno, so it has to be called before anything else can change errno.
[[noreturn]] void Fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Unlike WordAt it does not check the length; its caller passes only requests of the full
// discovery size.
uint16_t HalfAt(std::string_view bytes, size_t offset) {
    uint16_t half = 0;
    std::memcpy(&half, bytes.data() + offset, 2);
    return half;
}

void PutHalf(std::string& bytes, size_t offset, uint16_t half) {
    std::memcpy(bytes.data() + offset, &half, 2);
}

/// An address's dotted octets, first to last.
std::array<uint8_t, 4> Octets(uint32_t address) {
    return {static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address >> 16),
            static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address)};
}

/// From the octets in the order given, as o1 to o4 at these positions of the field.
uint32_t FromOctets(std::string_view bytes, size_t offset, std::array<size_t, 4> places) {
    uint32_t address = 0;
    for (const size_t place : places) {
        // The cast to an unsigned byte stops an octet of 128 or more from setting the higher bits.
        // With swapped halves the bytes 0, 1, 127, 0 are taken as 127, 0, 0, 1 and give
        // 0x7F000001.
        address = address << 8 | static_cast<uint8_t>(bytes[offset + place]);
    }
    return address;
}

void PutOctets(std::string& bytes, size_t offset, uint32_t address, std::array<size_t, 4> places) {
    const auto octets = Octets(address);
    for (size_t i = 0; i < 4; ++i) {
        bytes[offset + places[i]] = static_cast<char>(octets[i]);
    }
}

constexpr std::array<size_t, 4> kInOrder = {0, 1, 2, 3};
constexpr std::array<size_t, 4> kHalvesSwapped = {2, 3, 0, 1};  // o1, o2 at 2 and 3: the bytes run o3, o4, o1, o2

int UdpSocket(uint32_t address, uint16_t port, bool broadcast) {
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // The options are set before bind, because address reuse has to be in force when the address
    // is claimed.
    if (descriptor < 0 || ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        (broadcast && ::setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)) {
        Fail("simulator socket");
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(address);
    // Port 0 lets the system choose a free port, as the broadcasting socket does.
    local.sin_port = htons(port);
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        Fail("simulator bind");
    }
    return descriptor;
}

sockaddr_in To(uint32_t address, uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(port);
    return to;
}

}  // namespace

// One simulated controller with its socket and what the protocol must remember between packets.
// The last sequence number and the last reply belong together: they let a repeated or lost
// exchange be recognised without running the command again.
struct Simulator::Controller {
    explicit Controller(ControllerModel initial) : model(std::move(initial)) {}

    ControllerModel model;
    int socket = -1;
    Faults faults;
    // A fixed seed makes the random faults fall the same way in each run.
    std::mt19937 chance{1};
    uint32_t lastSequence = 0;
    std::string lastReply;
    uint16_t tag = 0;
    std::vector<Arrival> arrivals;

    bool Happens(double probability) {
        // A probability of 0 draws no number, so a fault that is switched off does not shift the
        // random sequence of the others.
        return probability > 0 && std::uniform_real_distribution<double>(0, 1)(chance) < probability;
    }

    /// A reply of `length` bytes with these words, the code tagged when the controller tags.
    std::string Reply(Words words, size_t length) {
        std::string bytes(length, '\0');
        if (faults.tagged) {
            // Tags run from 1 to 0xFFFD and then start again at 1, so 0, 0xFFFE and 0xFFFF are
            // never given.
            tag = tag % 0xFFFD + 1;
            // The tag takes the upper half of the first word, leaving only the lower 16 bits of
            // the code.
            words[0] = uint32_t{tag} << 16 | (words[0] & 0xFFFF);
        }
        // Words that do not fit into the length are left out whole, and the room after the last
        // word stays zero.
        for (size_t i = 0; i < words.size() && 4 * i + 4 <= length; ++i) {
            PutWord(bytes, 4 * i, words[i]);
        }
        return bytes;
    }
};

// A reply held back by a delay fault. It has its own copy of the bytes and the destination, since
// the controller may answer other requests before it is due.
struct Simulator::Pending {
    Clock::time_point due;
    int socket;
    std::string bytes;
    sockaddr_in to;
};

Simulator::Simulator(std::vector<ControllerModel> controllers, bool discovery) {
    for (ControllerModel& model : controllers) {
        auto controller = std::make_unique<Controller>(std::move(model));
        controller->socket = UdpSocket(controller->model.network.address, kCommandPort, false);
        controllers_.push_back(std::move(controller));
    }
    if (discovery) {
        discovery_ = UdpSocket(0xFFFFFFFF, kDiscoveryPort, true);
        setup_ = UdpSocket(0xFFFFFFFF, kSetupPort, true);
        broadcaster_ = UdpSocket(LoopbackAddress(1), 0, true);
    }
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    ready_ = ::epoll_create1(EPOLL_CLOEXEC);
    if (wake_ < 0 || ready_ < 0) {
        Fail("simulator events");
    }
    // Each socket is known by its place: the controllers' first, then the wake-up and the two discovery ports.
    const auto watch = [&](int descriptor, uint64_t place) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = place;
        // Without discovery its two sockets are -1 and are passed over, but their places stay
        // reserved.
        if (descriptor >= 0 && ::epoll_ctl(ready_, EPOLL_CTL_ADD, descriptor, &event) != 0) {
            Fail("simulator events");
        }
    };
    for (size_t i = 0; i < controllers_.size(); ++i) {
        watch(controllers_[i]->socket, i);
    }
    watch(wake_, controllers_.size());
    watch(discovery_, controllers_.size() + 1);
    watch(setup_, controllers_.size() + 2);
    // The thread starts last, since it uses the sockets and the epoll set from its first moment.
    thread_ = std::thread([this] { Serve(); });
}

Simulator::~Simulator() {
    {
        const std::scoped_lock lock(mutex_);
        // The flag is set before the wake-up, so the thread is sure to find it when it goes round
        // its loop.
        stopping_ = true;
    }
    const uint64_t one = 1;
    // Makes epoll_wait return even when it waits without a timeout.
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    // The descriptors are closed only after the thread has ended, as it may be using them until
    // then.
    thread_.join();
    for (const auto& controller : controllers_) {
        ::close(controller->socket);
    }
    for (const int descriptor : {discovery_, setup_, broadcaster_, wake_, ready_}) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

ControllerModel& Simulator::Model(size_t controller) {
    return controllers_.at(controller)->model;
}

void Simulator::SetFaults(size_t controller, Faults faults) {
    const std::scoped_lock lock(mutex_);
    Controller& target = *controllers_.at(controller);
    // Reseeding makes a test's faults repeatable whatever was drawn before. The seed is read
    // before the faults are moved from.
    target.chance.seed(faults.seed);
    target.faults = std::move(faults);
}

std::vector<Arrival> Simulator::Arrivals(size_t controller) {
    const std::scoped_lock lock(mutex_);
    // The copy is made under the lock, so the caller can go through it while packets keep
    // arriving.
    return controllers_.at(controller)->arrivals;
}

void Simulator::ForgetArrivals() {
    const std::scoped_lock lock(mutex_);
    for (const auto& controller : controllers_) {
        controller->arrivals.clear();
    }
    discoveryArrivals_.clear();
}

std::vector<uint16_t> Simulator::DiscoveryArrivals() {
    const std::scoped_lock lock(mutex_);
    return discoveryArrivals_;
}

void Simulator::SendLateReplies() {
    const std::scoped_lock lock(mutex_);
    for (Pending& send : pending_) {
        // Due now counts as due in SendDue, which reads the steady clock afterwards, so everything
        // held back goes out in this call.
        send.due = Clock::now();
    }
    SendDue();
}

void Simulator::Serve() {
    // The sockets are watched by the kernel, so that a packet costs the same however many controllers there are.
    std::array<epoll_event, 64> events;
    for (;;) {
        // Without delayed replies the wait has no end; otherwise it lasts until the earliest one
        // is due.
        int timeout = -1;
        {
            const std::scoped_lock lock(mutex_);
            if (stopping_) {
                return;
            }
            for (const Pending& send : pending_) {
                // Rounded up, so that 0.4 ms left waits 1 ms; rounding down to 0 would spin until
                // the reply is due.
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(send.due - Clock::now()).count();
                // Replies due in 30 and 12 ms give a timeout of 12, and one that is overdue gives
                // 0.
                timeout = static_cast<int>(std::max<int64_t>(0, timeout < 0 ? left : std::min<int64_t>(timeout, left)));
            }
        }
        // The lock is not held here, so tests can change faults or read arrivals while the thread
        // waits.
        const int ready = ::epoll_wait(ready_, events.data(), static_cast<int>(events.size()), timeout);
        // An interrupted wait is no failure: it brings no events, and the loop goes round again.
        if (ready < 0 && errno != EINTR) {
            return;
        }
        const std::scoped_lock lock(mutex_);
        SendDue();
        for (int i = 0; i < ready; ++i) {
            const uint64_t place = events[static_cast<size_t>(i)].data.u64;
            // The wake-up's place has no branch, because returning to the top of the loop to see
            // the stop flag is all it is for.
            if (place < controllers_.size()) {
                ServeCommand(*controllers_[place]);
            } else if (place == controllers_.size() + 1) {
                ServeDiscovery(discovery_, kDiscoveryPort);
            } else if (place == controllers_.size() + 2) {
                ServeDiscovery(setup_, kSetupPort);
            }
        }
    }
}

void Simulator::SendDue() {
    const auto now = Clock::now();
    for (auto send = pending_.begin(); send != pending_.end();) {
        if (send->due <= now) {
            ::sendto(send->socket, send->bytes.data(), send->bytes.size(), 0,
                     reinterpret_cast<const sockaddr*>(&send->to), sizeof send->to);
            // Erasing gives the next element, so the iterator moves on only in the other branch.
            send = pending_.erase(send);
        } else {
            ++send;
        }
    }
}

void Simulator::Answer(Controller& controller, std::string reply, const sockaddr_in& to) {
    Faults& faults = controller.faults;
    // Counted faults come before random ones, so a test that asks for two dropped replies loses
    // exactly the next two. A dropped reply uses up no delay and draws no random number.
    if (faults.dropReplies > 0) {
        --faults.dropReplies;
        return;
    }
    if (controller.Happens(faults.lose)) {
        return;
    }
    if (controller.Happens(faults.garble)) {
        // Changes the first byte of the reply's code and leaves the length as it was.
        reply[0] = static_cast<char>(reply[0] ^ 0x5A);
    }
    const int copies = controller.Happens(faults.repeat) ? 2 : 1;
    const bool late = faults.delayReplies > 0 || controller.Happens(faults.delay);
    // One delayed reply is counted once, even when it is sent in two copies.
    faults.delayReplies -= faults.delayReplies > 0 ? 1 : 0;
    for (int copy = 0; copy < copies; ++copy) {
        if (late) {
            pending_.push_back({Clock::now() + faults.delayBy, controller.socket, reply, to});
        } else {
            ::sendto(controller.socket, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                     sizeof to);
        }
    }
}

void Simulator::ServeCommand(Controller& controller) {
    char room[2048];
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t length =
        ::recvfrom(controller.socket, room, sizeof room, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &size);
    // Also covers a failed receive, whose length is -1. Anything longer has the three words read
    // below.
    if (length < 16) {
        return;
    }
    Faults& faults = controller.faults;
    // Requests lost here are not recorded as arrivals, as though they had never reached the
    // controller.
    if (faults.silent || controller.Happens(faults.lose)) {
        return;
    }
    if (faults.dropRequests > 0) {
        --faults.dropRequests;
        return;
    }
    const std::string_view request(room, static_cast<size_t>(length));
    const uint32_t code = WordAt(request, 0);
    const uint32_t sequence = WordAt(request, 4);
    const uint32_t selector = WordAt(request, 8);
    controller.arrivals.push_back({code, sequence, selector, request.size(), ntohs(from.sin_port)});

    const auto reply = [&](Words words, size_t replyLength = 40) {
        return controller.Reply(std::move(words), replyLength);
    };
    // Status queries with selector 2 or 3 are answered before the sequence check and leave the
    // last sequence and reply alone, so a client can ask what became of a request without
    // disturbing it.
    if (code == kStatus && selector == 2) {
        Answer(controller, reply({~kStatus, controller.lastSequence}), from);
        return;
    }
    if (code == kStatus && selector == 3) {
        if (!controller.lastReply.empty()) {
            Answer(controller, controller.lastReply, from);
        }
        return;
    }
    // The signed difference keeps the order right when the number wraps: 0 after 0xFFFFFFFF
    // differs by 1 and is new, while 5 after 5 differs by 0 and is a repeat. Pings are exempt and
    // are answered with any sequence number.
    if (code != kPing && static_cast<int32_t>(sequence - controller.lastSequence) <= 0) {
        // A repeat or an overtaken request is never run again; only a tagged repeat can be told from a new reply.
        if (sequence == controller.lastSequence && faults.tagged && !controller.lastReply.empty()) {
            Answer(controller, controller.lastReply, from);
        }
        return;
    }

    const bool transfer = code == kCommand || code == kFetch;
    // Only a fetch of a big pending result gets the long reply; the model must be asked now,
    // before it answers.
    const size_t replyLength = code == kFetch && controller.model.pending.big ? 256 : 40;
    if (faults.busyWithAnotherPc) {
        Answer(controller, reply({kAnotherPc}, replyLength), from);
        return;
    }
    // A busy reply does not advance the last sequence, so the client can send the same request
    // again and have it run.
    if (code != kStatus && faults.busyReplies > 0) {
        --faults.busyReplies;
        Words busy = {kBusy, 0, 0};
        // The waiting time is in the third word for commands and fetches, and in the second for
        // other requests.
        busy[transfer ? 2 : 1] = faults.busyMilliseconds;
        Answer(controller, reply(busy, faults.busyLength != 0 ? faults.busyLength : replyLength), from);
        return;
    }
    // The count lets that many requests through normally before the first of the set codes is
    // given; each later request then uses up one code.
    if (!faults.replyCodes.empty() && faults.replyCodesAfter > 0) {
        --faults.replyCodesAfter;
    } else if (!faults.replyCodes.empty()) {
        const uint32_t replyCode = faults.replyCodes.front();
        faults.replyCodes.pop_front();
        Answer(controller, reply({replyCode, 0, 0}, replyLength), from);
        return;
    }

    Words words = controller.model.Answer(request, faults.acceptStatus, faults.resultStatus);
    // When the model gives no words, nothing is sent and the sequence number stays unused.
    if (words.empty()) {
        return;
    }
    // Remembered before sending, because the faults may still lose the reply; the client can then
    // fetch it by a status query without a second run of the command.
    controller.lastSequence = sequence;
    controller.lastReply = reply(std::move(words), replyLength);
    Answer(controller, controller.lastReply, from);
}

void Simulator::ServeDiscovery(int socket, uint16_t port) {
    char room[1024];
    const ssize_t length = ::recv(socket, room, sizeof room, MSG_DONTWAIT);
    if (length != static_cast<ssize_t>(kDiscoverySize) || room[0] != 1) {
        return;  // a reply of a controller, this simulator's own included
    }
    const std::string_view request(room, kDiscoverySize);
    const uint16_t operation = HalfAt(request, 242);
    discoveryArrivals_.push_back(operation);
    for (const auto& controller : controllers_) {
        ControllerModel& model = controller->model;
        NetworkSettings& network = model.network;
        // Operation 1 is meant for every controller, while the others reach only the one whose
        // hardware address is at byte 28.
        if (controller->faults.silent ||
            (operation != 1 && std::memcmp(request.data() + 28, network.mac.data(), 6) != 0)) {
            continue;
        }
        if (operation != 1 && controller->faults.dropSetupRequests > 0) {
            --controller->faults.dropSetupRequests;
            continue;
        }
        uint8_t flag = 0;
        switch (operation) {
        case 1:
        case 6:
            flag = network.dhcp;
            break;
        case 2:
            // Changes only what the model reports: the command socket stays bound to the address
            // it got at construction. The request has this field with swapped halves and the other
            // two in order, and the reply has it the other way round.
            network.address = FromOctets(request, 16, kHalvesSwapped);
            network.subnetMask = FromOctets(request, 260, kInOrder);
            network.gateway = FromOctets(request, 264, kInOrder);
            break;
        case 4:
        case 5:
            network.blinking = operation == 4;
            break;
        case 7:
            // A locked name stays as it is, but the reply is still sent and carries the old name.
            if (!network.nameLock) {
                // The name ends at its first zero byte, or takes all 32 bytes when there is none.
                network.name = std::string(request.substr(108, 32).substr(0, request.substr(108, 32).find('\0')));
            }
            break;
        case 8:
            network.dhcp = request[140] != 0;
            break;
        case 9:
        case 10: {
            const std::string code(request.substr(108, 10).substr(0, request.substr(108, 10).find('\0')));
            // Locking succeeds only when there is no lock yet, and unlocking only with the same
            // code; the flag in the reply tells whether it did.
            if (operation == 9 && !network.nameLock) {
                network.nameLock = code;
                flag = 1;
            } else if (operation == 10 && network.nameLock == code) {
                network.nameLock.reset();
                flag = 1;
            }
            break;
        }
        case 11:
            flag = network.nameLock.has_value();
            break;
        default:
            // Goes on to the next controller, so an unknown operation gets no reply.
            continue;
        }
        std::string reply(kDiscoverySize, '\0');
        reply[0] = 2;
        reply[1] = 1;
        reply[2] = 6;
        PutOctets(reply, 12, network.address, kInOrder);
        std::memcpy(reply.data() + 28, network.mac.data(), 6);
        // At most 31 characters, so that the zero already in byte 139 ends the name before the
        // flag at 140.
        network.name.substr(0, 31).copy(reply.data() + 108, 31);
        reply[140] = static_cast<char>(flag);
        PutHalf(reply, 242, operation);
        PutHalf(reply, 244, model.hardwareVersion);
        PutHalf(reply, 246, model.bootcodeVersion);
        // Versions go out as two halves, the upper one first: 0x00010002 is sent as 1 and then 2.
        PutHalf(reply, 248, static_cast<uint16_t>(model.firmwareVersion >> 16));
        PutHalf(reply, 250, static_cast<uint16_t>(model.firmwareVersion));
        PutHalf(reply, 252, static_cast<uint16_t>(model.fpgaVersion >> 16));
        PutHalf(reply, 254, static_cast<uint16_t>(model.fpgaVersion));
        PutHalf(reply, 256, static_cast<uint16_t>(model.identityWord & ~0x840U & ~0x400U));
        PutHalf(reply, 258, model.amplifierSize);
        PutOctets(reply, 260, network.subnetMask, kHalvesSwapped);
        PutOctets(reply, 264, network.gateway, kHalvesSwapped);
        // Goes to the port that the request came in on, as a broadcast, and straight out: the loss
        // and delay faults of command replies do not apply here.
        const sockaddr_in to = To(kLoopbackBroadcast, port);
        ::sendto(broadcaster_, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
}

}  // namespace Vantorel::Simulator
