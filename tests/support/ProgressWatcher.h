#pragma once

#include <atomic>
#include <cstdint>
#include <set>
#include <thread>

#include "stratova/utilities.h"

namespace Vantorel::Testing {

/// While it lives, another thread polls dllGetStatusBar and notes every kind of progress it sees.
class ProgressWatcher {
public:
    ProgressWatcher() : thread_([this] { Watch(); }) {}
    ProgressWatcher(const ProgressWatcher&) = delete;
    ProgressWatcher& operator=(const ProgressWatcher&) = delete;
    ~ProgressWatcher() { Stop(); }

    /// The kinds seen until now, after which it stops watching.
    std::set<uint32_t> Stop() {
        running_ = false;
        if (thread_.joinable()) {
            thread_.join();
        }
        return kinds_;
    }

private:
    void Watch() {
        while (running_) {
            uint32_t kind = 0;
            double percent = 0;
            dllGetStatusBar(&kind, &percent, nullptr);
            kinds_.insert(kind);
        }
    }

    std::atomic<bool> running_ = true;
    std::set<uint32_t> kinds_;
    std::thread thread_;
};

}  // namespace Vantorel::Testing
