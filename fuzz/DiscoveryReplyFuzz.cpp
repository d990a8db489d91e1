// A datagram that reaches the discovery port, as any device on the network may send it: read as a controller's
// answer, and turned into the record that a caller sees.

#include <cstddef>
#include <cstdint>

#include "Core/link/DiscoveryPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Vantorel::Stratova;
    if (const auto reply = UnpackDiscoveryReply({reinterpret_cast<const char*>(data), size})) {
        IsController(*reply);
        MakeIdentifyRecord(*reply, 0);
    }
    return 0;
}
