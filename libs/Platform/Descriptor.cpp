/*
 * Closes owned descriptors and turns errno into exceptions.
 */
#include "Platform/Descriptor.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Vantorel::Platform {

bool Descriptor::Close() {
    // The number is given up before the close, so a second Close, or the destructor, cannot close
    // a reused number.
    return !IsOpen() || ::close(std::exchange(number_, -1)) == 0;
}

void ThrowLastSystemError() {
    throw std::system_error(errno, std::generic_category());
}

}  // namespace Vantorel::Platform
