#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vantorel::Testing {

/// A new empty folder that is removed, with all that it holds, when the object goes. Names are relative to it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view name) const;

    /// Creates the folders on the way too, and returns the file's path.
    std::string Write(std::string_view name, std::string_view bytes) const;
    /// Throws when there is no such file.
    std::string Read(std::string_view name) const;
    bool Has(std::string_view name) const;
    /// The files at any depth, sorted.
    std::vector<std::string> Files() const;

private:
    std::string path_;
};

}  // namespace Vantorel::Testing
