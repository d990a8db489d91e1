#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Descriptor.h"

namespace Vantorel::Platform {

/// A block of memory that the processes of a machine find by its name. The block outlives its users.
/// Failures are thrown as std::system_error.
class SharedMemory {
public:
    struct Unmap {
        size_t size;
        void operator()(void* address) const;
    };
    /// The block in this process's address space. It stays valid after the SharedMemory is gone.
    using View = std::unique_ptr<void, Unmap>;

    /// Opens the block, or creates it filled with zeros. The name holds no '/'.
    SharedMemory(const std::string& name, size_t size);

    View Map() const;

    /// Whether this object made the block, rather than finding it.
    bool Created() const { return created_; }

    /// Makes this object a user of the block until it is destroyed or its process dies. `enter` runs while no other
    /// user can join, and is told whether there is no other user, in which case the block's content is stale.
    void Join(const std::function<void(bool alone)>& enter);

private:
    bool created_ = false;
    Descriptor descriptor_;
    size_t size_;
};

}  // namespace Vantorel::Platform
