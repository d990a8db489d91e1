/*
 * Makes a uniquely named folder under the system's temporary directory and removes it in the
 * destructor. Reading, writing and looking up files go through PathOf, which joins a name to
 * path_.
 */
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Vantorel::Testing {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() : path_(fs::temp_directory_path() / "stratova-XXXXXX") {
    // mkdtemp replaces the X's in path_ itself, so the member then holds the real name.
    if (::mkdtemp(path_.data()) == nullptr) {
        throw std::runtime_error("cannot create " + path_);
    }
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports a failure instead of throwing, which would terminate
    // the program from a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TemporaryFolder::PathOf(std::string_view name) const {
    return fs::path(path_) / name;
}

std::string TemporaryFolder::Write(std::string_view name, std::string_view bytes) const {
    const fs::path path = PathOf(name);
    fs::create_directories(path.parent_path());
    // The flush brings a failed write to light before the stream's state is tested.
    if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush)) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return path;
}

std::string TemporaryFolder::Read(std::string_view name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + PathOf(name));
    }
    return (std::ostringstream() << file.rdbuf()).str();
}

bool TemporaryFolder::Has(std::string_view name) const {
    return fs::exists(PathOf(name));
}

std::vector<std::string> TemporaryFolder::Files() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_)) {
        if (!entry.is_directory()) {
            names.push_back(entry.path().lexically_relative(path_));
        }
    }
    // Directory iteration has no fixed order.
    std::ranges::sort(names);
    return names;
}

}  // namespace Vantorel::Testing
