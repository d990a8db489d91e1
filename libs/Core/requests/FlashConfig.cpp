#include "Core/requests/FlashConfig.h"

#include <algorithm>
#include <vector>

#include "Common/Arithmetic.h"
#include "Core/link/CommandChannel.h"
#include "Core/requests/DataWords.h"
#include "Core/state/Progress.h"

namespace Vantorel::Stratova {
namespace {

/// Polls of a second each that a drive may take to retrieve or commit its memory.
constexpr int32_t kFlashConfigPolls = 60;

constexpr uint32_t kPacketBytes = 24;

/// What word 0 of the first reply says.
enum FlashConfigStatus : uint32_t { kMoveFailed = 0, kUnsupported = 2 };

void CheckStatus(const ResultWords& results) {
    if (results[0] == kMoveFailed) {
        throw ErrorRecord(ErrorCode::FlashConfigReadFailed);
    }
    if (results[0] == kUnsupported) {
        throw ErrorRecord(ErrorCode::FlashConfigUnsupported);
    }
}

uint32_t SizeOf(std::span<const std::byte> bytes) {
    return static_cast<uint32_t>(bytes.size());
}

uint32_t PacketsFor(std::span<const std::byte> bytes) {
    return DivideRoundingUp(SizeOf(bytes), kPacketBytes);
}

/// The words that carry the bytes, the last one filled up with zeros.
std::vector<uint32_t> WordsFor(std::span<const std::byte> bytes) {
    return std::vector<uint32_t>(DivideRoundingUp(bytes.size(), sizeof(uint32_t)));
}

void CountPacket(size_t /*words*/) {
    AdvanceProgress(1);
}

}  // namespace

void RetrieveFlashConfig(DriveRecord& drive) {
    const ProgressReport progress(ProgressKind::FlashConfigRetrieve, 5);
    SendCommand(drive, {Command::RetrieveFlashConfig});
    CheckStatus(FetchLongResult(drive, kFlashConfigPolls));
}

void CommitFlashConfig(DriveRecord& drive) {
    SendCommand(drive, {Command::CommitFlashConfig});
    const ProgressReport progress(ProgressKind::FlashConfigCommit, 15);
    CheckStatus(FetchLongResult(drive, kFlashConfigPolls));
}

int32_t ApplyFlashConfig(DriveRecord& drive) {
    SendCommand(drive, {Command::ApplyFlashConfig});
    const ResultWords results = FetchResult(drive);
    if (results[0] == kUnsupported) {
        throw ErrorRecord(ErrorCode::FlashConfigUnsupported);
    }
    return static_cast<int32_t>(results[1]);
}

void ReadFlashConfigBytes(DriveRecord& drive, std::span<std::byte> bytes) {
    SendCommand(drive, {Command::ReadFlashConfigBytes, {SizeOf(bytes)}});
    CheckStatus(FetchResult(drive));
    const ProgressReport progress(ProgressKind::FlashConfigRead, PacketsFor(bytes));
    std::vector<uint32_t> words = WordsFor(bytes);
    size_t copied = 0;
    FetchResultWords(drive, words, [&](size_t count) {
        // What arrived goes to the caller at once, where it stays when a later fetch fails.
        const size_t end = std::min(bytes.size(), copied + count * sizeof(uint32_t));
        const std::span<const std::byte> arrived = std::as_bytes(std::span(words)).subspan(copied, end - copied);
        std::ranges::copy(arrived, bytes.begin() + static_cast<ptrdiff_t>(copied));
        copied = end;
        CountPacket(count);
    });
}

void WriteFlashConfigBytes(DriveRecord& drive, std::span<const std::byte> bytes) {
    SendCommand(drive, {Command::WriteFlashConfigBytes, {SizeOf(bytes)}});
    CheckStatus(FetchResult(drive));
    const ProgressReport progress(ProgressKind::FlashConfigWrite, PacketsFor(bytes));
    std::vector<uint32_t> words = WordsFor(bytes);
    std::ranges::copy(bytes, std::as_writable_bytes(std::span(words)).begin());
    SendDataWords(drive, Command::DataWords, words, CountPacket);
}

}  // namespace Vantorel::Stratova
