#include "Common/GenerationTime.h"

#include <fmt/format.h>

#include <ctime>
#include <string_view>

#include "Platform/Clock.h"

namespace Vantorel {

std::string GenerationTime() {
    static constexpr std::string_view kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm now = Platform::LocalTime(std::time(nullptr));
    const int hour = now.tm_hour % 12 == 0 ? 12 : now.tm_hour % 12;
    return fmt::format("{}, {} {:02} {:04}, {:02}:{:02}:{:02} {}", kDays[now.tm_wday], kMonths[now.tm_mon], now.tm_mday,
                       now.tm_year + 1900, hour, now.tm_min, now.tm_sec, now.tm_hour < 12 ? "AM" : "PM");
}

}  // namespace Vantorel
