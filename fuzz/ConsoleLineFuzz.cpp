// A console line as a caller passes it to ExecuteSystemCommand, with no network open, so that a command that reaches
// a controller ends in its error. The result goes into a buffer of exactly the room that the header promises.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Text.h"
#include "FuzzFolder.h"
#include "Platform/Clock.h"
#include "stratova/console.h"

namespace {

/// Commands that go on the network even while it is closed: they open it, broadcast, or ping. Those for USB stay in,
/// since no folder of devices is set, so they find none.
constexpr std::string_view kNetworkCommands[] = {
    "OPENNETWORK",  "IDENTIFYNETWORK", "TOGGLESTART",    "TOGGLESTOP",         "CHANGEIP",      "GETDHCPDRIVENAME",
    "SETDRIVENAME", "SETDNAMELOCK",    "CLEARDNAMELOCK", "GETDNAMELOCKSTATUS", "SETDHCPACTIVE", "PING",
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

/// The current folder, which holds the settings and application data too, and which each line finds empty but for
/// itself as the file "line.txt", so that a command that reads a file has one to read.
const Vantorel::Fuzzing::FuzzFolder& Folder() {
    static const Vantorel::Fuzzing::FuzzFolder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("STRATOVA_REGISTRY", Folder().PathOf("registry.ini").c_str(), 1);
    ::setenv("STRATOVA_APPDATA", Folder().PathOf("appdata").c_str(), 1);
    ::setenv("STRATOVA_DOCUMENTS", Folder().PathOf("documents").c_str(), 1);
    ::unsetenv("STRATOVA_DEVICES");
    std::filesystem::current_path(Folder().Path());
    // Pauses take no time.
    Vantorel::Platform::ReplaceSleep([](std::chrono::milliseconds) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    // Files that a line names stay in the folder: a line with a path in it is not run.
    if (GoesOnTheNetwork(line) || line.find_first_of("/\\") != std::string::npos) {
        return 0;
    }
    Folder().Start("line.txt", line);
    std::vector<char> result(STRATOVA_CONSOLE_RESULT_SIZE);
    uint32_t code = 0;
    ExecuteSystemCommand(line.c_str(), result.data(), &code);
    return 0;
}
