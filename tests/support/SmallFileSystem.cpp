/*
 * Mounts a 256 KiB tmpfs over a folder and makes it refuse new content, by a read-only remount or
 * by one file that takes up the space. A failed mount, remount or filling throws with the text of
 * errno.
 */
#include "support/SmallFileSystem.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Vantorel::Testing {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

/// Writes pieces of this size until the file system takes no more.
void WriteUntilFull(int file, size_t piece) {
    const std::vector<char> bytes(piece, 'f');
    // A short write still counts as progress; the loop ends when nothing more goes in, and errno
    // then tells a full disk from another failure.
    while (::write(file, bytes.data(), bytes.size()) > 0) {
    }
    if (errno != ENOSPC) {
        Fail("filling");
    }
}

}  // namespace

SmallFileSystem::SmallFileSystem(std::string folder) : folder_(std::move(folder)) {
    if (::mount("small", folder_.c_str(), "tmpfs", 0, "size=256k") != 0) {
        Fail("mounting over " + folder_);
    }
}

SmallFileSystem::~SmallFileSystem() {
    ::umount(folder_.c_str());
}

void SmallFileSystem::Refuse(Refusal refusal) const {
    if (refusal == Refusal::ReadOnly) {
        if (::mount(nullptr, folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            Fail("remounting " + folder_);
        }
        return;
    }
    const std::string path = folder_ + "/.filler";
    // O_EXCL makes a second filling throw here, because the first filler stays until the unmount.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        Fail("creating " + path);
    }
    WriteUntilFull(file, 1 << 16);
    WriteUntilFull(file, 1);  // what the large pieces left of the last page
    ::close(file);
}

const char* NameOf(Refusal refusal) {
    return refusal == Refusal::DiskFull ? "a full disk" : "a read-only folder";
}

}  // namespace Vantorel::Testing
