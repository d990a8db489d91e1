#pragma once

#include <algorithm>
#include <cstdlib>
#include <new>
#include <ranges>
#include <type_traits>

#include "Core/api/ExportFrame.h"

// Arrays that exports hand to their callers, who give them back to the matching release export.

namespace Vantorel::Stratova {

/// An array of zeros; never null, even for a count of 0.
template <class Record>
Record* AllocateForCaller(size_t count) {
    static_assert(std::is_trivially_copyable_v<Record>);
    void* memory = std::calloc(std::max<size_t>(count, 1), sizeof(Record));
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return static_cast<Record*>(memory);
}

template <std::ranges::sized_range Records>
auto* CopyForCaller(const Records& records) {
    auto* array = AllocateForCaller<std::ranges::range_value_t<Records>>(std::ranges::size(records));
    std::ranges::copy(records, array);
    return array;
}

/// The whole of a release export. Null arrays are ignored.
template <class... Records>
ErrorCode ReleaseFromCaller(Records*... arrays) noexcept {
    return ExportFrame(nullptr, [&] { (std::free(arrays), ...); });
}

/// The same for the release exports that take the address of the caller's pointer, which may itself be null.
template <class... Records>
ErrorCode ReleaseFromCallerAt(Records**... addresses) noexcept {
    return ReleaseFromCaller((addresses != nullptr ? *addresses : nullptr)...);
}

}  // namespace Vantorel::Stratova
