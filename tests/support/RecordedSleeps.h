#pragma once

#include <mutex>
#include <vector>

#include "Platform/Clock.h"

namespace Vantorel::Testing {

/// While it lives, the libraries' pauses take no time and are noted here instead.
class RecordedSleeps {
public:
    RecordedSleeps() : previous_(Platform::ReplaceSleep([this](auto duration) { Record(duration); })) {}
    ~RecordedSleeps() { Platform::ReplaceSleep(previous_); }

    std::vector<int64_t> Milliseconds() const {
        const std::scoped_lock lock(mutex_);
        return milliseconds_;
    }

private:
    void Record(std::chrono::milliseconds duration) {
        const std::scoped_lock lock(mutex_);
        milliseconds_.push_back(duration.count());
    }

    mutable std::mutex mutex_;
    std::vector<int64_t> milliseconds_;
    Platform::SleepFunction previous_;
};

}  // namespace Vantorel::Testing
