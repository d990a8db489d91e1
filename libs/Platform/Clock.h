#pragma once

#include <chrono>
#include <ctime>
#include <functional>

namespace Vantorel::Platform {

/// Every pause that the libraries make goes through here.
void Sleep(std::chrono::milliseconds duration);

using SleepFunction = std::function<void(std::chrono::milliseconds)>;

/// Lets a test stand in for Sleep, and returns the function that did before. An empty one brings the real Sleep back.
/// No other thread may be sleeping meanwhile.
SleepFunction ReplaceSleep(SleepFunction replacement);

std::tm LocalTime(std::time_t time);

}  // namespace Vantorel::Platform
