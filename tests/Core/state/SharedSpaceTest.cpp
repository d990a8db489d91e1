#include <gtest/gtest.h>
#include <sys/mount.h>

#include <csignal>
#include <cstdlib>
#include <future>
#include <list>

#include "Core/api/ExportFrame.h"
#include "Core/link/DriveTable.h"
#include "Core/operations/SharedSettings.h"
#include "Core/state/Progress.h"
#include "Core/state/SharedSpaceLock.h"
#include "stratova/utilities.h"
#include "support/ChildProcess.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;
using namespace std::chrono_literals;

struct HostProcess : ChildProcess {
    HostProcess() : ChildProcess({HOST_PROCESS}) {}
};

/// Hides this process's shared objects, so that the processes that a test starts are on a machine of their own.
struct SharedSpaceOfOthers : testing::Test {
    void SetUp() override { ASSERT_EQ(::mount("test", "/dev/shm", "tmpfs", 0, nullptr), 0); }
    void TearDown() override { ::umount("/dev/shm"); }
};

TEST_F(SharedSpaceOfOthers, LivesAsLongAsAnyProcessDoes) {
    constexpr std::string_view kDefaults = "processes 1, timeout 500, retries 12, loader 0";
    HostProcess first;
    EXPECT_EQ(first.Ask("show"), kDefaults);
    first.Ask("set");

    HostProcess second;
    EXPECT_EQ(second.Ask("show"), "processes 2, timeout 800, retries 5, loader 1");
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(second.Ask("show"), "processes 1, timeout 800, retries 5, loader 1");
    HostProcess killed;
    killed.Ask("show");
    killed.Kill();  // while another process stays, nobody can tell that this one is gone
    EXPECT_EQ(second.Ask("show"), "processes 2, timeout 800, retries 5, loader 1");
    EXPECT_EQ(second.Finish(), 0);

    HostProcess afterAnEnd;
    EXPECT_EQ(afterAnEnd.Ask("show"), kDefaults);
    afterAnEnd.Ask("set");
    afterAnEnd.Kill();
    EXPECT_EQ(HostProcess().Ask("show"), kDefaults);
}

TEST_F(SharedSpaceOfOthers, CountsEveryProcessOfACrowd) {
    std::list<HostProcess> crowd(24);
    for (HostProcess& process : crowd) {
        process.Ask("show");
    }
    EXPECT_EQ(crowd.front().Ask("show"), "processes 24, timeout 500, retries 12, loader 0");
}

TEST_F(SharedSpaceOfOthers, AFailedStartUpFailsEveryCall) {
    ASSERT_EQ(::mount("test", "/dev/shm", "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    EXPECT_EQ(HostProcess().Ask("show"),
              "error 167: ERROR creating file mapping: (1e) returned from CreateFileMapping");
}

TEST_F(SharedSpaceOfOthers, AStartUpWithoutMemoryForTheDriveTableShowsWhyAndFailsEveryCall) {
    // Two calls, with the message box and the answers in one stream.
    const auto output = [] {
        ChildProcess process({"sh", "-c", "printf 'show\\nshow\\n' | \"$0\" 2>&1", HOST_PROCESS_SHORT_OF_MEMORY});
        std::vector<std::string> lines(6);
        for (std::string& line : lines) {
            line = process.ReadLine();  // empty once the output has ended
        }
        return lines;
    };
    const std::string shortOfNothing = "processes 1, timeout 500, retries 12, loader 0";
    EXPECT_EQ(output(), (std::vector<std::string>{shortOfNothing, shortOfNothing, "", "", "", ""}));

    ASSERT_EQ(::setenv("REFUSED_ALLOCATION_SIZE", std::to_string(sizeof(CommunicationsStructure)).c_str(), 1), 0);
    const std::string text = "ERROR memory allocation failed for the communcations structure.";
    // The text ends in a line feed of its own.
    EXPECT_EQ(output(), (std::vector<std::string>{text, "error 167: " + text, "", "error 167: " + text, "", ""}));
}

TEST(SharedSpaceLock, IsFreeAgainWhenItsHolderIsKilled) {
    const auto dieHolding = [] {
        const SharedSpaceLock outer;
        const SharedSpaceLock inner;
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(dieHolding(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Call(dllSetEthernetTimeout, 60), kSuccess);
    EXPECT_EQ(HostProcess().Ask("show"), "processes 2, timeout 60, retries 12, loader 0");
}

TEST(SharedSpaceLock, EveryReleaseUndoesAnOverride) {
    const SharedSpaceLock lock;
    const OverrideEthernetTimeouts slow(5000ms, 3);
    EXPECT_EQ(GetEthernetTimeout(), 5000U);
    EXPECT_EQ(GetEthernetMaxRetrys(), 12U);
}

TEST(SharedSettings, KeepToTheirRanges) {
    const auto refused = [](const char* text) { return Failure(ErrorCode::EthernetSettingOutOfRange, text); };
    EXPECT_EQ(Call(dllSetEthernetTimeout, 50), kSuccess);
    EXPECT_EQ(Call(dllSetEthernetTimeout, 5000), kSuccess);
    EXPECT_EQ(Call(dllSetEthernetTimeout, 49), refused("49 | Timeout"));
    EXPECT_EQ(Call(dllSetEthernetTimeout, 5001), refused("5001 | Timeout"));
    EXPECT_EQ(Call(dllSetEthernetMaxRetrys, 3), kSuccess);
    EXPECT_EQ(Call(dllSetEthernetMaxRetrys, 100), kSuccess);
    EXPECT_EQ(Call(dllSetEthernetMaxRetrys, 2), refused("2 | MaxRetrys"));
    EXPECT_EQ(Call(dllSetEthernetMaxRetrys, UINT32_MAX), refused("-1 | MaxRetrys"));
    EXPECT_EQ(std::pair(GetEthernetTimeout(), GetEthernetMaxRetrys()), std::pair(5000U, 100U));
}

TEST(SharedSettings, AnyProcessMayClearTheLoaderFlag) {
    HostProcess loader;
    loader.Ask("set");
    EXPECT_TRUE(IsLoaderRunning());
    EXPECT_FALSE(IsLoaderProcess());
    EXPECT_EQ(Call(dllSetLoaderRunning, 7, 0), kSuccess);
    EXPECT_EQ(loader.Ask("show"), "processes 2, timeout 800, retries 5, loader 0");
}

TEST(StatusBar, CanBeWatchedWhileAnotherThreadHoldsBothLocks) {
    const auto watch = [] {
        std::pair<uint32_t, double> status;
        EXPECT_EQ(std::async(std::launch::async, dllGetStatusBar, &status.first, &status.second, nullptr).get(),
                  ErrorCode::NoError);
        return status;
    };
    ExportFrame(nullptr, [&] {
        const SharedSpaceLock lock;
        const ProgressReport report(ProgressKind::FirmwareBurn, 4);
        AdvanceProgress(1);
        EXPECT_EQ(watch(), std::pair(7U, 25.0));
        AdvanceProgress(6);
        EXPECT_EQ(watch(), std::pair(7U, 100.0));
    });
    EXPECT_EQ(watch(), std::pair(0U, 0.0));
    EXPECT_EQ(dllGetStatusBar(nullptr, nullptr, nullptr), ErrorCode::NullArgument);
}

}  // namespace
}  // namespace Vantorel::Stratova
