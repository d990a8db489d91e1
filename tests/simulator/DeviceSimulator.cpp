/*
 * Plays the USB driver and the FireWire bus behind local sockets, so that a host program talks to
 * controller models as if to devices. One thread accepts connections and starts a conversation
 * thread for each; a conversation receives a message, passes it to Call and sends back the one
 * answer. A write gathers a request and leaves the reply in the device's state, from which later
 * reads take it. One mutex guards the devices, the bus record and the list of connections, and is
 * given up during a call only while a read waits for its time-out.
 */
#include "DeviceSimulator.h"
#include "PacketWords.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Vantorel::Simulator {
namespace {

constexpr uint32_t kWrite = 1;
constexpr uint32_t kRead = 2;
constexpr uint32_t kSetupControl = 0x220020;
constexpr uint32_t kLastFlushControl = 0x220030;
constexpr uint32_t kFlushControls[] = {0x220024, 0x220028, kLastFlushControl};
constexpr uint32_t kReadTimeoutControl = 0x220038;
constexpr uint32_t kBusControl = 0x222000;
constexpr size_t kBusOutputSize = 664;
constexpr uint32_t kFetch = 0x452;
constexpr uint32_t kCommand = 0xC12;
constexpr uint32_t kUsbSetup = 0x2000;
constexpr uint32_t kBusy = 0x4000;
// Nine words: three of header and six of results. The big reply has 64, for four of header and up
// to 60 of results.
constexpr size_t kReplySize = 36;
constexpr size_t kBigReplySize = 256;

// Fills the rest of the reply with zeros and drops words that do not fit: three words in a reply
// of 36 bytes are followed by 24 zero bytes.
std::string WordBytes(const Words& words, size_t length) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < words.size() && 4 * i + 4 <= length; ++i) {
        PutWord(bytes, 4 * i, words[i]);
    }
    return bytes;
}

/// The answer to one call: an errno value, the count, and the bytes that follow.
std::string Answer(int error, uint32_t count, std::string_view bytes = {}) {
    std::string answer(8, '\0');
    PutWord(answer, 0, static_cast<uint32_t>(error));
    PutWord(answer, 4, count);
    return answer.append(bytes);
}

// Pipe numbers as the host uses them: it reads replies from input and writes requests to output.
struct Pipes {
    uint32_t input;
    uint32_t output;
    int third;  ///< -1 for none
};

/// As the products' driver lays out the pipes.
Pipes PipesOf(std::string_view path) {
    if (path.find("pid_8005") != std::string_view::npos) {
        return {0, 1, 2};
    }
    if (path.find("pid_8007") != std::string_view::npos || path.find("pid_8008") != std::string_view::npos) {
        return {2, 0, -1};
    }
    return {0, 1, -1};
}

int Listen(const std::filesystem::path& path, bool listens) {
    // SOCK_SEQPACKET keeps message boundaries, so one receive yields exactly one call and no
    // length prefix is needed.
    const int descriptor = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    path.string().copy(name.sun_path, sizeof name.sun_path - 1);
    // A socket that is bound but does not listen still has its file in the folder, while
    // connecting to it is refused: a device that is visible but cannot be opened.
    if (descriptor < 0 || ::bind(descriptor, reinterpret_cast<const sockaddr*>(&name), sizeof name) != 0 ||
        (listens && ::listen(descriptor, 8) != 0)) {
        throw std::system_error(errno, std::generic_category(), "device simulator socket");
    }
    return descriptor;
}

/// The name's bytes as the words of a set-up reply carry them.
uint32_t NameWord(const std::string& name, size_t word) {
    char bytes[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        // Word 6 covers characters 24 to 27; places past the end of the name become zeros.
        const size_t at = 4 * word + i;
        bytes[i] = at < name.size() ? name[at] : '\0';
    }
    return std::bit_cast<uint32_t>(bytes);
}

// Cuts the text at its first zero byte, or keeps all 4 * count bytes if there is none. The request
// must reach at least to offset, or substr throws.
std::string WordsText(std::string_view request, size_t offset, size_t count) {
    std::string text(request.substr(offset, 4 * count));
    return text.substr(0, text.find('\0'));
}

}  // namespace

