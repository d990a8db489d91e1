// A console line as a caller passes it to ExecuteSystemCommand, with no network open, so that a command that reaches
// a controller ends in its error. The result goes into a buffer of exactly the room that the header promises.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Text.h"
#include "Platform/Clock.h"
#include "stratova/console.h"

namespace {

/// Commands that go on the network even while it is closed: they open it, broadcast, or talk to USB devices.
constexpr std::string_view kNetworkCommands[] = {
    "OPENNETWORK",
    "IDENTIFYNETWORK",
    "TOGGLESTART",
    "TOGGLESTOP",
    "CHANGEIP",
    "GETDHCPDRIVENAME",
    "SETDRIVENAME",
    "SETDNAMELOCK",
    "CLEARDNAMELOCK",
    "GETDNAMELOCKSTATUS",
    "SETDHCPACTIVE",
    "USBIDENTIFYNETWORK",
    "USBTOGGLESTART",
    "USBTOGGLESTOP",
    "SETUSBIPADDRESS",
    "GETUSBIPADDRESS",
    "GETUSBDHCPDRIVENAME",
    "SETUSBDRIVENAME",
    "SETUSBDNAMELOCK",
    "CLEARUSBDNAMELOCK",
    "GETUSBDNAMELOCKSTATUS",
    "SETUSBDHCPENABLE",
    "PING",
};

bool GoesOnTheNetwork(std::string_view line) {
    const std::string_view trimmed = Vantorel::TrimLeft(line, " \t");
    const std::string keyword = Vantorel::ToUpper(trimmed.substr(0, trimmed.find_first_of(" \t\n")));
    for (const std::string_view command : kNetworkCommands) {
        if (keyword == command) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Settings and application data live in the run's own folder, and pauses take no time.
    ::setenv("STRATOVA_REGISTRY", "registry.ini", 1);
    ::setenv("STRATOVA_APPDATA", "appdata", 1);
    ::setenv("STRATOVA_DOCUMENTS", "documents", 1);
    Vantorel::Platform::ReplaceSleep([](std::chrono::milliseconds) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    // Files that a line names stay in the run's folder: a line with a path in it is not run.
    if (GoesOnTheNetwork(line) || line.find_first_of("/\\") != std::string::npos) {
        return 0;
    }
    std::vector<char> result(STRATOVA_CONSOLE_RESULT_SIZE);
    uint32_t code = 0;
    ExecuteSystemCommand(line.c_str(), result.data(), &code);
    return 0;
}
