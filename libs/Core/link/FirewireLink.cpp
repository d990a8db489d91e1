/*
 * Talks to the FireWire bus through one control request of its device, to list the nodes and to
 * read identities. OpenFirewireBus has to succeed first, or each question to the bus fails with
 * ENODEV. A FirewireLink asks the bus for its slot's identity and keeps the word; later link
 * queries are answered from it, and give 0 when no identity was asked for before.
 */
#include "Core/link/FirewireLink.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "Platform/Clock.h"
#include "Platform/Device.h"

namespace Vantorel::Stratova {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kBusRequest = 0x222000;
constexpr uint32_t kBusOutputSize = 664;
constexpr uint32_t kRequestFailed = 2;
// The node words start at offset 12, and 12 + 160 * 4 = 652 is where their count stands, so a
// larger count would run into words that are not nodes.
constexpr size_t kMaxNodes = 160;

/// What the bus request takes: the request class, the node, the command and the extra word, then six arguments.
enum class BusRequestClass : uint32_t {
    NodeList = 1,
    Identity = 3,
};

struct BusAnswer {
    std::string bytes;

    // The offset is not checked here: AskBus pads each answer to 664 bytes, so offsets up to 660
    // can be read.
    uint32_t Word(size_t offset) const {
        uint32_t word = 0;
        std::memcpy(&word, bytes.data() + offset, sizeof word);
        return word;
    }
};

std::optional<Platform::Device>& FirewireBus() {
    static auto* const bus = new std::optional<Platform::Device>;
    return *bus;
}

ErrorRecord BusError(int error) {
    return DeviceError("Firewire", error);
}

BusAnswer AskBus(BusRequestClass requestClass, uint32_t node = 0, uint32_t command = 0, uint32_t extra = 0) {
    const std::optional<Platform::Device>& bus = FirewireBus();
    if (!bus) {
        throw BusError(ENODEV);
    }
    // The six arguments after the extra word are left to the initializer, which makes them 0.
    const uint32_t block[10] = {static_cast<uint32_t>(requestClass), node, command, extra};
    Platform::Device::Outcome answer =
        bus->Control(kBusRequest, {reinterpret_cast<const char*>(block), sizeof block}, kBusOutputSize);
    if (answer.error != 0) {
        throw BusError(answer.error);
    }
    // A short answer is filled up with zeros, which keeps later reads by fixed offset inside the
    // buffer.
    answer.bytes.resize(kBusOutputSize, '\0');
    BusAnswer result{std::move(answer.bytes)};
    // The device call can succeed while the answer's first word still reports a failure.
    if (result.Word(0) == kRequestFailed) {
        throw BusError(EIO);
    }
    return result;
}

}  // namespace

void OpenFirewireBus() {
    const std::vector<std::string> devices = Platform::EnumerateDevices(Platform::DeviceClass::Firewire);
    if (devices.empty()) {
        throw std::system_error(ENOENT, std::generic_category());
    }
    // emplace drops a device opened earlier before it makes the new one. If that throws, the
    // optional stays empty.
    FirewireBus().emplace(Platform::DeviceClass::Firewire, devices.front());
}

std::vector<uint32_t> QueryFirewireNodes() {
    // This first answer is thrown away, but an error in it already ends the query.
    AskBus(BusRequestClass::NodeList);
    Platform::Sleep(1000ms);
    const BusAnswer answer = AskBus(BusRequestClass::NodeList);
    Platform::Sleep(1000ms);
    const uint32_t count = answer.Word(652);
    if (answer.Word(656) == 0 || count > kMaxNodes) {
        throw BusError(EIO);
    }
    std::vector<uint32_t> nodes(count);
    std::memcpy(nodes.data(), answer.bytes.data() + 12, count * sizeof(uint32_t));
    return nodes;
}

Reply FirewireLink::Exchange(const Request& request) {
    if (request.code == RequestCode::Identity) {
        identity_ = AskBus(BusRequestClass::Identity, slot_, 0xFFFF, 0xF0000400).Word(16);
    } else if (request.code != RequestCode::LinkQuery) {
        throw ErrorRecord(ErrorCode::ControllerNotConnected, controllerNumber_);
    }
    Reply reply;
    // The reply is made up here with the code the caller expects, and holds the identity word
    // whichever selector a link query has.
    reply.words[0] = request.ExpectedReply();
    reply.words[1] = identity_;
    return reply;
}

Reply FirewireLink::FetchLongResult(const Request& /*fetch*/, int32_t /*polls*/) {
    throw ErrorRecord(ErrorCode::ControllerNotConnected, controllerNumber_);
}

}  // namespace Vantorel::Stratova
