#include "Kavelcode/frontend/IncludeSearch.h"

#include <algorithm>
#include <array>

#include "Common/PathText.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Kavelcode {

std::optional<IncludeFile> FindIncludeFile(std::string_view includingFile, std::string_view name,
                                           std::string_view includeFolder) {
    // An including file without a folder is found as written, so its folder adds no place to look.
    const std::string_view folder = FolderOf(includingFile);
    const std::array<std::optional<std::string>, 3> candidates = {
        folder.empty() ? std::nullopt : std::optional(JoinPath(folder, name)),
        std::string(name),
        includeFolder.empty() ? std::nullopt : std::optional(JoinPath(includeFolder, name)),
    };
    for (const std::optional<std::string>& candidate : candidates) {
        if (!candidate) {
            continue;
        }
        if (std::optional<std::string> content = Platform::ReadFile(*candidate)) {
            // Both separators found the file; its path is written as this system names it.
            std::string path = *candidate;
            std::ranges::replace(path, '\\', '/');
            return IncludeFile{std::move(path), std::move(*content)};
        }
    }
    return std::nullopt;
}

}  // namespace Vantorel::Kavelcode
