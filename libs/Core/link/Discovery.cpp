/*
 * Finds controllers by UDP broadcast and runs set-up operations on those it found. An identify
 * fills a list of nodes, and a set-up operation then takes an index, looks up its node for the MAC
 * and current address, broadcasts a request and waits for the reply that matches. The list, the
 * count, the table and the two listening sockets are shared by the whole process and have no lock
 * of their own, so callers must hold theirs. Nothing can be set up before an identify has filled
 * the list and the count has been set above the index.
 */
#include "Core/link/Discovery.h"

#include <fmt/printf.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "Common/Text.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/Limits.h"
#include "Platform/Clock.h"
#include "Platform/Network.h"

namespace Vantorel::Stratova {
namespace {

using namespace std::chrono_literals;
using Platform::UdpSocket;

// A request goes to the same port number on which its reply is awaited. The second port is 32835.
enum class SetupPort : uint16_t {
    First = 67,
    Second = 67 + 32768,
};

/// How one set-up operation goes: where it is sent, whether it needs loader firmware, how its reply is recognised,
/// what text it carries, and what a reply that refuses it means.
struct SetupOperation {
    NetworkSetupOp operation;
    SetupPort port;
    bool needsLoader;
    bool matchesAddress;  ///< besides the MAC address, the reply must come from the controller's current address
    void (*checkText)(std::string_view);  ///< for an operation that carries a text
    ErrorCode refused;                    ///< for a reply whose flag is not 1; NoError when the flag is an answer
    std::string_view refusedText;
};

void CheckEthernetLockCode(std::string_view lockCode) {
    CheckLockCode(lockCode, "NameLockPassword");
}

// One row for each operation that RunSetupOperation is called with; Identify has none, as it runs
// its own loop. ChangeIp alone uses the first port, works without loader firmware and accepts a
// reply by MAC address alone, whatever address the reply carries.
constexpr SetupOperation kSetupOperations[] = {
    {NetworkSetupOp::ChangeIp, SetupPort::First, false, false, nullptr, {}, {}},
    {NetworkSetupOp::ToggleStart, SetupPort::Second, true, true, nullptr, {}, {}},
    {NetworkSetupOp::ToggleStop, SetupPort::Second, true, true, nullptr, {}, {}},
    {NetworkSetupOp::GetNameAndDhcp, SetupPort::Second, true, true, nullptr, {}, {}},
    {NetworkSetupOp::SetName, SetupPort::Second, true, true, CheckControllerName, {}, {}},
    {NetworkSetupOp::SetDhcp, SetupPort::Second, true, true, nullptr, {}, {}},
    {NetworkSetupOp::SetNameLock, SetupPort::Second, true, true, CheckEthernetLockCode,
     ErrorCode::ControllerNameAlreadyLocked, ""},
    {NetworkSetupOp::ClearNameLock, SetupPort::Second, true, true, CheckEthernetLockCode, ErrorCode::InvalidValue,
     "ControllerNamePassword"},
    {NetworkSetupOp::GetNameLockStatus, SetupPort::Second, true, true, nullptr, {}, {}},
};

constexpr uint32_t kLoaderFirmware = 300000;
// Bounds both the list of replies and the table, so an index given out by an identify always fits
// the table.
constexpr uint32_t kMaxDiscovered = kMaxControllers;
/// A socket that keeps failing ends the operation after so many tries in a row.
constexpr int kPersistentFailures = 100;
// Silences of one second, each followed by a repeat of the request, after which a set-up operation
// gives up.
constexpr int kSetupTimeouts = 11;
// Silences of 250 ms that end the listening on one port.
constexpr int kIdentifyQuietPeriods = 3;

/// The two sockets that hear the replies, one on each port. They live as long as the process.
struct DiscoverySockets {
    UdpSocket first;
    UdpSocket second;

