#pragma once

#include <string>
#include <string_view>

#include "Common/Text.h"

// Paths as texts; nothing here looks at the file system. Both kinds of separator count.

namespace Vantorel {

inline constexpr std::string_view kPathSeparators = "/\\";

/// The path up to and including its last separator; empty when it has none.
constexpr std::string_view FolderOf(std::string_view path) {
    return path.substr(0, path.find_last_of(kPathSeparators) + 1);
}

/// The path up to its last separator, without it; empty when it has none. Trace files are named after it.
constexpr std::string_view FolderWithoutSeparator(std::string_view path) {
    const std::string_view folder = FolderOf(path);
    return folder.substr(0, folder.empty() ? 0 : folder.size() - 1);
}

/// The path from its last separator on, the separator included; the whole path when it has none.
constexpr std::string_view FromLastSeparator(std::string_view path) {
    return path.substr(FolderWithoutSeparator(path).size());
}

constexpr std::string_view FileNameOf(std::string_view path) {
    return path.substr(FolderOf(path).size());
}

/// The file name from its last dot on; empty when it has none.
constexpr std::string_view ExtensionOf(std::string_view path) {
    const std::string_view name = FileNameOf(path);
    return name.substr(std::min(name.rfind('.'), name.size()));
}

constexpr std::string_view WithoutExtension(std::string_view path) {
    return path.substr(0, path.size() - ExtensionOf(path).size());
}

/// Folder and name with exactly one '/' between them, so an empty folder stands for the root.
inline std::string JoinPath(std::string_view folder, std::string_view name) {
    return std::string(TrimRight(folder, kPathSeparators)).append("/").append(name);
}

}  // namespace Vantorel
