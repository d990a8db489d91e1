#include <cstddef>

#include "Core/api/ExportFrame.h"
#include "Core/operations/AxisRouting.h"
#include "Core/operations/InterDriveOperations.h"
#include "stratova/inter_drive.h"

using namespace Vantorel::Stratova;

namespace {

// Callers lay these records over their own memory.
static_assert(sizeof(InterDriveChainInfo) == 60 && offsetof(InterDriveChainInfo, state) == 8);
static_assert(offsetof(InterDriveChainInfo, configuration) == 12 && offsetof(InterDriveChainInfo, peerToPeer) == 56);
static_assert(sizeof(TaskUsageStatInfo) == 160 && offsetof(TaskUsageStatInfo, samples) == 128);
static_assert(offsetof(TaskUsageStatInfo, total) == 132 && offsetof(TaskUsageStatInfo, totalSeconds) == 136);
static_assert(offsetof(TaskUsageStatInfo, samplesRemaining) == 144);
static_assert(offsetof(TaskUsageStatInfo, remainingSeconds) == 152);

/// The two fields of a chain reset that the caller sees; both 0 when the reset fails.
template <class Operation>
ErrorCode ExportAxisMask(char* errorText, uint32_t* axisMask, uint32_t* axisMismatch, Operation&& operation) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(axisMask, axisMismatch);
        *axisMask = 0;
        *axisMismatch = 0;
        const InterDriveChainInfo info = operation();
        *axisMask = info.axisMask;
        *axisMismatch = info.axisMismatch;
    });
}

}  // namespace

ErrorCode dllInterDriveReset(uint32_t controller, uint32_t* axisMask, uint32_t* axisMismatch, char* errorText) {
    return ExportAxisMask(errorText, axisMask, axisMismatch, [&] { return InterDriveReset(controller); });
}

ErrorCode dllReEnumerateAxisMap(uint32_t controller, uint32_t* axisMask, uint32_t* axisMismatch, char* errorText) {
    return ExportAxisMask(errorText, axisMask, axisMismatch, [&] { return ReEnumerateAxisMap(controller); });
}

ErrorCode dllInterDriveGetStatus(uint32_t controller, InterDriveChainInfo* status, char* errorText) {
    return ExportResult(errorText, status, [&] { return InterDriveGetStatus(controller); });
}

ErrorCode dllBlinkAxis(uint32_t controller, uint32_t axis, uint32_t on, char* errorText) {
    return ExportFrame(errorText, [&] { GuardedOperation(controller, axis, [&] { BlinkAxis(controller, on); }); });
}

ErrorCode dllTriggerTaskUsageStats(int32_t controller, int32_t mode, int32_t samples, char* errorText) {
    return ExportFrame(errorText, [&] {
        TriggerTaskUsageStats(static_cast<uint32_t>(controller), static_cast<uint32_t>(mode),
                              static_cast<uint32_t>(samples));
    });
}

ErrorCode dllGetTaskUsageStats(int32_t controller, TaskUsageStatInfo* info, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(info);
        GetTaskUsageStats(static_cast<uint32_t>(controller), *info);
    });
}
