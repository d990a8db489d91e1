#include "Core/requests/DataWords.h"

#include <algorithm>

#include "Core/link/CommandChannel.h"
#include "Core/state/Progress.h"

namespace Vantorel::Stratova {
namespace {

constexpr size_t kWordsPerPacket = std::tuple_size_v<Arguments>;

}  // namespace

PacketCounter CountWordsOfLongTransfer(size_t total) {
    if (total <= kWordsPerPacket) {
        return [](size_t) {};
    }
    return [](size_t words) { AdvanceProgress(static_cast<uint32_t>(words)); };
}

void SendDataWords(DriveRecord& drive, Command command, std::span<const uint32_t> words, PacketCounter counted) {
    if (!counted) {
        counted = CountWordsOfLongTransfer(words.size());
    }
    for (size_t start = 0; start < words.size(); start += kWordsPerPacket) {
        const std::span<const uint32_t> packet = words.subspan(start, std::min(kWordsPerPacket, words.size() - start));
        CommandBlock block{command};
        std::ranges::copy(packet, block.arguments.begin());
        SendCommand(drive, block);
        counted(packet.size());
    }
}

void FetchResultWords(DriveRecord& drive, std::span<uint32_t> words, const PacketCounter& counted) {
    for (size_t start = 0; start < words.size(); start += kWordsPerPacket) {
        const size_t count = std::min(kWordsPerPacket, words.size() - start);
        const ResultWords results = FetchResult(drive);
        std::copy_n(results.words.begin(), count, words.begin() + static_cast<ptrdiff_t>(start));
        if (counted) {
            counted(count);
        }
    }
}

}  // namespace Vantorel::Stratova
