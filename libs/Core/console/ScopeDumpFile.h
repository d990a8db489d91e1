#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "Core/requests/DataCollection.h"

// The scope dump file: one row for each sample, and a column for each (item, axis) pair that the selection holds,
// with velocities, accelerations and errors worked out from the positions. Lines end in CR LF.

namespace Vantorel::Stratova {

inline constexpr size_t kScopeItemCount = 24;

/// For each scope item the axes to show, bit n for axis n: what the dump setup chooses for the dumps that follow.
using ScopeDumpSelection = std::array<uint16_t, kScopeItemCount>;

/// What one dump request brought back: the blocks of each device, `samples` apart, and three header values each.
struct ScopeRequestData {
    std::vector<uint32_t> words;
    uint32_t samples = 0;
    std::array<uint64_t, kScopeBlocks> first{}, second{}, third{};
};

/// The requests that the selection needs, by their item code.
using ScopeRequests = std::array<std::optional<ScopeRequestData>, ScopeItemTable.size()>;

/// The requests whose data the selected items are made of, in the order in which they are made.
std::vector<ScopeItem> NeededScopeRequests(const ScopeDumpSelection& selection);

/// The scope item of a setup word, as the setup spells it.
std::optional<size_t> ScopeItemOfWord(std::string_view word);

/// Writes the file, line by line. `rate` is that of the last request, 0 without one.
void WriteScopeDumpFile(const ScopeDumpSelection& selection, const ScopeRequests& requests, int32_t points,
                        int32_t rate, const std::function<void(std::string_view line)>& write);

}  // namespace Vantorel::Stratova
