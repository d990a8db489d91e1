#pragma once

#include <string_view>
#include <system_error>

#include "Core/state/ErrorRecord.h"
#include "Core/state/Settings.h"
#include "Core/state/SharedSpace.h"
#include "Platform/NamedMutex.h"
#include "Platform/SharedMemory.h"

namespace Vantorel::Stratova {

/// This process's part in the SharedSpace, and the settings that are read only once. The application object owns the
/// one instance from load to unload; the layers below it reach that through Current.
class ProcessState {
public:
    /// Counts the process in. The first process to come finds the SharedSpace at its defaults.
    ProcessState();
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;
    ~ProcessState();

    /// Only after a successful start-up, which every way into the library checks first.
    static ProcessState& Current() { return *current_; }

    SharedSpace& Space() const { return *static_cast<SharedSpace*>(view_.get()); }
    Platform::NamedMutex& SharedSpaceMutex() { return mutex_; }
    const LinkSwitches& Links() const { return links_; }

private:
    static inline ProcessState* current_ = nullptr;

    Platform::SharedMemory memory_;
    Platform::SharedMemory::View view_;
    Platform::NamedMutex mutex_;
    LinkSwitches links_;
};

inline SharedSpace& GetSharedSpace() {
    return ProcessState::Current().Space();
}

/// The failure of a start-up step. `format` has one "%0x", for the number of the system's error.
ErrorRecord StartUpError(std::string_view format, const std::system_error& cause);

/// Runs a step of the start-up, and gives its failure the text that the user is shown.
template <class Step>
auto StartUpStep(std::string_view failureFormat, Step step) {
    try {
        return step();
    } catch (const std::system_error& cause) {
        throw StartUpError(failureFormat, cause);
    }
}

}  // namespace Vantorel::Stratova
