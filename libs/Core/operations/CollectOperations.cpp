#include "Core/operations/CollectOperations.h"

#include "Core/operations/ControllerOperation.h"

namespace Vantorel::Stratova {

void AllocateCollectMemory(uint32_t controller, int32_t points) {
    ControllerOperation(controller, [&](DriveRecord& drive) { AllocateCollectBuffer(drive, points); });
}

void FreeCollectMemory(uint32_t controller) {
    ControllerOperation(controller, FreeCollectBuffer);
}

CollectStatus GetCollectStatus(uint32_t controller) {
    return ControllerOperation(controller, ReadCollectStatus);
}

void TriggerScopeCollect(uint32_t controller, uint32_t rate, uint32_t task) {
    ControllerOperation(controller, [&](DriveRecord& drive) { SendTriggerCollect(drive, rate, task); });
}

void HaltDataCollect(uint32_t controller) {
    ControllerOperation(controller, SendHaltCollect);
}

void SetupOptionalData(uint32_t controller, int32_t slot, uint32_t type, uint32_t location) {
    ControllerOperation(controller, [&](DriveRecord& drive) { SendSetupOptionalData(drive, slot, type, location); });
}

uint32_t DumpScopeData(uint32_t controller, int32_t points, const ScopeOutputs& outputs) {
    return ControllerOperation(controller,
                               [&](DriveRecord& drive) { return ReadScopeData(drive, points, std::nullopt, outputs); });
}

uint32_t DumpScopeDataItem(uint32_t controller, int32_t points, ScopeItem item, const ScopeOutputs& outputs) {
    return ControllerOperation(controller,
                               [&](DriveRecord& drive) { return ReadScopeData(drive, points, item, outputs); });
}

}  // namespace Vantorel::Stratova