    UdpSocket& On(SetupPort port) { return port == SetupPort::First ? first : second; }
};

[[noreturn]] void ThrowSocketError(int error) {
    throw ErrorRecord(ErrorCode::SocketServicesFailed, fmt::sprintf("%d", error));
}

// Listens on any local address, so replies are heard whichever interface they come in by. Address
// reuse has to be set before the bind, because Broadcast binds further sockets to the same port
// while this one stays open.
UdpSocket ListeningSocket(SetupPort port) {
    UdpSocket socket;
    socket.EnableBroadcast();
    socket.EnableAddressReuse();
    socket.Bind({Platform::kAnyAddress, static_cast<uint16_t>(port)});
    return socket;
}

/// The sockets, made on first use, and emptied of whatever arrived before this operation.
DiscoverySockets& FreshSockets() {
    // Stays empty when making either socket fails, so the next operation tries again from the
    // start.
    static std::optional<DiscoverySockets> sockets;
    if (!sockets) {
        try {
            sockets.emplace(DiscoverySockets{ListeningSocket(SetupPort::First), ListeningSocket(SetupPort::Second)});
        } catch (const std::system_error& failure) {
            ThrowSocketError(failure.code().value());
        }
    }
    // Without this, a late reply to an earlier request could be taken for the answer to the new
    // one.
    sockets->first.Drain();
    sockets->second.Drain();
    return *sockets;
}

// Twelve hexadecimal digits with leading zeros, so that the octets 0, 1, 2, 3, 4, 5 give
// "000102030405". An identify has no target and gets the fixed text.
std::string MacText(const SetupTarget* target) {
    return target != nullptr ? fmt::sprintf("%012llX", static_cast<unsigned long long>(MacNumber(target->mac)))
                             : "0x000000000000";
}

/// Sends the packet to the limited broadcast address from every interface that can broadcast.
void Broadcast(std::string_view packet, SetupPort port, const SetupTarget* target) {
    std::vector<uint32_t> interfaces = Platform::BroadcastInterfaceAddresses();
    if (interfaces.empty()) {
        // With no interface to broadcast from, the packet is still tried once, from the loopback
        // address.
        interfaces.push_back(Platform::kLoopback);
    }
    bool sent = false;
    int lastError = 0;
    for (const uint32_t address : interfaces) {
        try {
            // A socket of its own for each interface, bound to that interface's address, sends the
            // packet from there. A failure is only noted, so that one bad interface does not keep
            // the others from sending.
            UdpSocket socket;
            socket.EnableBroadcast();
            socket.EnableAddressReuse();
            socket.Bind({address, static_cast<uint16_t>(port)});
            const long length = socket.SendTo(packet, {Platform::kLimitedBroadcast, static_cast<uint16_t>(port)});
            // One interface that took the whole packet is enough for success; errors on the others
            // are then dropped.
            sent = sent || length == static_cast<long>(packet.size());
            lastError = length < 0 ? Platform::LastError() : lastError;
        } catch (const std::system_error& failure) {
            lastError = failure.code().value();
        }
    }
    // If nothing went out, the last system error is reported. Without one, as after a send that
    // was merely short, the error names the target's MAC address instead.
    if (!sent) {
        if (lastError != 0) {
            ThrowSocketError(lastError);
        }
        throw ErrorRecord(ErrorCode::BroadcastFailed, MacText(target));
    }
}

/// Waits for what arrives on one socket, and tells a socket that keeps failing from a quiet one.
class ReplyWaiter {
public:
    explicit ReplyWaiter(UdpSocket& socket) : socket_(socket) {}

