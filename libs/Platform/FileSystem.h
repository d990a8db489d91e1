#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Descriptor.h"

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

/// New content for a file, written beside it and put in its place by rename once it is whole and on the disk, so
/// that a failure at any step (a full disk, a folder that takes no files) leaves the old file as it was. For files
/// that may be a user's only copy. An object that goes without a successful Commit leaves nothing behind.
class FileReplacement {
public:
    /// Creates the file of the new content. It refuses a path whose file is not a regular file or is protected
    /// against writing, since a rename would replace a link instead of its file and overrule the protection.
    explicit FileReplacement(std::string_view path);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    /// Whether the new file could be created.
    bool IsOpen() const { return file_.IsOpen(); }
    /// Appends to the new content. False when not every byte reached the file; then Commit fails too.
    [[nodiscard]] bool Write(std::string_view bytes);
    /// Flushes the new content to the disk and puts it in place. False leaves the old file.
    [[nodiscard]] bool Commit();

private:
    std::string target_;
    std::string temporary_;
    Descriptor file_;
    bool failed_ = false;
};

/// Replaces a file's content in one FileReplacement.
[[nodiscard]] bool ReplaceFile(std::string_view path, std::string_view bytes);

/// Whether ReplaceFile could put a file there: a folder that takes new files, and no file in the way that it would
/// refuse. Creates nothing.
bool CanReplaceFile(std::string_view path);

/// Whether a file of that path exists and cannot be opened for writing: it is protected, or its file system is
/// read-only.
bool IsWriteProtected(std::string_view path);

/// When a regular file was last changed.
std::optional<std::time_t> FileModifiedTime(std::string_view path);

}  // namespace Vantorel::Platform
