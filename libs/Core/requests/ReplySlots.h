#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Common/LittleEndian.h"

// A big reply of an all-axes request carries six words for each device of the controller's inter-drive chain.

namespace Vantorel::Stratova {

inline constexpr size_t kSlotWords = 6;
inline constexpr size_t kReplySlots = 10;
inline constexpr size_t kBigReplyWords = kSlotWords * kReplySlots;

using SlotWords = std::array<uint32_t, kSlotWords>;

/// Slot i is words 6i to 6i+5.
constexpr std::array<SlotWords, kReplySlots> SplitIntoSlots(std::span<const uint32_t, kBigReplyWords> words) {
    std::array<SlotWords, kReplySlots> slots{};
    for (size_t word = 0; word < words.size(); ++word) {
        slots[word / kSlotWords][word % kSlotWords] = words[word];
    }
    return slots;
}

/// The 64-bit value in two words, low word first.
constexpr uint64_t LongAt(std::span<const uint32_t> words, size_t first) {
    return JoinWords(words[first + 1], words[first]);
}

constexpr double DoubleAt(std::span<const uint32_t> words, size_t first) {
    return std::bit_cast<double>(LongAt(words, first));
}

}  // namespace Vantorel::Stratova
