#include "Core/operations/SharedSettings.h"

#include <fmt/core.h>

#include "Core/state/ProcessState.h"
#include "Core/state/SharedSpaceLock.h"

namespace Vantorel::Stratova {
namespace {

constexpr uint32_t kLoaderStarts = 1;

bool isLoaderProcess = false;

void CheckEthernetSetting(std::string_view name, uint32_t value, uint32_t lowest, uint32_t highest) {
    if (value < lowest || value > highest) {
        throw ErrorRecord(ErrorCode::EthernetSettingOutOfRange,
                          fmt::format("{} | {}", static_cast<int32_t>(value), name));
    }
}

}  // namespace

uint32_t GetNumOfProcs() {
    const SharedSpaceLock lock;
    return GetSharedSpace().attachCount;
}

uint32_t GetEthernetTimeout() {
    const SharedSpaceLock lock;
    return GetSharedSpace().inEffect.milliseconds;
}

void SetEthernetTimeout(uint32_t milliseconds) {
    CheckEthernetSetting("Timeout", milliseconds, 50, 5000);
    const SharedSpaceLock lock;  // its release puts the setting into effect
    GetSharedSpace().setting.milliseconds = milliseconds;
}

uint32_t GetEthernetMaxRetrys() {
    const SharedSpaceLock lock;
    return GetSharedSpace().inEffect.retries;
}

void SetEthernetMaxRetrys(uint32_t count) {
    CheckEthernetSetting("MaxRetrys", count, 3, 100);
    const SharedSpaceLock lock;  // its release puts the setting into effect
    GetSharedSpace().setting.retries = count;
}

void SetLoaderRunning(uint32_t state, uint32_t owner) {
    const SharedSpaceLock lock;
    isLoaderProcess = state == kLoaderStarts;
    GetSharedSpace().loaderRunning = isLoaderProcess;
    GetSharedSpace().loaderOwner = isLoaderProcess ? owner : 0;
}

bool IsLoaderRunning() {
    const SharedSpaceLock lock;
    return GetSharedSpace().loaderRunning == 1;
}

bool IsLoaderProcess() {
    const SharedSpaceLock lock;
    return isLoaderProcess;
}

}  // namespace Vantorel::Stratova
