#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "Core/state/ProcessState.h"

namespace Vantorel::Stratova {

/// The library's application object: made when the library is loaded, destroyed when it is unloaded.
class CPavrinDllApp {
public:
    static CPavrinDllApp& Instance();

    /// At unload: forgets the symbols of the programs opened on every controller's tasks.
    ~CPavrinDllApp();

    /// A library cannot refuse to be loaded, so after a failed start-up every call repeats the failure instead.
    void CheckStarted() const;

    /// Lets the exports of a process run one at a time.
    std::recursive_mutex& ExportMutex() { return exportMutex_; }

private:
    CPavrinDllApp();

    void InitInstance();

    std::recursive_mutex exportMutex_;
    std::optional<ProcessState> state_;
    std::optional<std::string> startUpFailure_;
};

}  // namespace Vantorel::Stratova
