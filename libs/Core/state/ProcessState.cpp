#include "Core/state/ProcessState.h"

#include <fmt/printf.h>

#include <new>

namespace Vantorel::Stratova {
namespace {

constexpr std::string_view kMappingFailed = "ERROR creating file mapping: (%0x) returned from CreateFileMapping\n";
constexpr std::string_view kViewFailed = "ERROR creating file mapping view: (%0x) returned from MapViewOfFile\n";
constexpr std::string_view kMutexFailed = "ERROR creating semaphore: (%0x) returned from CreateSemaphore\n";

Platform::SharedMemory OpenSharedSpace() {
    return {"StratovaSharedSpace", sizeof(SharedSpace)};
}

}  // namespace

ProcessState::ProcessState()
    : memory_(StartUpStep(kMappingFailed, OpenSharedSpace)),
      view_(StartUpStep(kViewFailed, [this] { return memory_.Map(); })),
      mutex_(StartUpStep(kMutexFailed, [] { return Platform::NamedMutex("StratovaSharedSemaphore"); })),
      links_(ReadLinkSwitches()) {
    // Not under the mutex: another process may hold that for minutes, and loading the library must not wait for it.
    StartUpStep(kMappingFailed, [this] {
        memory_.Join([this](bool alone) {
            if (alone) {
                new (view_.get()) SharedSpace;
            }
            ++Space().attachCount;
        });
    });
    current_ = this;
}

ProcessState::~ProcessState() {
    current_ = nullptr;
    std::atomic<uint32_t>& attached = Space().attachCount;
    for (uint32_t count = attached; count != 0 && !attached.compare_exchange_weak(count, count - 1);) {
    }
}

ErrorRecord StartUpError(std::string_view format, const std::system_error& cause) {
    return ErrorRecord(ErrorCode::InvalidInternalState, fmt::sprintf(format, cause.code().value()));
}

}  // namespace Vantorel::Stratova
