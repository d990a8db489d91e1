#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Core/link/Command.h"

// The packets of the command channel, as every link carries them: 40-byte requests, little-endian words, and replies
// of 40 or 256 bytes.

namespace Vantorel::Stratova {

enum class RequestCode : uint32_t {
    Ping = 0,
    Identity = 0x342,
    LinkQuery = 0x402,
    Fetch = 0x452,
    Command = 0xC12,
    Status = 0x1000,
    UsbSetup = 0x2000,  ///< a network set-up operation over USB, named in the high half of the selector
};

/// What a status request asks, in the word after the sequence number.
enum class StatusQuery : uint32_t {
    Completion = 1,  ///< has the long operation finished?
    LastSequence = 2,
    Resend = 3,
};

/// Codes that stand in word 0 of a reply in place of the complement of the request's code.
namespace ReplyCode {
inline constexpr uint32_t kBusy = 0x4000;
inline constexpr uint32_t kOutOfOrder = 0x5555;
inline constexpr uint32_t kBusyWithAnotherPc = 0xAAAA;
}  // namespace ReplyCode

/// Statuses in word 1 of a reply.
inline constexpr uint32_t kCommandAccepted = 3;
inline constexpr uint32_t kResultReady = 4;

inline constexpr size_t kPacketSize = 40;
inline constexpr size_t kBigReplySize = 256;
/// A USB controller leaves the last word of a 40-byte reply out.
inline constexpr size_t kUsbReplySize = 36;
/// A block is sent in one packet after a 16-byte header.
inline constexpr size_t kBlockHeaderSize = 16;
inline constexpr size_t kMaxBlockSize = 1396;

using Arguments = std::array<uint32_t, 6>;

/// A request before it is numbered. `selector` is the word at offset 8: routing target and command for commands and
/// fetches, the query number of a link query, or what a status request asks.
struct Request {
    RequestCode code;
    uint32_t selector = 0;
    uint32_t extra = 0;
    Arguments arguments{};
    /// For a block: the payload, which takes the place of the arguments; it is sent padded to `blockSize`.
    std::string_view block;
    uint32_t blockSize = 0;
    size_t replyLength = kPacketSize;

    /// The code that a reply carries when nothing went wrong.
    uint32_t ExpectedReply() const { return ~static_cast<uint32_t>(code); }
};

inline uint32_t Selector(uint16_t routingTarget, Command command) {
    return uint32_t{routingTarget} | uint32_t{static_cast<uint16_t>(command)} << 16;
}

/// The request's bytes, with this sequence number.
std::string PackRequest(const Request& request, uint32_t sequence);

/// A reply as words. Past what arrived, the words are zero.
struct Reply {
    std::array<uint32_t, kBigReplySize / 4> words{};

    uint32_t Code() const { return words[0]; }
    uint32_t operator[](size_t index) const { return words[index]; }
};

/// The reply in these bytes, of which at most 256 count.
Reply UnpackReply(std::string_view bytes);

}  // namespace Vantorel::Stratova
