#include "Platform/NamedEvent.h"

namespace Vantorel::Platform {
namespace {

/// Names of shared memory cannot hold '/', so it is written as "%2F", and '%' itself as "%25".
std::string EscapedName(const std::string& name) {
    std::string escaped = "Event.";
    for (const char c : name) {
        escaped += c == '/' ? "%2F" : c == '%' ? "%25" : std::string(1, c);
    }
    return escaped;
}

}  // namespace

NamedEvent::NamedEvent(const std::string& name, bool initiallySet) {
    const SharedMemory memory(EscapedName(name), sizeof(std::atomic<uint32_t>));
    view_ = memory.Map();
    if (memory.Created()) {
        Word() = initiallySet ? 1 : 0;
    }
}

}  // namespace Vantorel::Platform
