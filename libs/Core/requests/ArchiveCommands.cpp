#include "Core/requests/ArchiveCommands.h"

#include <algorithm>
#include <cstring>

#include "Core/link/CommandChannel.h"
#include "Core/requests/DataWords.h"
#include "Core/state/Progress.h"

namespace Vantorel::Stratova {
namespace {

enum class ArchiveOperation : uint32_t {
    Save = 1,
    Retrieve = 2,
    Directory = 3,
    Optimize = 4,
    EraseAll = 5,
    EraseFile = 6,
    FileInfo = 7,
    Status = 8,
};

constexpr uint32_t kWordsPerFetch = std::tuple_size_v<Arguments>;
constexpr uint32_t kOptimizing = 1;
constexpr uint32_t kRefused = 0xFFFFFFFF;
constexpr uint32_t kFileExists = 0xFFFFFFFE;
constexpr uint32_t kLongOperationDone = 1;

constexpr int32_t kDirectoryPolls = 60;
constexpr int32_t kOptimizePolls = 240;
constexpr int32_t kEraseAllPolls = 120;

const PacketCounter kUncounted = [](size_t) {};
const PacketCounter kCountedWords = [](size_t words) { AdvanceProgress(static_cast<uint32_t>(words)); };

uint32_t WordCount(size_t bytes) {
    return static_cast<uint32_t>((bytes + 3) / 4);
}

/// The first request of an operation and its answer, which says whether the file system is being compacted.
ResultWords Open(DriveRecord& drive, ArchiveOperation operation, Arguments arguments = {}) {
    arguments[0] = static_cast<uint32_t>(operation);
    SendCommand(drive, {Command::FileSystem, arguments});
    const ResultWords answer = FetchResult(drive);
    if (answer[0] == kOptimizing) {
        throw ErrorRecord(ErrorCode::OptimizeInProgress);
    }
    return answer;
}

/// Opens an operation on a named file, sends the name and hands back the controller's answer to it.
ResultWords OpenNamed(DriveRecord& drive, ArchiveOperation operation, std::string_view name, Arguments arguments) {
    Open(drive, operation, arguments);
    std::vector<uint32_t> words;
    words.reserve(name.size());
    for (const char c : name) {
        words.push_back(static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c))));
    }
    SendDataWords(drive, Command::DataWords, words, kUncounted);
    return FetchResult(drive);
}

ResultWords OpenNamed(DriveRecord& drive, ArchiveOperation operation, std::string_view name) {
    return OpenNamed(drive, operation, name, {0, static_cast<uint32_t>(name.size())});
}

void ThrowIfMissing(const ResultWords& answer, std::string_view name) {
    if (answer[0] == kRefused) {
        throw ErrorRecord(ErrorCode::FileNotOnController, name);
    }
}

/// The controller confirms the bytes of a transfer as its words times four.
void CheckConfirmedLength(DriveRecord& drive, uint32_t words) {
    if (FetchResult(drive)[0] != 4 * words) {
        throw ErrorRecord(ErrorCode::FileTransferFailed);
    }
}

void RunLongOperation(DriveRecord& drive, ArchiveOperation operation, int32_t polls, ErrorCode failure) {
    Open(drive, operation);
    if (FetchLongResult(drive, polls)[0] != kLongOperationDone) {
        throw ErrorRecord(failure);
    }
}

}  // namespace

void CheckArchiveNameLength(std::string_view name) {
    if (name.size() > kMaxArchiveNameLength) {
        throw ErrorRecord(ErrorCode::FileNameTooLong, name);
    }
}

