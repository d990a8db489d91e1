#include "Core/requests/DataCollection.h"

#include <algorithm>

#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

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
