#include "Platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/core.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "Platform/Ascii.h"
#include "Platform/Descriptor.h"

namespace Vantorel::Platform {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 0777;

bool Exists(const fs::path& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

/// Of several matches the first in byte order wins, so that the choice does not depend on the file system.
fs::path MatchIgnoringCase(const fs::path& folder, const fs::path& name) {
    std::optional<fs::path> best;
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; entry != end;
         entry.increment(error)) {
        const fs::path candidate = entry->path().filename();
        if (EqualsIgnoringCase(candidate.native(), name.native()) && (!best || candidate < *best)) {
            best = candidate;
        }
    }
    return best.value_or(name);
}

Descriptor Open(const std::string& path, int flags) {
    return Descriptor(::open(path.c_str(), flags | O_CLOEXEC, kNewFileMode));
}

bool WriteAll(const Descriptor& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.Number(), bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<size_t>(written));
        } else if (written == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

/// A new empty file in the folder of `target`, and its path.
std::pair<Descriptor, std::string> CreateBeside(const fs::path& target) {
    for (unsigned attempt = 0;; ++attempt) {
        std::string path = target.parent_path() / fmt::format(".stratova-{}-{}", ::getpid(), attempt);
        Descriptor file = Open(path, O_WRONLY | O_CREAT | O_EXCL);
        if (file.IsOpen() || errno != EEXIST) {
            return {std::move(file), std::move(path)};
        }
    }
}

/// The file that a replacement of `path` puts its content in, and the permissions of the old file there, if any.
struct ReplacementTarget {
    fs::path path;
    std::optional<mode_t> oldPermissions;
};

/// Nothing for a path that names no file, or whose file is not a regular file or is protected against writing: a
/// rename would replace a link instead of its file and overrule the protection.
std::optional<ReplacementTarget> FindReplacementTarget(std::string_view path) {
    std::error_code error;
    ReplacementTarget target{fs::weakly_canonical(ResolvePath(path), error), std::nullopt};
    if (error || target.path.filename().empty()) {
        return std::nullopt;
    }
    struct stat old {};
    if (::stat(target.path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode) || ::access(target.path.c_str(), W_OK) != 0) {
            return std::nullopt;
        }
        target.oldPermissions = old.st_mode & kPermissionBits;
    }
    return target;
}

}  // namespace

std::string ResolvePath(std::string_view path) {
    std::string written(path);
    std::ranges::replace(written, '\\', '/');
    if (Exists(written)) {
        return written;
    }
    fs::path resolved;
    for (const fs::path& name : fs::path(written)) {
        resolved /= Exists(resolved / name) ? name : MatchIgnoringCase(resolved, name);
    }
    return resolved;
}

std::string AbsolutePath(std::string_view path) {
    std::error_code error;
    return (fs::current_path(error) / ResolvePath(path)).lexically_normal();
}

bool FileExists(std::string_view path) {
    std::error_code error;
    return fs::is_regular_file(ResolvePath(path), error);
}

bool FolderExists(std::string_view path) {
    std::error_code error;
    return fs::is_directory(ResolvePath(path), error);
}

std::optional<std::string> ReadFile(std::string_view path) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer before we could refuse it.
    const Descriptor file = Open(ResolvePath(path), O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (!file.IsOpen() || ::fstat(file.Number(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t count = ::read(file.Number(), bytes.data() + done, bytes.size() - done);
        if (count > 0) {
            done += static_cast<size_t>(count);
        } else if (count == 0 || errno != EINTR) {
            return std::nullopt;
        }
    }
    return bytes;
}

bool WriteFile(std::string_view path, std::string_view bytes) {
    Descriptor file = Open(ResolvePath(path), O_WRONLY | O_CREAT | O_TRUNC);
    return file.IsOpen() && WriteAll(file, bytes) && file.Close();
}

FileReplacement::FileReplacement(std::string_view path) {
    const std::optional<ReplacementTarget> target = FindReplacementTarget(path);
    if (!target) {
        return;
    }
    auto [file, temporary] = CreateBeside(target->path);
    if (!file.IsOpen()) {
        return;
    }
    if (target->oldPermissions) {
        ::fchmod(file.Number(), *target->oldPermissions);
    }
    target_ = target->path;
    temporary_ = std::move(temporary);
    file_ = std::move(file);
}

FileReplacement::~FileReplacement() {
    if (!temporary_.empty()) {
        file_.Close();
        ::unlink(temporary_.c_str());
    }
}

bool FileReplacement::Write(std::string_view bytes) {
    failed_ = failed_ || !IsOpen() || !WriteAll(file_, bytes);
    return !failed_;
}

bool FileReplacement::Commit() {
    // A full disk can show only when the data is flushed or the file closed, so both are checked.
    if (failed_ || !IsOpen() || ::fsync(file_.Number()) != 0 || !file_.Close() ||
        ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        failed_ = true;
        return false;
    }
    temporary_.clear();
    return true;
}

bool ReplaceFile(std::string_view path, std::string_view bytes) {
    FileReplacement file(path);
    return file.Write(bytes) && file.Commit();
}

bool CanReplaceFile(std::string_view path) {
    const std::optional<ReplacementTarget> target = FindReplacementTarget(path);
    if (!target) {
        return false;
    }
    std::error_code error;
    const fs::path folder = target->path.parent_path();
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool IsWriteProtected(std::string_view path) {
    const std::string resolved = ResolvePath(path);
    return Exists(resolved) && ::access(resolved.c_str(), W_OK) != 0;
}

std::optional<std::time_t> FileModifiedTime(std::string_view path) {
    struct stat status {};
    if (::stat(ResolvePath(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return status.st_mtime;
}

}  // namespace Vantorel::Platform
