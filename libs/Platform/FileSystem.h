#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// Whole files as bytes, with no translation of line ends. Every function finds its file as ResolvePath does.

namespace Vantorel::Platform {

/// The path as the file system spells it: '\' and '/' both separate, and a name that does not exist as written is
/// matched without regard to case. Names that match nothing stay as they are.
std::string ResolvePath(std::string_view path);

/// The resolved path from the root, without "." and "..".
std::string AbsolutePath(std::string_view path);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

/// Nothing when the path is not a regular file or cannot be read to its end.
std::optional<std::string> ReadFile(std::string_view path);

/// Creates or overwrites a file in place, for output that can be made again. False on any failure.
[[nodiscard]] bool WriteFile(std::string_view path, std::string_view bytes);

/// Puts the new content in place by rename once it is whole, so that a failure leaves the old file as it was.
/// For files that may be a user's only copy.
[[nodiscard]] bool ReplaceFile(std::string_view path, std::string_view bytes);

/// Whether ReplaceFile could put a file there: a folder that takes new files, and no file in the way that it would
/// refuse. Creates nothing.
bool CanReplaceFile(std::string_view path);

/// When a regular file was last changed.
std::optional<std::time_t> FileModifiedTime(std::string_view path);

/// Does nothing when there is no such file.
void RemoveFile(std::string_view path);

}  // namespace Vantorel::Platform
