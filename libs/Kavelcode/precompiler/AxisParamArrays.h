#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantorel::Kavelcode::Precompiler {

/// What a command has collected for one axis.
struct AxisSlot {
    std::string value;     ///< the operand; empty while the axis has none
    std::string axisName;  ///< for an axis given by name; empty for one given by number
};

/// The operands of the command being parsed, one slot an axis. An axis given by number n uses slot n (1022 when n
/// is outside 0 to 1023); an axis given by name takes the next free slot from 512 up, which numbered axes from 512 up
/// share. Only the slots in use are held, in slot order, so commands write their axes in that order.
///
/// A status function inside a command collects its own axis: `PushAxisParamFrame` saves the command's values and names
/// and `PopAxisParamFrame` gives them back. Feedrates belong to the command alone and stay where they are.
class AxisParamArrays {
public:
    static constexpr int32_t kFirstNamedSlot = 512;
    static constexpr int32_t kSlotCount = 1024;
    static constexpr int32_t kOutOfRangeSlot = 1022;

    static int32_t SlotOf(int64_t axisNumber);

    /// The slot that holds the name, else the next free named slot; nothing when every slot is taken.
    std::optional<int32_t> NamedSlot(std::string_view name) const;
    /// Marks a slot that `NamedSlot` gave as taken.
    void TakeNamedSlot(int32_t slot);

    AxisSlot& Slot(int32_t slot) { return slots_[slot]; }
    bool HasValue(int32_t slot) const;
    /// The slots in slot order, those without a value among them.
    const std::map<int32_t, AxisSlot>& Slots() const { return slots_; }
    /// The text that names a slot's axis in a command: its name, or its number.
    static std::string ItemName(int32_t slot, const AxisSlot& axis);

    std::string& Feedrate(int32_t slot) { return feedrates_[slot]; }
    const std::string* FindFeedrate(int32_t slot) const;
    std::string defaultFeedrate;

    /// Empties values and names and frees the named slots.
    void ClearAxes();
    /// Empties the values alone.
    void ClearValues();
    void ClearFeedrates();

    void PushAxisParamFrame();
    /// Does nothing when no frame was pushed.
    void PopAxisParamFrame();

private:
    struct AxisParamFrame {
        std::map<int32_t, AxisSlot> slots;
        int32_t nextNamedSlot;
    };

    std::map<int32_t, AxisSlot> slots_;
    std::map<int32_t, std::string> feedrates_;
    int32_t nextNamedSlot_ = kFirstNamedSlot;
    std::vector<AxisParamFrame> frames_;
};

}  // namespace Vantorel::Kavelcode::Precompiler
