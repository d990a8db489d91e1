/*
 * Collects and clears the axis lists and parallel outputs of a motion command; the counts go on
 * past what the lists hold, so that the translators can report too many axes.
 */
#include "Kavelcode/precompiler/MotionCommandState.h"

namespace Vantorel::Kavelcode::Precompiler {

void MotionCommandState::RecordLinearAxis(int32_t slot) {
    if (linearAxes.size() < kLinearAxisLimit) {
        linearAxes.push_back(slot);
    }
    ++linearAxisCount;
}

void MotionCommandState::RecordCircularAxis(int32_t slot) {
    // A third axis is counted but not stored, leaving the first two in place.
    if (circularAxisCount < static_cast<int32_t>(circularAxes.size())) {
        circularAxes[circularAxisCount] = slot;
    }
    ++circularAxisCount;
}

void MotionCommandState::ClearParallel() {
    parallelText.reset();
    parallelDoutAxes.clear();
    parallelAoutAxes.clear();
    parallelTriggerAxes.clear();
}

void MotionCommandState::ClearLinearAxes() {
    linearAxisCount = 0;
    linearAxes.clear();
}

void MotionCommandState::ClearCircularAxes() {
    circularAxisCount = 0;
    circularAxes = {};
}

}  // namespace Vantorel::Kavelcode::Precompiler
