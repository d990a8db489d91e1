#include "Core/requests/DataCollection.h"

#include <algorithm>

#include "Core/link/CommandChannel.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/Progress.h"

namespace Vantorel::Stratova {
namespace {

static_assert(sizeof(CollectStatus) == 20);

/// Polls that the controller may take to set its collection memory aside or free it.
constexpr int32_t kCollectMemoryPolls = 30;

/// What word 0 of a reply about the collection memory says.
enum MemoryStatus : uint32_t { kDone = 1, kCollecting = 2 };

/// The blocks that slot `slot` fills: its axis, and for the first device the extra block as well.
template <class Place>
void ForEachBlockOf(const ScopeSlotMap& map, Place&& place) {
    for (size_t slot = 0; slot < map.size(); ++slot) {
        if (map[slot]) {
            place(slot, *map[slot]);
        }
        if (slot == 0) {
            place(slot, kFirstDeviceBlock);
        }
    }
}

}  // namespace

void AllocateCollectBuffer(DriveRecord& drive, int32_t samples) {
    if (samples > kMaxCollectSamples) {
        throw ErrorRecord(ErrorCode::CollectionTooLarge, kMaxCollectSamples);
    }
    SendCommand(drive, {Command::AllocateCollectBuffer, {static_cast<uint32_t>(samples)}});
    const uint32_t status = FetchLongResult(drive, kCollectMemoryPolls)[0];
    if (status == kCollecting) {
        throw ErrorRecord(ErrorCode::CollectionActive);
    }
    if (status != kDone) {
        throw ErrorRecord(ErrorCode::ControllerAllocationRefused);
    }
}

void FreeCollectBuffer(DriveRecord& drive) {
    SendCommand(drive, {Command::FreeCollectBuffer});
    if (FetchLongResult(drive, kCollectMemoryPolls)[0] != kDone) {
        throw ErrorRecord(ErrorCode::CollectionActive);
    }
}

CollectStatus ReadCollectStatus(DriveRecord& drive) {
    SendCommand(drive, {Command::ReadCollectStatus});
    const ResultWords results = FetchResult(drive);
    return {results[0], results[1], results[2], results[3], results[4]};
}

void SendTriggerCollect(DriveRecord& drive, uint32_t rate, uint32_t task) {
    SendCommand(drive, {Command::TriggerCollect, {rate, task}});
}

void SendHaltCollect(DriveRecord& drive) {
    SendCommand(drive, {Command::HaltCollect});
}

void SendSetupOptionalData(DriveRecord& drive, int32_t slot, uint32_t type, uint32_t location) {
    if (slot != 1 && slot != 2) {
        throw ErrorRecord(ErrorCode::InvalidOptionalDataNumber, static_cast<uint32_t>(slot));
    }
    SendCommand(drive, {Command::SetupOptionalData, {static_cast<uint32_t>(slot), type, location}});
}

uint32_t ReadScopeData(DriveRecord& drive, int32_t requested, std::optional<ScopeItem> item,
                       const ScopeOutputs& outputs) {
    const uint32_t slots = ScopeSlots(drive.chainAxisCount);
    const auto arguments = static_cast<uint32_t>(requested);
    SendCommand(drive, item ? CommandBlock{Command::ReadScopeDataItemAllAxes, {arguments, static_cast<uint32_t>(*item)}}
                            : CommandBlock{Command::ReadScopeDataAllAxes, {arguments}});
    const ScopeReadSize size = TakeScopeReadSize(FetchResult(drive).words, requested, item, outputs.rate);
    const ScopeSlotMap map = DecodeScopeSlotMap(FetchBigResult(drive).words, slots);
    PlaceScopeHeaders(map, FetchBigResult(drive).words, outputs);
    const ProgressReport progress(ProgressKind::ScopeData, static_cast<uint32_t>(size.DataReplies()));
    for (uint64_t reply = 0; reply < size.DataReplies(); ++reply) {
        PlaceScopeData(map, FetchBigResult(drive).words, reply, size, outputs.data);
        AdvanceProgress(1);
    }
    return size.samples;
}

uint32_t ScopeSlots(uint32_t chainAxisCount) {
    return std::min<uint32_t>(chainAxisCount, kReplySlots - 1) + 1;
}

ScopeReadSize TakeScopeReadSize(std::span<const uint32_t, 6> words, int32_t requested, std::optional<ScopeItem> item,
                                uint32_t& rate) {
    const int32_t available = static_cast<int32_t>(words[0]);
    const auto samples = static_cast<uint32_t>(std::max(std::min(available, requested), 0));
    rate = words[1];
    if (!item) {
        return {samples, kAllItemsWordsPerSample};
    }
    if (words[3] == 0) {
        throw ErrorRecord(ErrorCode::CollectionConfiguration, "Item not collected");
    }
    if (words[2] != RowOf(*item).wordsPerSample) {
        throw ErrorRecord(ErrorCode::CollectionConfiguration, "Unexpected sample size");
    }
    return {samples, words[2]};
}

ScopeSlotMap DecodeScopeSlotMap(std::span<const uint32_t, kBigReplyWords> words, uint32_t slots) {
    ScopeSlotMap map;
    for (size_t slot = 0; slot < std::min<size_t>(slots, map.size()); ++slot) {
        if (words[slot] < kReplySlots) {
            map[slot] = words[slot];
        }
    }
    return map;
}

void PlaceScopeHeaders(const ScopeSlotMap& map, std::span<const uint32_t, kBigReplyWords> words,
                       const ScopeOutputs& outputs) {
    const auto slots = SplitIntoSlots(words);
    ForEachBlockOf(map, [&](size_t slot, size_t block) {
        outputs.a[block] = LongAt(slots[slot], 0);
        outputs.b[block] = LongAt(slots[slot], 2);
        outputs.c[block] = LongAt(slots[slot], 4);
    });
}

void PlaceScopeData(const ScopeSlotMap& map, std::span<const uint32_t, kBigReplyWords> words, uint64_t reply,
                    const ScopeReadSize& size, std::span<uint32_t> data) {
    const uint64_t stream = size.StreamWords();
    const uint64_t first = reply * kSlotWords;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(kSlotWords, stream - first));
    const auto slots = SplitIntoSlots(words);
    ForEachBlockOf(map, [&](size_t slot, size_t block) {
        std::copy_n(slots[slot].begin(), count, data.subspan(block * stream + first, count).begin());
    });
}

}  // namespace Vantorel::Stratova