struct DeviceSimulator::Served {
    // The pipes are chosen from the member device, not from the moved-from parameter, which works
    // because device is declared before pipes.
    explicit Served(UsbDevice initial) : device(std::move(initial)), pipes(PipesOf(device.path)) {}

    UsbDevice device;
    Pipes pipes;
    UsbFaults faults;
    std::vector<DeviceCall> calls;
    // Pieces of a request that the host has not yet written completely.
    std::string incoming;
    // What the host has not yet read of the last reply; empty when a read has nothing to fetch.
    std::string outgoing;
    std::optional<std::string> deferred;  ///< a fetch whose long operation has not ended
    // In units of 100 ns, so 20,000,000 is two seconds.
    uint32_t readTimeout = 20'000'000;
    // How many reads still return zeros after a flush.
    int flushReads = 0;
    // The first 24 characters of a new name, kept from set-up operation 7 until operation 8 brings
    // the rest.
    std::string newName;
};

DeviceSimulator::DeviceSimulator(std::string folder, std::vector<UsbDevice> devices, std::optional<FirewireBus> bus)
    : folder_(std::move(folder)), bus_(std::move(bus)) {
    std::filesystem::create_directories(std::filesystem::path(folder_) / "usb");
    std::filesystem::create_directories(std::filesystem::path(folder_) / "1394");
    for (UsbDevice& device : devices) {
        const bool opens = device.opens;
        // Listeners are added in the order of the devices and the bus comes last; Accept and Call
        // rely on equal indexes to tell which device a connection belongs to.
        listeners_.push_back(Listen(std::filesystem::path(folder_) / "usb" / device.path, opens));
        devices_.push_back(std::make_unique<Served>(std::move(device)));
    }
    if (bus_) {
        listeners_.push_back(Listen(std::filesystem::path(folder_) / "1394" / "1394_bus#0", true));
    }
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    // Started last, because the thread reads the listeners, the devices and wake_ without waiting
    // for the constructor.
    acceptor_ = std::thread([this] { Accept(); });
}

// Every blocked thread has to be roused before it is joined: the shutdown ends a receive, the
// notification ends the wait in Read, and the write to wake_ ends the poll in Accept. Descriptors
// are closed only after the joins, so that no thread uses a number that the system has given out
// again.
DeviceSimulator::~DeviceSimulator() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
        for (const int connection : connections_) {
            ::shutdown(connection, SHUT_RDWR);
        }
    }
    changed_.notify_all();
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    // Joined first, since this thread is the one that adds conversations. The mutex is free by
    // now, because a conversation may need it to finish its call.
    acceptor_.join();
    for (std::thread& conversation : conversations_) {
        conversation.join();
    }
    for (const int descriptor : connections_) {
        ::close(descriptor);
    }
    for (const int descriptor : listeners_) {
        ::close(descriptor);
    }
    ::close(wake_);
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder_) / "usb", ignored);
    std::filesystem::remove_all(std::filesystem::path(folder_) / "1394", ignored);
}

// Takes no lock itself; With holds the mutex around it. An unknown index throws std::out_of_range.
ControllerModel& DeviceSimulator::Model(size_t device) {
    return devices_.at(device)->device.model;
}

void DeviceSimulator::SetFaults(size_t device, UsbFaults faults) {
    const std::scoped_lock lock(mutex_);
    devices_.at(device)->faults = std::move(faults);
}

std::vector<DeviceCall> DeviceSimulator::Calls(size_t device) {
    const std::scoped_lock lock(mutex_);
    return devices_.at(device)->calls;
}

void DeviceSimulator::ForgetCalls() {
    const std::scoped_lock lock(mutex_);
    for (const auto& device : devices_) {
        device->calls.clear();
    }
    busRequests_.clear();
}

uint32_t DeviceSimulator::ReadTimeout(size_t device) {
    const std::scoped_lock lock(mutex_);
    return devices_.at(device)->readTimeout;
}

std::vector<std::vector<uint32_t>> DeviceSimulator::BusRequests() {
    const std::scoped_lock lock(mutex_);
    return busRequests_;
}

