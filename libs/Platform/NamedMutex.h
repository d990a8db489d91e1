#pragma once

#include <string>

#include "Platform/SharedMemory.h"

namespace Vantorel::Platform {

/// A mutex that the processes of a machine find by its name. The thread that holds it may take it again, and it is
/// free once more when its holder dies. Failures are thrown as std::system_error.
class NamedMutex {
public:
    explicit NamedMutex(const std::string& name);

    /// Waits without limit. Taking a free mutex makes no system call.
    void Lock();
    /// Only for the thread that holds the mutex, for which it cannot fail.
    void Unlock();

private:
    SharedMemory memory_;
    SharedMemory::View view_;
};

}  // namespace Vantorel::Platform
