#include "Platform/SharedMemory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Vantorel::Platform {
namespace {

constexpr mode_t kOwnerAndGroup = 0660;

Descriptor OpenOrCreate(const std::string& path, bool& created) {
    Descriptor block(::shm_open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerAndGroup));
    created = block.IsOpen();
    if (created) {
        ::fchmod(block.Number(), kOwnerAndGroup);  // whatever the umask took away
        return block;
    }
    return errno == EEXIST ? Descriptor(::shm_open(path.c_str(), O_RDWR | O_CLOEXEC, 0)) : Descriptor();
}

template <class Call>
void WaitFor(Call call) {
    while (call() != 0) {
        if (errno != EINTR) {
            ThrowLastSystemError();
        }
    }
}

/// Lets one joining user in at a time. It is a record lock, which is independent of the flock that marks a user.
class Gate {
public:
    explicit Gate(int descriptor) : descriptor_(descriptor) {
        WaitFor([&] { return Set(F_WRLCK); });
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    ~Gate() { Set(F_UNLCK); }

private:
    int Set(short type) const {
        const struct flock wholeBlock = {.l_type = type, .l_whence = SEEK_SET};
        return ::fcntl(descriptor_, F_OFD_SETLKW, &wholeBlock);
    }

    int descriptor_;
};

}  // namespace

SharedMemory::SharedMemory(const std::string& name, size_t size)
    : descriptor_(OpenOrCreate("/" + name, created_)), size_(size) {
    if (!descriptor_.IsOpen() || ::ftruncate(descriptor_.Number(), static_cast<off_t>(size)) != 0) {
        ThrowLastSystemError();
    }
}

SharedMemory::View SharedMemory::Map() const {
    void* address = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_.Number(), 0);
    if (address == MAP_FAILED) {
        ThrowLastSystemError();
    }
    return View(address, {size_});
}

void SharedMemory::Unmap::operator()(void* address) const {
    ::munmap(address, size);
}

void SharedMemory::Join(const std::function<void(bool alone)>& enter) {
    const int block = descriptor_.Number();
    const Gate gate(block);
    // The system drops the flock of a process that dies, so an exclusive one is free exactly when no user lives.
    enter(::flock(block, LOCK_EX | LOCK_NB) == 0);
    WaitFor([&] { return ::flock(block, LOCK_SH); });
}

}  // namespace Vantorel::Platform
