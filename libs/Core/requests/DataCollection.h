#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "Core/link/DriveTable.h"
#include "Core/requests/ReplySlots.h"
#include "stratova/data_collection.h"

// The controller's data collection: the memory it records into, and the scope reads that bring the samples back.

namespace Vantorel::Stratova {

/// The signals that a scope read of one item brings, by the code that the controller knows them by.
enum class ScopeItem : uint32_t {
    PositionCommand,
    PositionFeedback,
    ExternalFeedback,
    FaultStatus,
    DriveStatus,
    AnalogInputs,
    AnalogOutputs,
    DigitalInputs,
    DigitalOutputs,
    CurrentCommand,
    CurrentFeedback,
    ProgramLine,
    OptionalData1,
    OptionalData2,
};

struct ScopeItemRow {
    ScopeItem item;
    uint32_t wordsPerSample;
};

inline constexpr auto ScopeItemTable = std::to_array<ScopeItemRow>({
    {ScopeItem::PositionCommand, 2},
    {ScopeItem::PositionFeedback, 2},
    {ScopeItem::ExternalFeedback, 2},
    {ScopeItem::FaultStatus, 1},
    {ScopeItem::DriveStatus, 1},
    {ScopeItem::AnalogInputs, 2},
    {ScopeItem::AnalogOutputs, 2},
    {ScopeItem::DigitalInputs, 1},
    {ScopeItem::DigitalOutputs, 1},
    {ScopeItem::CurrentCommand, 1},
    {ScopeItem::CurrentFeedback, 1},
    {ScopeItem::ProgramLine, 1},
    {ScopeItem::OptionalData1, 2},
    {ScopeItem::OptionalData2, 2},
});

constexpr const ScopeItemRow& RowOf(ScopeItem item) {
    return ScopeItemTable[static_cast<size_t>(item)];
}

static_assert([] {
    for (size_t code = 0; code < ScopeItemTable.size(); ++code) {
        if (static_cast<size_t>(ScopeItemTable[code].item) != code) {
            return false;
        }
    }
    return true;
}());

/// The most samples that a collection can hold.
inline constexpr int32_t kMaxCollectSamples = 32000;

/// What `task` is when a collection is triggered by no task.
inline constexpr uint32_t kNoTask = 0xFFFFFFFF;

/// 95 for more than the most samples, before anything is sent; 97 while a collection runs, 98 when the controller has
/// no room.
void AllocateCollectBuffer(DriveRecord& drive, int32_t samples);
/// 97 while a collection runs.
void FreeCollectBuffer(DriveRecord& drive);
CollectStatus ReadCollectStatus(DriveRecord& drive);

/// `rate` counts servo cycles for an axis or a controller of one axis, milliseconds for a controller of several.
void SendTriggerCollect(DriveRecord& drive, uint32_t rate, uint32_t task);
void SendHaltCollect(DriveRecord& drive);

/// `slot` is 1 or 2, else 96 before anything is sent. Type and location mean what the controller makes of them.
void SendSetupOptionalData(DriveRecord& drive, int32_t slot, uint32_t type, uint32_t location);

/// A read of all items brings this many words of each sample.
inline constexpr uint32_t kAllItemsWordsPerSample = 22;

/// A scope read fills one block for each axis 0 to 9, and a last one with the stream of the chain's first device.
inline constexpr size_t kScopeBlocks = kReplySlots + 1;
inline constexpr size_t kFirstDeviceBlock = kReplySlots;

/// Header values of every block: a scope read brings three for each.
using ScopeHeaderArray = std::span<uint64_t, kScopeBlocks>;

/// What a scope read fills. The caller sized `data` for the samples asked for; a read uses its front part.
struct ScopeOutputs {
    std::span<uint32_t> data;
    ScopeHeaderArray a;
    ScopeHeaderArray b;
    ScopeHeaderArray c;
    uint32_t& rate;
};

/// How much a scope read brings, as its first reply says.
struct ScopeReadSize {
    uint32_t samples;
    uint32_t wordsPerSample;

    uint64_t StreamWords() const { return uint64_t{samples} * wordsPerSample; }
    /// Each data reply carries six words of every slot's stream.
    uint64_t DataReplies() const { return (StreamWords() + kSlotWords - 1) / kSlotWords; }
};

/// Reads up to `requested` samples of one item, or of all items without one, into the outputs, sized by the caller
/// for `requested` samples of the item's width. Gives the samples read: the blocks lie that many samples apart.
uint32_t ReadScopeData(DriveRecord& drive, int32_t requested, std::optional<ScopeItem> item,
                       const ScopeOutputs& outputs);

/// The devices of a chain that a scope read has slots for, at most ten. `chainAxisCount` is the devices minus one.
uint32_t ScopeSlots(uint32_t chainAxisCount);

/// Reads the first reply: the samples available, cut to those asked for (a negative count of either is none), and the
/// rate, which goes to its output at once. `item` is absent for a read of all items. An item read fails with 153 when
/// the controller did not collect the item, or when its samples are not as wide as the item's.
ScopeReadSize TakeScopeReadSize(std::span<const uint32_t, 6> words, int32_t requested, std::optional<ScopeItem> item,
                                uint32_t& rate);

/// Which axis each slot of a read carries, for the first `slots` slots; the others carry none.
using ScopeSlotMap = std::array<std::optional<uint32_t>, kReplySlots>;

ScopeSlotMap DecodeScopeSlotMap(std::span<const uint32_t, kBigReplyWords> words, uint32_t slots);

/// Puts the header values of the second big reply where the slot map says.
void PlaceScopeHeaders(const ScopeSlotMap& map, std::span<const uint32_t, kBigReplyWords> words,
                       const ScopeOutputs& outputs);

/// Puts data reply `reply` (0 first) where the slot map says: each block holds `size.StreamWords()` words.
void PlaceScopeData(const ScopeSlotMap& map, std::span<const uint32_t, kBigReplyWords> words, uint64_t reply,
                    const ScopeReadSize& size, std::span<uint32_t> data);

}  // namespace Vantorel::Stratova