    /// Nothing when the time passed, or when what arrived was no reply.
    std::optional<DiscoveryReply> Next(std::chrono::milliseconds timeout, bool& timedOut) {
        timedOut = false;
        // The time starts anew with each call, so `timedOut` means that nothing at all arrived for
        // the full period. Callers count only these silences, not datagrams that turn out to be
        // useless.
        switch (socket_.WaitReadable(std::chrono::steady_clock::now() + timeout)) {
        case UdpSocket::Wait::TimedOut:
            timedOut = true;
            return std::nullopt;
        case UdpSocket::Wait::Failed:
            Failed();
            return std::nullopt;
        case UdpSocket::Wait::Readable:
            break;
        }
        std::array<char, kDiscoveryPacketSize> room;
        // Passes over datagrams of another length until one fills the buffer or the queue is
        // empty.
        for (;;) {
            const UdpSocket::Datagram datagram = socket_.Receive(room);
            if (datagram.length < 0) {
                // These two codes mean only that the queue has run empty, which is no failure of
                // the socket.
                if (Platform::LastError() != EAGAIN && Platform::LastError() != EWOULDBLOCK) {
                    Failed();
                }
                return std::nullopt;
            }
            // Any datagram, even one of the wrong length, shows that the socket works and starts
            // the count of failures again. A timeout leaves the count as it is.
            failures_ = 0;
            if (datagram.length == static_cast<long>(room.size())) {
                return UnpackDiscoveryReply({room.data(), room.size()});
            }
        }
    }

private:
    void Failed() {
        if (++failures_ == kPersistentFailures) {
            ThrowSocketError(Platform::LastError());
        }
    }

