#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Platform/SharedMemory.h"

namespace Vantorel::Platform {

/// A flag that the processes of a machine find by its name, which may hold any character. It stays set or clear until
/// someone changes it, and outlives its users. Failures are thrown as std::system_error.
class NamedEvent {
public:
    /// Opens the event, or creates it in the given state.
    NamedEvent(const std::string& name, bool initiallySet);

    void Set() { Word() = 1; }
    void Reset() { Word() = 0; }
    bool IsSet() { return Word() != 0; }

private:
    std::atomic<uint32_t>& Word() { return *static_cast<std::atomic<uint32_t>*>(view_.get()); }

    SharedMemory::View view_;  ///< which holds no descriptor
};

}  // namespace Vantorel::Platform
