#include "Core/operations/ArchiveOperations.h"

#include <chrono>

#include "Common/PathText.h"
#include "Core/operations/Guards.h"
#include "Platform/Clock.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Stratova {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kArchiveRetries = 6;

/// The checks of every operation, then the request with the Ethernet time-out that it needs. The time-out stays in
/// force after a failure until the SharedSpaceLock is released.
template <class Request>
auto OnArchive(uint32_t controller, std::chrono::milliseconds timeout, Request&& request) {
    CheckControllerNumber(controller);
    CheckNetworkOpen();
    const OverrideEthernetTimeouts timeouts(timeout, kArchiveRetries);
    return request(ConnectedDrive(controller));
}

/// A file name with a separator would put the file outside the folder.
void CheckPlainName(const std::string& name, const std::string& destination) {
    if (name.find_first_of(kPathSeparators) != std::string::npos) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, destination);
    }
}

}  // namespace

void SaveToArchive(uint32_t controller, const std::string& path, uint32_t attributes, uint32_t hidden) {
    OnArchive(controller, 2000ms, [&](DriveRecord& drive) {
        const std::optional<std::string> bytes = Platform::ReadFile(path);
        const std::optional<std::time_t> modified = Platform::FileModifiedTime(path);
        if (!bytes || !modified) {
            throw ErrorRecord(ErrorCode::FileOpenFailed, path);
        }
        SendArchiveFile(drive, FileNameOf(path), ArchiveAttributeWord(attributes, hidden),
                        ArchiveTimeOf(Platform::LocalTime(*modified)), *bytes);
    });
}

void RetrieveFromArchive(uint32_t controller, const std::string& name, const std::string& folder, uint32_t mode) {
    const auto retrieveMode = static_cast<RetrieveMode>(mode);
    if (retrieveMode != RetrieveMode::NoOverwrite && retrieveMode != RetrieveMode::Overwrite &&
        retrieveMode != RetrieveMode::Append) {
        throw ErrorRecord(ErrorCode::InvalidFileSystemOption, mode);
    }
    OnArchive(controller, 2000ms, [&](DriveRecord& drive) {
        const std::string destination = JoinPath(folder, name);
        CheckArchiveNameLength(name);
        CheckPlainName(name, destination);
        const bool exists = Platform::FileExists(destination);
        if (retrieveMode == RetrieveMode::NoOverwrite && exists) {
            throw ErrorRecord(ErrorCode::FileAlreadyExists);
        }
        if (!Platform::CanReplaceFile(destination)) {
            throw ErrorRecord(ErrorCode::FileOpenFailed, destination);
        }
        std::string bytes = RetrieveArchiveFile(drive, name);
        if (retrieveMode == RetrieveMode::Append && exists) {
            const std::optional<std::string> before = Platform::ReadFile(destination);
            if (!before) {
                throw ErrorRecord(ErrorCode::FileTransferFailed, destination);
            }
            bytes.insert(0, *before);
        }
        if (!Platform::ReplaceFile(destination, bytes)) {
            throw ErrorRecord(ErrorCode::FileTransferFailed, destination);
        }
    });
}

std::vector<ArchiveDirectoryEntry> GetArchiveDirectory(uint32_t controller) {
    const std::vector<ArchiveRawEntry> raw = OnArchive(controller, 5000ms, ReadArchiveDirectory);
    std::vector<ArchiveDirectoryEntry> entries;
    entries.reserve(raw.size());
    for (const ArchiveRawEntry& entry : raw) {
        entries.push_back(DecodeArchiveRawEntry(entry));
    }
    return entries;
}

void OptimizeArchive(uint32_t controller) {
    OnArchive(controller, 5000ms, OptimizeArchiveFiles);
}

void EraseArchive(uint32_t controller) {
    OnArchive(controller, 5000ms, EraseAllArchiveFiles);
}

void EraseArchiveFile(uint32_t controller, const std::string& name) {
    OnArchive(controller, 2000ms, [&](DriveRecord& drive) { EraseArchiveFileNamed(drive, name); });
}

ArchiveDirectoryEntry GetArchiveFileInfo(uint32_t controller, const std::string& name) {
    return DecodeArchiveFileInfo(
        name, OnArchive(controller, 2000ms, [&](DriveRecord& drive) { return ReadArchiveFileInfo(drive, name); }));
}

std::array<uint32_t, 2> GetArchiveStatus(uint32_t controller) {
    const ArchiveStatus status = OnArchive(controller, 2000ms, ReadArchiveStatus);
    return {status.files, status.freeMemory};
}

}  // namespace Vantorel::Stratova
