#include "Core/operations/FlashConfigOperations.h"

#include "Core/operations/AxisRouting.h"
#include "Core/operations/ControllerOperation.h"
#include "Core/requests/FlashConfig.h"

namespace Vantorel::Stratova {

using namespace std::chrono_literals;

void RetrieveFlashConfigMemory(uint32_t controller) {
    ControllerOperation(controller, RetrieveFlashConfig);
}

void ReadFlashConfigMemory(uint32_t controller, std::span<std::byte> bytes) {
    ControllerOperation(controller, [&](DriveRecord& drive) { ReadFlashConfigBytes(drive, bytes); });
}

void CommitFlashConfigMemory(uint32_t controller) {
    ControllerOperation(controller, CommitFlashConfig);
}

void WriteFlashConfigMemory(uint32_t controller, std::span<const std::byte> bytes) {
    ControllerOperation(controller, [&](DriveRecord& drive) {
        const OverrideEthernetTimeouts patience(10000ms, 6);
        WriteFlashConfigBytes(drive, bytes);
    });
}

int32_t FlashConfigApply(uint32_t controller) {
    return ControllerOperation(controller, ApplyFlashConfig);
}

void FlashConfigApplyOnAxis(uint32_t controller, uint32_t axis, int32_t& result) {
    GuardedOperation(controller, axis, [&] { result = FlashConfigApply(controller); });
    if (result < 0) {
        throw ErrorRecord(ErrorCode::FlashConfigInvalid);
    }
}

}  // namespace Vantorel::Stratova
