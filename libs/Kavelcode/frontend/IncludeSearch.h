#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vantorel::Kavelcode {

/// Files may include each other this deep, in every language of the library; one level more is an unrecoverable
/// error with this message.
inline constexpr int kIncludeDepthLimit = 64;
inline constexpr std::string_view kIncludeDepthMessage = "INCLUDE files nested more than 64 levels deep";

struct IncludeFile {
    std::string path;  ///< as it was found: the folder tried, joined to the name as written, with '/' for '\\'
    std::string content;
};

/// Finds the file that an INCLUDE names, trying in turn: the folder of the including file, the name as written (as
/// the host's current folder sees it), and the run's include folder when it has one. Nothing when none can be read.
std::optional<IncludeFile> FindIncludeFile(std::string_view includingFile, std::string_view name,
                                           std::string_view includeFolder);

}  // namespace Vantorel::Kavelcode
