/*
 * Lays out a request as the bytes of a packet and reads a received reply back into words, copying
 * memory as it stands in both directions, so the host must be little-endian.
 */
#include "Core/link/ControllerPacket.h"

#include <algorithm>
#include <cstring>

#include "Common/LittleEndian.h"  // which vouches that words lie in memory as they travel

namespace Vantorel::Stratova {

std::string PackRequest(const Request& request, uint32_t sequence) {
    const bool isBlock = request.blockSize != 0;
    std::string packet(isBlock ? kBlockHeaderSize + request.blockSize : kPacketSize, '\0');
    const uint32_t header[] = {static_cast<uint32_t>(request.code), sequence, request.selector, request.extra};
    std::memcpy(packet.data(), header, sizeof header);
    // The payload is cut at `blockSize`; if it is shorter, the zeros the packet was built with
    // remain as the padding.
    if (isBlock) {
        request.block.copy(packet.data() + kBlockHeaderSize, request.blockSize);
    } else {
        // Six words after the 16-byte header make exactly the 40 bytes of the packet.
        std::memcpy(packet.data() + kBlockHeaderSize, request.arguments.data(), sizeof request.arguments);
    }
    return packet;
}

Reply UnpackReply(std::string_view bytes) {
    Reply reply;
    // The bound keeps long input inside the 64 words; after a short one the rest stay zero.
    std::memcpy(reply.words.data(), bytes.data(), std::min(bytes.size(), sizeof reply.words));
    return reply;
}

}  // namespace Vantorel::Stratova
