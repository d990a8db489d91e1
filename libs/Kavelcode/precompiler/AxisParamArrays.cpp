/*
 * Holds the axis operands in a sparse map and gives out slots to axes given by name. `NamedSlot`
 * only proposes a slot and `TakeNamedSlot` claims it, so an operand can still be refused in
 * between without using one up. Saving a frame moves map and counter away together, because names
 * are found through both.
 */
#include "Kavelcode/precompiler/AxisParamArrays.h"

#include <fmt/format.h>

namespace Vantorel::Kavelcode::Precompiler {

int32_t AxisParamArrays::SlotOf(int64_t axisNumber) {
    return axisNumber >= 0 && axisNumber < kSlotCount ? static_cast<int32_t>(axisNumber) : kOutOfRangeSlot;
}

std::optional<int32_t> AxisParamArrays::NamedSlot(std::string_view name) const {
    // The counter bounds the search, so entries of numbered axes at or above it are not looked at.
    for (auto it = slots_.lower_bound(kFirstNamedSlot); it != slots_.end() && it->first < nextNamedSlot_; ++it) {
        if (it->second.axisName == name) {
            return it->first;
        }
    }
    return nextNamedSlot_ < kSlotCount ? std::optional(nextNamedSlot_) : std::nullopt;
}

void AxisParamArrays::TakeNamedSlot(int32_t slot) {
    if (slot == nextNamedSlot_) {
        ++nextNamedSlot_;
    }
}

bool AxisParamArrays::HasValue(int32_t slot) const {
    const auto found = slots_.find(slot);
    return found != slots_.end() && !found->second.value.empty();
}

std::string AxisParamArrays::ItemName(int32_t slot, const AxisSlot& axis) {
    return axis.axisName.empty() ? fmt::format("{}", slot) : axis.axisName;
}

const std::string* AxisParamArrays::FindFeedrate(int32_t slot) const {
    const auto found = feedrates_.find(slot);
    return found == feedrates_.end() || found->second.empty() ? nullptr : &found->second;
}

void AxisParamArrays::ClearAxes() {
    slots_.clear();
    nextNamedSlot_ = kFirstNamedSlot;
}

void AxisParamArrays::ClearValues() {
    // Named entries stay because the counter is not reset: the same name finds its slot again.
    std::erase_if(slots_, [](const auto& entry) { return entry.second.axisName.empty(); });
    for (auto& [slot, axis] : slots_) {
        axis.value.clear();
    }
}

void AxisParamArrays::ClearFeedrates() {
    feedrates_.clear();
    defaultFeedrate.clear();
}

void AxisParamArrays::PushAxisParamFrame() {
    frames_.push_back({std::move(slots_), nextNamedSlot_});
    // A map that was moved from has unspecified contents, so it is emptied explicitly.
    slots_.clear();
    nextNamedSlot_ = kFirstNamedSlot;
}

void AxisParamArrays::PopAxisParamFrame() {
    if (frames_.empty()) {
        return;
    }
    slots_ = std::move(frames_.back().slots);
    nextNamedSlot_ = frames_.back().nextNamedSlot;
    frames_.pop_back();
}

}  // namespace Vantorel::Kavelcode::Precompiler
