#include "Core/requests/ControllerMemory.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Core/link/CommandChannel.h"
#include "Core/requests/DataWords.h"
#include "Core/requests/ReplySlots.h"
#include "Core/state/Progress.h"

namespace Vantorel::Stratova {
namespace {

enum class Direction : uint32_t { Get = 0, Set = 1 };

/// Opens the transfer, which the controller refuses for a block beyond its registers.
void OpenTransfer(DriveRecord& drive, const RegisterBlock& block, Direction direction) {
    SendCommand(drive,
                {Command::TransferBulkRegisters,
                 {static_cast<uint32_t>(block.kind), static_cast<uint32_t>(direction), block.start, block.count}});
    if (FetchResult(drive)[0] == 0) {
        const char* format = block.kind == RegisterKind::Double ? "%d %s double %s %d" : "%d %s integer %s %d";
        throw ErrorRecord(ErrorCode::RegisterOutOfBounds, fmt::sprintf(format, static_cast<int32_t>(block.count), "|",
                                                                       "|", static_cast<int32_t>(block.start)));
    }
}

constexpr size_t kBigReplyBytes = kBigReplyWords * sizeof(uint32_t);
constexpr size_t kPacketBytes = kSlotWords * sizeof(uint32_t);

uint32_t Replies(size_t bytes, size_t perReply) {
    return static_cast<uint32_t>((bytes + perReply - 1) / perReply);
}

}  // namespace

void GetBulkRegisters(DriveRecord& drive, const RegisterBlock& block, std::span<std::byte> bytes) {
    OpenTransfer(drive, block, Direction::Get);
    const ProgressReport progress(ProgressKind::RegisterRead, Replies(bytes.size(), kBigReplyBytes));
    for (size_t first = 0; first < bytes.size(); first += kBigReplyBytes) {
        const BigResultWords reply = FetchBigResult(drive);
        std::memcpy(bytes.data() + first, reply.words.data(), std::min(kBigReplyBytes, bytes.size() - first));
        AdvanceProgress(1);
    }
}

void SetBulkRegisters(DriveRecord& drive, const RegisterBlock& block, std::span<const std::byte> bytes) {
    OpenTransfer(drive, block, Direction::Set);
    const ProgressReport progress(ProgressKind::RegisterWrite, Replies(bytes.size(), kPacketBytes));
    std::vector<uint32_t> words(bytes.size() / sizeof(uint32_t));
    std::ranges::copy(bytes, std::as_writable_bytes(std::span(words)).begin());
    SendDataWords(drive, Command::DataWords, words, [](size_t) { AdvanceProgress(1); });
}

uint32_t ReadDspWord(DriveRecord& drive, uint32_t address) {
    SendCommand(drive, {Command::ReadDspWord, {address}});
    return FetchResult(drive)[0];
}

void WriteDspWord(DriveRecord& drive, uint32_t address, uint32_t value) {
    SendCommand(drive, {Command::WriteDspWord, {address, value}});
}

}  // namespace Vantorel::Stratova
