#include <cstdio>
#include <exception>
#include <thread>

#include "Core/console/ConsoleCommand.h"
#include "Core/operations/FirmwareOperations.h"
#include "Core/state/Progress.h"
#include "Platform/Clock.h"

namespace Vantorel::Stratova {
namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(1000);

/// Runs a firmware operation on a worker thread and shows its progress once a second while its kind of progress is
/// reported. The first look comes after one interval, or after two when `secondLook` and the first finds none. The
/// worker's failure is the command's.
template <class Work>
void RunWithProgress(Work work, ProgressKind kind, bool secondLook) {
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    Platform::Sleep(kProgressInterval);
    Progress progress = GetProgress();
    if (secondLook && progress.kind != kind) {
        Platform::Sleep(kProgressInterval);
        progress = GetProgress();
    }
    while (progress.kind == kind) {
        std::printf("%.2f%% Complete\n", progress.percent);
        std::fflush(stdout);
        Platform::Sleep(kProgressInterval);
        progress = GetProgress();
    }
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    std::printf("100.00%% Complete\n");
    std::fflush(stdout);
}

std::string LoadFirmwareCommand(ConsoleArgumentLine& line) {
    const std::string name = line.ParseArgument<std::string>();
    line.ExpectNoMoreArguments();
    RunWithProgress(
        [&] {
            uint32_t stepCode = 0;
            LoadFirmware(name, stepCode);
        },
        ProgressKind::FirmwareLoad, true);
    return {};
}

std::string BurnFirmwareCommand(ConsoleArgumentLine& line) {
    line.ExpectNoMoreArguments();
    RunWithProgress(
        [] {
            uint32_t stepCode = 0;
            BurnFirmware(stepCode);
        },
        ProgressKind::FirmwareBurn, false);
    return {};
}

constexpr ConsoleCommand kCommands[] = {
    {"LOADFIRMWARE",
     "Loads firmware onto a Stratova or Pellaro controller with the online load method\n\n"
     " LOADFIRMWARE <FileName>\n\n"
     " <FileName> is the firmware file, whose extension should be \".lodv\" (Stratova) or\n"
     "    \".lodp\" (Pellaro)",
     HelpAccess::MakerOnlyHelp, LoadFirmwareCommand},
    {"BURNFIRMWARE",
     "Burns the loaded firmware with the online load method\n\n"
     " BURNFIRMWARE\n",
     HelpAccess::MakerOnlyHelp, BurnFirmwareCommand},
};

}  // namespace

std::span<const ConsoleCommand> FirmwareCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
