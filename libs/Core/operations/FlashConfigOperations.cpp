#include "Core/operations/FlashConfigOperations.h"

#include "Core/operations/AxisRouting.h"
#include "Core/operations/Guards.h"
#include "Core/requests/FlashConfig.h"

namespace Vantorel::Stratova {

using namespace std::chrono_literals;

void RetrieveFlashConfigMemory(uint32_t controller) {
    OnController(controller, RetrieveFlashConfig);
}

void ReadFlashConfigMemory(uint32_t controller, std::span<std::byte> bytes) {
    OnController(controller, [&](DriveRecord& drive) { ReadFlashConfigBytes(drive, bytes); });
}

void CommitFlashConfigMemory(uint32_t controller) {
    OnController(controller, CommitFlashConfig);
}

void WriteFlashConfigMemory(uint32_t controller, std::span<const std::byte> bytes) {
    OnController(controller, [&](DriveRecord& drive) {
        const OverrideEthernetTimeouts patience(10000ms, 6);
        WriteFlashConfigBytes(drive, bytes);
    });
}

int32_t FlashConfigApply(uint32_t controller) {
    return OnController(controller, ApplyFlashConfig);
}

void FlashConfigApplyOnAxis(uint32_t controller, uint32_t axis, int32_t& result) {
    GuardedOperation(controller, axis, [&] { result = FlashConfigApply(controller); });
    if (result < 0) {
        throw ErrorRecord(ErrorCode::FlashConfigInvalid);
    }
}

}  // namespace Vantorel::Stratova
