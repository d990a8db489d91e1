#pragma once

#include <string>

namespace Vantorel::Testing {

/// How a folder refuses new content.
enum class Refusal { DiskFull, ReadOnly };

/// A small file system of its own, mounted over an existing folder for as long as the object lives, that can be made
/// to refuse new content. Needs a mount namespace of the process's own, as the sandbox gives.
class SmallFileSystem {
public:
    explicit SmallFileSystem(std::string folder);
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    ~SmallFileSystem();

    /// Full to the last byte, so that no file can take another; or mounted read-only.
    void Refuse(Refusal refusal) const;

private:
    std::string folder_;
};

const char* NameOf(Refusal refusal);

}  // namespace Vantorel::Testing
