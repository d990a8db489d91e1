#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vantorel::Kavelcode {

struct IncludeFile {
    std::string path;  ///< as it was found: the folder tried, joined to the name as written
    std::string content;
};

/// Finds the file that an INCLUDE names, trying in turn: the folder of the including file, the name as written (as
/// the host's current folder sees it), and the run's include folder when it has one. Nothing when none can be read.
std::optional<IncludeFile> FindIncludeFile(std::string_view includingFile, std::string_view name,
                                           std::string_view includeFolder);

}  // namespace Vantorel::Kavelcode