void SendArchiveFile(DriveRecord& drive, std::string_view name, uint32_t attributeWord, ArchiveTime time,
                     std::string_view bytes) {
    CheckArchiveNameLength(name);
    const uint32_t words = WordCount(bytes.size());
    const ResultWords answer =
        OpenNamed(drive, ArchiveOperation::Save, name,
                  {0, attributeWord, static_cast<uint32_t>(name.size()), static_cast<uint32_t>(bytes.size())});
    if (answer[0] == kRefused) {
        throw ErrorRecord(ErrorCode::FileSystemFull);
    }
    if (answer[0] == kFileExists) {
        throw ErrorRecord(ErrorCode::FileAlreadyExists);
    }
    SendCommand(drive, {Command::FileSystem, {time.dateWord, time.timeWord}});

    const ProgressReport progress(ProgressKind::FileSave, words);
    std::vector<uint32_t> data(words);
    if (!bytes.empty()) {
        std::memcpy(data.data(), bytes.data(), bytes.size());  // the last word's missing high bytes stay 0
    }
    SendDataWords(drive, Command::DataWords, data, kCountedWords);
    CheckConfirmedLength(drive, words);
}

std::string RetrieveArchiveFile(DriveRecord& drive, std::string_view name) {
    const ResultWords answer = OpenNamed(drive, ArchiveOperation::Retrieve, name);
    ThrowIfMissing(answer, name);
    const uint32_t words = answer[1];
    const uint32_t length = answer[2];

    const ProgressReport progress(ProgressKind::FileRetrieve, words);
    // The file grows as the words come, so that a count from the controller allocates nothing by itself.
    std::string bytes;
    for (uint32_t start = 0; start < words; start += kWordsPerFetch) {
        const ResultWords results = FetchResult(drive);
        const uint32_t count = std::min<uint32_t>(kWordsPerFetch, words - start);
        for (uint32_t i = 0; i < count; ++i) {
            const size_t remaining = length - std::min<size_t>(length, bytes.size());
            const uint32_t word = results[i];
            bytes.append(reinterpret_cast<const char*>(&word), std::min<size_t>(remaining, 4));
        }
        AdvanceProgress(count);
    }
    CheckConfirmedLength(drive, words);
    return bytes;
}

std::vector<ArchiveRawEntry> ReadArchiveDirectory(DriveRecord& drive) {
    Open(drive, ArchiveOperation::Directory);
    if (FetchLongResult(drive, kDirectoryPolls)[0] != kLongOperationDone) {
        throw ErrorRecord(ErrorCode::DirectoryReadFailed);
    }
    const auto count = static_cast<int32_t>(FetchResult(drive)[0]);
    const ProgressReport progress(ProgressKind::DirectoryRead,
                                  static_cast<uint32_t>(std::max(count, 0)) * std::tuple_size_v<ArchiveRawEntry>);
    std::vector<ArchiveRawEntry> entries;
    for (int32_t entry = 0; entry < count; ++entry) {
        // Two fetches an entry; the sixth word of the second one is not used.
        ArchiveRawEntry& raw = entries.emplace_back();
        FetchResultWords(drive, raw, kCountedWords);
    }
    return entries;
}

void OptimizeArchiveFiles(DriveRecord& drive) {
    RunLongOperation(drive, ArchiveOperation::Optimize, kOptimizePolls, ErrorCode::OptimizeFailed);
}

void EraseAllArchiveFiles(DriveRecord& drive) {
    RunLongOperation(drive, ArchiveOperation::EraseAll, kEraseAllPolls, ErrorCode::EraseFailed);
}

void EraseArchiveFileNamed(DriveRecord& drive, std::string_view name) {
    CheckArchiveNameLength(name);
    ThrowIfMissing(OpenNamed(drive, ArchiveOperation::EraseFile, name), name);
}

ArchiveFileInfo ReadArchiveFileInfo(DriveRecord& drive, std::string_view name) {
    CheckArchiveNameLength(name);
    const ResultWords answer = OpenNamed(drive, ArchiveOperation::FileInfo, name);
    if (answer[0] == kRefused) {
        FetchResult(drive);  // the controller has a second answer ready all the same
        ThrowIfMissing(answer, name);
    }
    const ResultWords info = FetchResult(drive);
    return {info[0], info[1], info[2], info[3], info[4], info[5]};
}

ArchiveStatus ReadArchiveStatus(DriveRecord& drive) {
    Open(drive, ArchiveOperation::Status);
    const ResultWords status = FetchResult(drive);
    return {status[2], status[3]};
}

}  // namespace Vantorel::Stratova
