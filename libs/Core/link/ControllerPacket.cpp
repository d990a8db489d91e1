#include "Core/link/ControllerPacket.h"

#include <algorithm>
#include <cstring>

#include "Common/LittleEndian.h"

namespace Vantorel::Stratova {

std::string PackRequest(const Request& request, uint32_t sequence) {
    ByteWriter packet;
    packet.Write<uint32_t>(static_cast<uint32_t>(request.code));
    packet.Write<uint32_t>(sequence);
    packet.Write<uint32_t>(request.selector);
    packet.Write<uint32_t>(request.extra);
    if (request.blockSize != 0) {
        packet.WriteBytes(request.block);
        packet.WriteZeros(request.blockSize - request.block.size());
    } else {
        for (const uint32_t argument : request.arguments) {
            packet.Write<uint32_t>(argument);
        }
    }
    return std::move(packet).Take();
}

Reply UnpackReply(std::string_view bytes) {
    Reply reply;
    std::memcpy(reply.words.data(), bytes.data(), std::min(bytes.size(), sizeof reply.words));
    return reply;
}

}  // namespace Vantorel::Stratova
