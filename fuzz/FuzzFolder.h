#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// The readers that work on files write their results beside their input, so a target keeps one private folder for
// the whole run and empties it before each input: no input sees what an earlier one left.

namespace Vantorel::Fuzzing {

class FuzzFolder {
public:
    FuzzFolder() : path_(std::filesystem::temp_directory_path() / "stratova-fuzz-XXXXXX") {
        if (::mkdtemp(path_.data()) == nullptr) {
            ::abort();
        }
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    /// Removes everything that the last input left, then writes `bytes` as `name`, and returns its path.
    std::string Start(std::string_view name, std::string_view bytes) const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::filesystem::remove_all(entry.path());
        }
        return Write(name, bytes);
    }

    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace Vantorel::Fuzzing
