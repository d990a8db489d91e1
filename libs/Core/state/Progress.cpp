#include "Core/state/Progress.h"

#include <algorithm>
#include <atomic>

namespace Vantorel::Stratova {
namespace {

struct ProgressState {
    std::atomic<ProgressKind> kind = ProgressKind::None;
    std::atomic<uint32_t> total = 1;
    std::atomic<uint32_t> done = 0;
};

constinit ProgressState state;

}  // namespace

ProgressReport::ProgressReport(ProgressKind kind, uint32_t totalSteps) {
    state.done = 0;
    state.total = std::max(totalSteps, 1U);
    state.kind = kind;
}

ProgressReport::~ProgressReport() {
    state.kind = ProgressKind::None;
}

void AdvanceProgress(uint32_t steps) {
    state.done += steps;
}

uint32_t ProgressSteps() {
    return state.done;
}

Progress GetProgress() {
    const ProgressKind kind = state.kind;
    if (kind == ProgressKind::None) {
        return {kind, 0.0};
    }
    const double done = state.done;
    const double total = state.total;
    return {kind, done < total ? done / total * 100.0 : 100.0};
}

void AdvanceWaitingProgress() {
    const ProgressKind kind = GetProgress().kind;
    if (kind == ProgressKind::FirmwareBurn || kind == ProgressKind::FlashConfigRetrieve ||
        kind == ProgressKind::FlashConfigCommit) {
        AdvanceProgress(1);
    }
}

}  // namespace Vantorel::Stratova
