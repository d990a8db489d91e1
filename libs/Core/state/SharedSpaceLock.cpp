#include "Core/state/SharedSpaceLock.h"

#include <fmt/printf.h>

#include "Core/state/ProcessState.h"

namespace Vantorel::Stratova {
namespace {

void PutIntoEffect(uint32_t milliseconds, uint32_t retries) {
    EthernetTimeouts& inEffect = GetSharedSpace().inEffect;
    inEffect.milliseconds = milliseconds;
    inEffect.retries = retries;
}

void RestoreEthernetTimeouts() {
    const EthernetTimeouts& setting = GetSharedSpace().setting;
    PutIntoEffect(setting.milliseconds, setting.retries);
}

}  // namespace

SharedSpaceLock::SharedSpaceLock() {
    try {
        ProcessState::Current().SharedSpaceMutex().Lock();
    } catch (const std::system_error& cause) {
        throw ErrorRecord(ErrorCode::SemaphoreFailure, fmt::sprintf("lock | %0x", cause.code().value()));
    }
}

SharedSpaceLock::~SharedSpaceLock() {
    RestoreEthernetTimeouts();
    ProcessState::Current().SharedSpaceMutex().Unlock();
}

OverrideEthernetTimeouts::OverrideEthernetTimeouts(std::chrono::milliseconds timeout, uint32_t retries) {
    PutIntoEffect(static_cast<uint32_t>(timeout.count()), retries);
}

OverrideEthernetTimeouts::~OverrideEthernetTimeouts() {
    RestoreEthernetTimeouts();
}

}  // namespace Vantorel::Stratova
