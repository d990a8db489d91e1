/*
 * Pauses the calling thread, through a replacement function if one is set, and converts times to
 * local calendar time.
 */
#include "Platform/Clock.h"

#include <thread>
#include <utility>

namespace Vantorel::Platform {
namespace {

SleepFunction& SleepReplacement() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static SleepFunction replacement;
    return replacement;
}

}  // namespace

void Sleep(std::chrono::milliseconds duration) {
    if (const SleepFunction& replacement = SleepReplacement()) {
        replacement(duration);
    } else {
        std::this_thread::sleep_for(duration);
    }
}

SleepFunction ReplaceSleep(SleepFunction replacement) {
    return std::exchange(SleepReplacement(), std::move(replacement));
}

std::tm LocalTime(std::time_t time) {
    // localtime_r need not read the time zone setting itself, hence the tzset before it.
    std::tm local{};
    ::tzset();
    ::localtime_r(&time, &local);
    return local;
}

}  // namespace Vantorel::Platform
