#include "Core/link/UdpChannel.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Common/LittleEndian.h"
#include "Core/link/ControllerPacket.h"
#include "Core/state/ProcessState.h"

namespace Vantorel::Stratova {
namespace {

constexpr size_t kDatagramRoom = 1000;

/// A controller may put a tag into the upper half of word 0; complement codes and special codes have none.
bool IsTagged(uint32_t word) {
    const uint32_t tag = word >> 16;
    return tag != 0 && tag != 0xFFFF;
}

bool IsSpecial(uint32_t code) {
    return code == ReplyCode::kBusy || code == ReplyCode::kOutOfOrder || code == ReplyCode::kBusyWithAnotherPc;
}

/// The code that a tagged datagram carries in its lower half.
uint32_t TaggedCode(uint32_t word) {
    const uint32_t low = word & 0xFFFF;
    return IsSpecial(low) ? low : static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(low)));
}

std::string Accept(std::string_view datagram, size_t length, uint32_t code) {
    std::string bytes(length, '\0');
    datagram.substr(0, length).copy(bytes.data(), length);
    std::memcpy(bytes.data(), &code, std::min(length, sizeof code));
    return bytes;
}

}  // namespace

UdpChannel::UdpChannel(uint32_t controllerAddress) : controller_{controllerAddress, kCommandPort} {
    // Bound before address reuse is on: Linux gives a socket with reuse that binds to any port one that another such
    // socket may already have, and then the replies of two controllers meet in one of the two sockets.
    socket_.Bind({Platform::kAnyAddress, 0});
    socket_.EnableAddressReuse();
}

long UdpChannel::Send(std::string_view bytes) const {
    return socket_.SendTo(bytes, controller_);
}

bool UdpChannel::IsRepeat(std::string_view datagram) const {
    return datagram.size() == lastLength_ && datagram == lastTagged_;
}

UdpChannel::Received UdpChannel::Receive(size_t length, uint32_t expectedCode) {
    SharedSpace& space = GetSharedSpace();
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    std::array<char, kDatagramRoom> room;
    for (;;) {
        switch (socket_.WaitReadable(deadline)) {
        case Platform::UdpSocket::Wait::TimedOut:
            return {Outcome::TimedOut, {}};
        case Platform::UdpSocket::Wait::Failed:
            return {Outcome::Failed, {}, Platform::LastError()};
        case Platform::UdpSocket::Wait::Readable:
            break;
        }
        const Platform::UdpSocket::Datagram datagram = socket_.Receive(room);
        if (datagram.length < 0) {
            return {Outcome::Failed, {}, Platform::LastError()};
        }
        if (datagram.from.address != controller_.address) {
            continue;  // not from this controller at all
        }
        const std::string_view bytes(room.data(), std::min(static_cast<size_t>(datagram.length), room.size()));
        const uint32_t word = PaddedWordAt(bytes);
        if (!IsTagged(word)) {
            if (bytes.size() != length) {
                ++space.duplicatePackets;
                continue;
            }
            lastLength_ = length;
            return {Outcome::Accepted, std::string(bytes)};
        }
        if (IsRepeat(bytes)) {
            ++space.duplicatePackets;
            continue;
        }
        const uint32_t code = TaggedCode(word);
        if (!IsSpecial(code) && ((expectedCode != 0 && code != expectedCode) || bytes.size() != length)) {
            ++space.delayedPackets;
            continue;
        }
        lastTagged_ = bytes;
        lastLength_ = bytes.size();  // a special reply may be shorter than the one asked for
        return {Outcome::Accepted, Accept(bytes, length, code)};
    }
}

}  // namespace Vantorel::Stratova