void DeviceSimulator::Accept() {
    for (;;) {
        // Entry 0 is the wake-up descriptor, so listener i sits at i + 1.
        std::vector<pollfd> watched = {{wake_, POLLIN, 0}};
        for (size_t i = 0; i < listeners_.size(); ++i) {
            const bool listens = i >= devices_.size() || devices_[i]->device.opens;
            // poll skips a negative descriptor, which keeps the positions aligned for a device
            // that does not listen.
            watched.push_back({listens ? listeners_[i] : -1, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
            return;
        }
        const std::scoped_lock lock(mutex_);
        // Checked under the mutex: a connection is either listed before the destructor shuts the
        // connections down, or not accepted at all.
        if (stopping_) {
            return;
        }
        for (size_t i = 1; i < watched.size(); ++i) {
            if ((watched[i].revents & POLLIN) == 0) {
                continue;
            }
            const int connection = ::accept4(watched[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                connections_.push_back(connection);
                // With two devices, entries 1 and 2 become devices 0 and 1, and entry 3 becomes 2,
                // the index that Call takes for the bus.
                conversations_.emplace_back([this, connection, i] { Converse(connection, i - 1); });
            }
        }
    }
}

void DeviceSimulator::Converse(int connection, size_t device) {
    std::string room(64 * 1024, '\0');
    for (;;) {
        const ssize_t length = ::recv(connection, room.data(), room.size(), 0);
        // Zero means that the host closed its end or the destructor shut the connection down. The
        // descriptor stays open until the destructor closes it, so its number in connections_
        // keeps naming this connection.
        if (length <= 0) {
            return;
        }
        const std::string answer = Call(device, {room.data(), static_cast<size_t>(length)});
        // MSG_NOSIGNAL turns a vanished host into an error here instead of a SIGPIPE that would
        // end the process.
        if (::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL) < 0) {
            return;
        }
    }
}

std::string DeviceSimulator::Call(size_t device, std::string_view message) {
    std::unique_lock lock(mutex_);
    // A message starts with three words, the operation, the pipe and the count; the input bytes
    // follow from byte 12.
    if (message.size() < 12) {
        return Answer(EINVAL, 0);
    }
    const uint32_t operation = WordAt(message, 0);
    const uint32_t pipe = WordAt(message, 4);
    const uint32_t count = WordAt(message, 8);
    const std::string_view input = message.substr(12);
    if (device >= devices_.size()) {
        return operation == kBusControl ? AnswerBus(input) : Answer(EINVAL, 0);
    }
    Served& served = *devices_[device];
    // Recorded before anything is checked, so refused calls are listed too.
    served.calls.push_back({operation, pipe, count});
    if (operation == kWrite) {
        return Write(served, pipe, input);
    }
    if (operation == kRead) {
        return Read(served, pipe, count, lock);
    }
    return Control(served, operation, input, count);
}

std::string DeviceSimulator::Write(Served& served, uint32_t pipe, std::string_view bytes) {
    if (pipe != served.pipes.output) {
        return Answer(EINVAL, 0);
    }
    // With writePiece 16, a request of 36 bytes goes in as 16 of 36, 16 of 20 and 4 of 4 offered;
    // only the last call takes everything and completes it.
    const size_t taken =
        served.faults.writePiece != 0 ? std::min(served.faults.writePiece, bytes.size()) : bytes.size();
    served.incoming.append(bytes.substr(0, taken));
    if (taken == bytes.size()) {  // the driver took all that was offered: the request is whole
        const std::string request = std::exchange(served.incoming, {});
        const uint32_t code = WordAt(request, 0);
        // The last entry is this write's own, since Call added it under the same lock. Set-up
        // operation 4 is recorded as 0x00042000.
        served.calls.back().request = {code == kUsbSetup ? code | WordAt(request, 8) : code, WordAt(request, 4)};
        served.outgoing = Respond(served, request);
    }
    return Answer(0, static_cast<uint32_t>(taken));
}

std::string DeviceSimulator::Respond(Served& served, std::string_view request) {
    UsbFaults& faults = served.faults;
    ControllerModel& model = served.device.model;
    const uint32_t code = WordAt(request, 0);
    // Settled before the model answers, because a fetch may replace pending with its next result,
    // of another size.
    const size_t length = code == kFetch && model.pending.big ? kBigReplySize : kReplySize;
    // Faults come before the model, so a request that is answered busy or with a set code changes
    // nothing in the controller.
    if (faults.busyReplies > 0) {
        --faults.busyReplies;
        Words busy = {kBusy, 0, 0};
        // The waiting time goes into the third word for commands and fetches, and into the second
        // for other requests.
        busy[code == kCommand || code == kFetch ? 2 : 1] = faults.busyMilliseconds;
        return WordBytes(busy, length);
    }
    if (!faults.replyCodes.empty()) {
        const uint32_t replyCode = faults.replyCodes.front();
        faults.replyCodes.pop_front();
        return WordBytes({replyCode}, length);
    }
    if (code == kUsbSetup) {
        return RespondSetup(served, request);
    }
    // The fetch gets no reply yet. It is kept for Read, which counts the operation down and
    // answers it once it has ended.
    if (code == kFetch && model.pending.pollsUntilDone > 0) {
        served.deferred = std::string(request);
        return {};
    }
    return WordBytes(model.Answer(request), length);
}

std::string DeviceSimulator::RespondSetup(Served& served, std::string_view request) {
    ControllerModel& model = served.device.model;
    NetworkSettings& network = model.network;
    const auto argument = [&](size_t i) { return WordAt(request, 16 + 4 * i); };
    const auto operation = static_cast<uint16_t>(WordAt(request, 8) >> 16);
    if (std::ranges::find(served.faults.refusedSetupOperations, operation) !=
        served.faults.refusedSetupOperations.end()) {
        // The complement of another request code, so the reply does not match the set-up request.
        return WordBytes({~kCommand}, kReplySize);
    }
    Words results(6, 0);
    switch (operation) {
    case 1:
    case 2:
        network.blinking = operation == 1;
        break;
    case 3: {
        // The mask takes the family bit out of the identity: 0x880D becomes 0x800D. The amplifier
        // size travels as the bits of a float, 10 as 0x41200000.
        const uint32_t items[] = {model.hardwareVersion,        model.bootcodeVersion,
                                  model.firmwareVersion,        model.fpgaVersion,
                                  model.identityWord & ~0xC40U, std::bit_cast<uint32_t>(served.device.amplifierSize)};
        results[0] = argument(0) < 6 ? items[argument(0)] : 0;
        break;
    }
    case 4:
        network.address = argument(0) + (served.faults.takeOtherAddress ? 1 : 0);
        network.subnetMask = argument(1);
        network.gateway = argument(2);
        results[0] = network.address;
        break;
    case 5:
        // Six words carry the first 24 characters; operation 6 brings the last eight together with
        // the DHCP flag.
        for (size_t word = 0; word < 6; ++word) {
            results[word] = NameWord(network.name, word);
        }
        break;
    case 6:
        results = {NameWord(network.name, 6), NameWord(network.name, 7), network.dhcp ? 1U : 0U, 0, 0, 0};
        break;
    case 7:
        served.newName = std::string(request.substr(16, 24));
        break;
    case 8:
        // On a locked name the operation changes nothing, and its reply looks the same as after a
        // change.
        if (!network.nameLock) {
            const std::string name = served.newName + std::string(request.substr(16, 8));
            network.name = name.substr(0, name.find('\0'));
        }
        break;
    case 9:
        network.dhcp = argument(0) != 0;
        break;
    case 10:
        results = {network.address, network.subnetMask, network.gateway};
        for (size_t part = 0; part < 3; ++part) {
            // Two bytes to a word, the first in the low half: 0x00 and 0x0E give 0x0E00. With the
            // three addresses this makes six results.
            results.push_back(uint32_t{network.mac[2 * part]} | uint32_t{network.mac[2 * part + 1]} << 8);
        }
        break;
    case 11:
        if (!network.nameLock) {
            network.nameLock = WordsText(request, 16, 2);
            results[0] = 1;
        }
        break;
    case 12:
        // An empty optional never equals a string, so unlocking a name that is not locked reports
        // 0.
        if (network.nameLock == WordsText(request, 16, 2)) {
            network.nameLock.reset();
            results[0] = 1;
        }
        break;
    case 13:
        results[0] = network.nameLock ? 1 : 0;
        break;
    default:
        return WordBytes({~kUsbSetup}, kReplySize);
    }
    Words words = {~kUsbSetup, 0, 0};
    words.insert(words.end(), results.begin(), results.end());
    return WordBytes(words, kReplySize);
}

std::string DeviceSimulator::Read(Served& served, uint32_t pipe, uint32_t count, std::unique_lock<std::mutex>& lock) {
    if (served.faults.readError != 0) {
        // The exchange clears the fault, so just one read fails.
        return Answer(std::exchange(served.faults.readError, 0), 0);
    }
    if (static_cast<int>(pipe) == served.pipes.third) {
        return Answer(0, count, std::string(count, '\0'));
    }
    if (pipe != served.pipes.input) {
        return Answer(EINVAL, 0);
    }
    // A waiting reply goes first; the zeros after a flush are given only when there is none.
    if (served.outgoing.empty() && served.flushReads > 0) {
        --served.flushReads;
        return Answer(0, count, std::string(count, '\0'));
    }
    ControllerModel& model = served.device.model;
    if (served.outgoing.empty() && served.deferred && model.pending.pollsUntilDone == 0) {
        served.outgoing = WordBytes(model.Answer(*served.deferred), kReplySize);
        served.deferred.reset();
    }
    // The wait frees the mutex, so other calls can go on, and it ends early only when the
    // simulator stops. The count is widened before the multiplication because 50,000,000 * 100
    // would not fit in 32 bits.
    if (served.outgoing.empty()) {
        // Nothing to give: the read ends with the time-out, during which a long operation goes on.
        changed_.wait_for(lock, std::chrono::nanoseconds(uint64_t{served.readTimeout} * 100),
                          [&] { return stopping_; });
        // Looked at again after the wait, since other calls may have changed the state. With two
        // polls to go, two reads time out and the third gets the reply.
        if (served.deferred && model.pending.pollsUntilDone > 0) {
            --model.pending.pollsUntilDone;
        }
        return Answer(ETIMEDOUT, 0);
    }
    const size_t piece = served.faults.readPiece != 0 ? served.faults.readPiece : count;
    // A reply of 36 bytes with readPiece 10 comes as 10, 10, 10 and 6 when each read asks for at
    // least 10.
    const std::string given = served.outgoing.substr(0, std::min<size_t>(piece, count));
    served.outgoing.erase(0, given.size());
    return Answer(0, static_cast<uint32_t>(given.size()), given);
}

std::string DeviceSimulator::Control(Served& served, uint32_t code, std::string_view input, uint32_t /*count*/) {
    if (code == kSetupControl) {
        return Answer(served.faults.refuseSetup ? EIO : 0, 0);
    }
    if (std::ranges::find(kFlushControls, code) != std::end(kFlushControls)) {
        // Only the last of the flush controls arms the two reads of zeros; the others just
        // succeed.
        served.flushReads = code == kLastFlushControl ? 2 : served.flushReads;
        return Answer(0, 0);
    }
    if (code == kReadTimeoutControl && input.size() == 4) {
        served.readTimeout = WordAt(input, 0);
        return Answer(0, 0);
    }
    return Answer(EINVAL, 0);
}

std::string DeviceSimulator::AnswerBus(std::string_view input) {
    std::vector<uint32_t> request;
    for (size_t offset = 0; offset + 4 <= input.size(); offset += 4) {
        request.push_back(WordAt(input, offset));
    }
    busRequests_.push_back(request);
    std::string output(kBusOutputSize, '\0');
    // bus_ has a value here, because only the bus listener yields an index past the devices.
    // Failure is a 2 in the first word, which otherwise stays 0.
    if (bus_->fails || request.size() < 2) {
        PutWord(output, 0, 2);
    } else if (request[0] == 1) {
        // 160 nodes from byte 12 end at 12 + 640 = 652, just where the count begins.
        for (size_t i = 0; i < bus_->nodes.size() && i < 160; ++i) {
            PutWord(output, 12 + 4 * i, bus_->nodes[i]);
        }
        PutWord(output, 652, static_cast<uint32_t>(bus_->nodes.size()));
        PutWord(output, 656, bus_->valid ? 1 : 0);
    } else if (request[0] == 3) {
        const auto identity = bus_->identities.find(request[1]);
        // A slot without a controller reports identity 0.
        PutWord(output, 16, identity != bus_->identities.end() ? identity->second : 0);
    }
    return Answer(0, static_cast<uint32_t>(output.size()), output);
}

}  // namespace Vantorel::Simulator