    UdpSocket& socket_;
    int failures_ = 0;
};

// The result of the search is used unchecked, so an operation must have its row in the table
// before it is passed here.
const SetupOperation& OperationRow(NetworkSetupOp operation) {
    return *std::ranges::find(kSetupOperations, operation, &SetupOperation::operation);
}

// The address compared is the one stored in the node, so it must be kept up to date when the
// controller's address changes.
bool Matches(const SetupOperation& row, const DiscoveryReply& reply, const SetupTarget& target) {
    return reply.operation == static_cast<uint16_t>(row.operation) && reply.mac == target.mac &&
           (!row.matchesAddress || reply.address == target.address);
}

// Refuses an index at or above the count first, then an empty list, then an index that no node
// carries. With a count of zero, therefore, the error is InvalidValue and not IdentifyRequired.
// The reference points into the list and holds only until the list is next changed.
DiscoveryNode& FindNode(uint32_t index) {
    if (index >= EthernetControllerCount()) {
        throw ErrorRecord(ErrorCode::InvalidValue, "NodeIndex");
    }
    DiscoveryReplyList& list = DiscoveredControllers();
    if (list.empty()) {
        throw ErrorRecord(ErrorCode::IdentifyRequired);
    }
    const auto node = std::ranges::find(list, index, &DiscoveryNode::index);
    if (node == list.end()) {
        throw ErrorRecord(ErrorCode::InvalidValue, "NodeIndex");
    }
    return *node;
}

/// The whole of a set-up operation on the controller of an identify index: the request is broadcast until the
/// controller answers it, at most eleven times. Gives the controller's node and its reply.
std::pair<DiscoveryNode&, DiscoveryReply> RunSetupOperation(NetworkSetupOp operation, uint32_t index,
                                                            SetupTarget target = {}, std::string_view text = {},
                                                            uint8_t value = 0) {
    const SetupOperation& row = OperationRow(operation);
    DiscoveryNode& node = FindNode(index);
    // All local checks come before the first broadcast, so a refused call sends nothing.
    if (row.needsLoader && node.reply.firmwareVersion < kLoaderFirmware) {
        throw ErrorRecord(ErrorCode::FirmwareLoaderRequired);
    }
    // The caller fills in only the new addresses, if any; whom the request is for comes from the
    // node.
    target.mac = node.reply.mac;
    target.address = node.reply.address;
    if (row.checkText != nullptr) {
        row.checkText(text);
    }
    // The listening sockets must be open and drained before the request goes out, or a quick reply
    // could be lost or thrown away.
    DiscoverySockets& sockets = FreshSockets();
    const std::string packet = PackDiscoveryRequest(operation, &target, text, value);
    Broadcast(packet, row.port, &target);
    ReplyWaiter waiter(sockets.On(row.port));
    for (int timeouts = 0;;) {
        bool timedOut = false;
        const std::optional<DiscoveryReply> reply = waiter.Next(1000ms, timedOut);
        if (reply && Matches(row, *reply, target)) {
            // Only for rows with a refusal code is the flag a verdict. For the others it goes back
            // to the caller in the reply.
            if (row.refused != ErrorCode::NoError && reply->flag != 1) {
                throw ErrorRecord(row.refused, row.refusedText);
            }
            return {node, *reply};
        }
        if (timedOut) {
            Broadcast(packet, row.port, &target);
            Platform::Sleep(100ms);
            // Replies that do not match are ignored and do not count. Eleven silences of 1000 ms,
            // with a pause of 100 ms after each, come to about 12 seconds before the failure.
            if (++timeouts == kSetupTimeouts) {
                throw ErrorRecord(ErrorCode::BroadcastFailed, MacText(&target));
            }
        }
        Platform::Sleep(10ms);
    }
}

/// The address as inet_addr reads it, which gives 255.255.255.255 for a text that does not parse.
uint32_t InetAddr(const std::string& text) {
    return Platform::ParseIpv4(text).value_or(0xFFFFFFFF);
}

}  // namespace

DiscoveryReplyList& DiscoveredControllers() {
    static DiscoveryReplyList list;
    return list;
}

// IdentifyEthernetControllers leaves this count alone. While it is zero, FindNode turns down every
// index.
uint32_t& EthernetControllerCount() {
    static uint32_t count = 0;
    return count;
}

// Made at full size on first use, so entries are written by index without growing it.
std::vector<DiscoveredController>& EthernetControllerTable() {
    static std::vector<DiscoveredController> table(kMaxDiscovered);
    return table;
}

std::vector<IdentifyRecord> IdentifyEthernetControllers(DiscoveryReplyList& list) {
    list.clear();
    DiscoverySockets& sockets = FreshSockets();
    const std::string packet = PackDiscoveryRequest(NetworkSetupOp::Identify, nullptr);
    for (const SetupPort port : {SetupPort::First, SetupPort::Second}) {
        Broadcast(packet, port, nullptr);
        ReplyWaiter waiter(sockets.On(port));
        // The silences need not follow one another: a reply between two of them does not set the
        // count back.
        for (int quiet = 0; quiet < kIdentifyQuietPeriods;) {
            bool timedOut = false;
            const std::optional<DiscoveryReply> reply = waiter.Next(250ms, timedOut);
            // Each repeat, and the second port, can bring another reply from the same controller.
            // The first one for a MAC address is kept, and with it the index; once the list is
            // full, further controllers are ignored.
            if (reply && IsController(*reply) && list.size() < kMaxDiscovered &&
                std::ranges::none_of(list, [&](const DiscoveryNode& node) { return node.reply.mac == reply->mac; })) {
                list.push_back({static_cast<uint32_t>(list.size()), *reply});
            }
            // The first and second silence repeat the request and the third ends the loop, so each
            // port gets three broadcasts.
            if (timedOut && ++quiet < kIdentifyQuietPeriods) {
                try {
                    Broadcast(packet, port, nullptr);
                } catch (const ErrorRecord&) {
                    list.clear();
                    throw;
                }
                Platform::Sleep(100ms);
            }
            Platform::Sleep(10ms);
        }
    }
    std::vector<IdentifyRecord> records;
    // Walks backwards but keeps each node's own index: three replies give records with the indices
    // 2, 1, 0.
    for (auto node = list.rbegin(); node != list.rend(); ++node) {
        records.push_back(MakeIdentifyRecord(node->reply, node->index));
        EthernetControllerTable()[node->index].address = AddressText(node->reply.address);
    }
    return records;
}

void ClearDiscoveredList() {
    DiscoveredControllers().clear();
    EthernetControllerCount() = 0;
}

void ChangeControllerIp(uint32_t index, const std::string& address, const std::string& subnetMask,
                        const std::string& gateway, ChangeIpResult& result) {
    const SetupTarget target{
        .newAddress = InetAddr(address), .newSubnetMask = InetAddr(subnetMask), .newGateway = InetAddr(gateway)};
    // Called only for its errors, so that a bad index is reported ahead of a bad address.
    FindNode(index);
    for (const auto& [value, name] :
         {std::pair{target.newAddress, "IPAddress"}, {target.newSubnetMask, "SubnetMask"}}) {
        if (value == 0 || value == 0xFFFFFFFF) {
            throw ErrorRecord(ErrorCode::InvalidValue, name);
        }
    }
    auto [node, reply] = RunSetupOperation(NetworkSetupOp::ChangeIp, index, target);
    // `node` refers to the entry in the list, so writing to `stored` changes what later operations
    // see.
    DiscoveryReply& stored = node.reply;
    // The old addresses must be copied out before the new ones overwrite them below.
    result = {.macAddress = MacNumber(stored.mac)};
    SetField(result.oldIpAddress, AddressText(stored.address));
    SetField(result.oldSubnetMask, AddressText(stored.subnetMask));
    SetField(result.oldGateway, AddressText(stored.gateway));
    SetField(result.newIpAddress, address);
    SetField(result.newSubnetMask, subnetMask);
    SetField(result.newGateway, gateway);
    // Later operations accept a reply only from the address stored here; with the old one they
    // would pass over the controller's answers until they timed out.
    stored.address = target.newAddress;
    stored.subnetMask = target.newSubnetMask;
    stored.gateway = target.newGateway;
}

void DiscoveryToggleStart(uint32_t index) {
    RunSetupOperation(NetworkSetupOp::ToggleStart, index);
}

void DiscoveryToggleStop(uint32_t index) {
    RunSetupOperation(NetworkSetupOp::ToggleStop, index);
}

void DiscoveryGetNameAndDhcp(uint32_t index, NameDhcpRecord& record) {
    const DiscoveryNode& node = FindNode(index);
    // A name that the identify brought is taken as it is, and old until the next identify.
    const DiscoveryReply& reply =
        node.reply.name.empty() ? RunSetupOperation(NetworkSetupOp::GetNameAndDhcp, index).second : node.reply;
    SetField(record.name, reply.name);
    record.dhcpEnabled = static_cast<int8_t>(reply.flag);
    // The index is in range for the table, since FindNode has found a node that carries it.
    EthernetControllerTable()[index].name = reply.name;
}

void DiscoverySetDriveName(uint32_t index, const std::string& name) {
    RunSetupOperation(NetworkSetupOp::SetName, index, {}, name);
}

void DiscoverySetDhcpEnable(uint32_t index, uint32_t enable) {
    // Only the low byte of `enable` travels.
    RunSetupOperation(NetworkSetupOp::SetDhcp, index, {}, {}, static_cast<uint8_t>(enable));
}

// The length of the code is checked before anything is sent. A reply whose flag is not 1 becomes
// ControllerNameAlreadyLocked.
void DiscoverySetNameLock(uint32_t index, const std::string& lockCode) {
    RunSetupOperation(NetworkSetupOp::SetNameLock, index, {}, lockCode);
}

void DiscoveryClearNameLock(uint32_t index, const std::string& lockCode) {
    RunSetupOperation(NetworkSetupOp::ClearNameLock, index, {}, lockCode);
}

// The flag is widened as a signed byte, so 1 stays 1 while 0xFF becomes 0xFFFFFFFF.
uint32_t DiscoveryGetNameLockStatus(uint32_t index) {
    return static_cast<uint32_t>(
        static_cast<int8_t>(RunSetupOperation(NetworkSetupOp::GetNameLockStatus, index).second.flag));
}

}  // namespace Vantorel::Stratova
