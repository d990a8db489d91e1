#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Vantorel::Kavelcode::Precompiler {

/// The operands of a motion command that belong to no single axis: what PT, PVT, PV, LINEAR, CW, CCW and CIRCLIN
/// collect besides the axes, until their translator writes and clears them.
struct MotionCommandState {
    static constexpr size_t kLinearAxisLimit = 10;

    bool initGiven = false;
    std::string timeText;
    std::string rangeText;
    std::string endFeedrate;
    std::string radius;
    std::string centerI;
    std::string centerJ;

    /// The slots of the axes given by number to PT, PVT, PV and LINEAR: all are counted, the first ten kept.
    int32_t linearAxisCount = 0;
    std::vector<int32_t> linearAxes;
    /// The two axes of a circle, in the order given; a position that no axis filled holds slot 0.
    int32_t circularAxisCount = 0;
    std::array<int32_t, 2> circularAxes{};

    /// The parallel outputs that go with the move, as "|DOUT 1:1|TRIGGER 0:5".
    std::optional<std::string> parallelText;
    std::set<int64_t> parallelDoutAxes;
    std::set<int64_t> parallelAoutAxes;
    std::set<int64_t> parallelTriggerAxes;

    /// The two parts of a CIRCLIN, as their translators built them.
    std::string circlinCircularText;
    std::string circlinLinearText;

    void RecordLinearAxis(int32_t slot);
    void RecordCircularAxis(int32_t slot);
    void ClearParallel();
    void ClearLinearAxes();
    void ClearCircularAxes();
};

}  // namespace Vantorel::Kavelcode::Precompiler
