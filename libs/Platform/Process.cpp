#include "Platform/Process.h"

#include <unistd.h>

namespace Vantorel::Platform {

uint32_t CurrentProcessId() {
    return static_cast<uint32_t>(::getpid());
}

}  // namespace Vantorel::Platform
