#include "Core/program/ImmediateLines.h"

#include <bit>

#include "Core/program/Builds.h"
#include "Core/program/ProgramFixture.h"
#include "Core/state/ErrorMessages.h"
#include "Core/symbols/TaskSlots.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Attempt;
using Testing::Failure;
using Testing::kSuccess;

// What an immediate line assembles from: one statement, and the result "RET" as a double at data address 0.
const char* const kWithResult =
    "\t.ver\t200003\n\torg\tp:\n\t\tchkdbg\n\t.ln\t\t1\n\t\tnop\n\t\tchkdbg\n\t.ln\t\t-1\n\t\tend\n"
    "\t.file\t\t0,line\n\torg\ty:\n\t.def\tFRET\n\t.val\tFRET\n\t.scl\t2\n\t.type\t$7\n\t.endef\nFRET\t\tbsc\t2\n";
const char* const kWithoutResult = "\t.ver\t200003\n\torg\tp:\n\t\tchkdbg\n\t.ln\t\t1\n\t\tend\n";

constexpr uint32_t kTask = 3;

struct ImmediateLines : ProgramControllers {
    void Change(std::function<void(Simulator::ProgramTask&)> change) {
        Program([&](Simulator::ProgramModel& program) { change(program.tasks[kTask]); });
    }
    size_t StateReads() {
        const std::vector<uint16_t> commands = TakeCommands();
        return static_cast<size_t>(std::count(commands.begin(), commands.end(), 20));
    }
};

TEST_F(ImmediateLines, WaitForTheProgramAndReadItsResult) {
    const uint64_t bits = std::bit_cast<uint64_t>(42.5);
    Change([&](Simulator::ProgramTask& task) {
        task.runsToEnd = true;
        task.resultData = {{0, static_cast<uint32_t>(bits)}, {1, static_cast<uint32_t>(bits >> 32)}};
    });
    VariableValueRecord result{};
    EXPECT_EQ(Attempt([&] { LoadImmediateObject(0, kTask, QuickAssembleMemory(kWithResult), 0, &result); }), kSuccess);
    EXPECT_EQ(result.doubleValue, 42.5);
    EXPECT_EQ(result.type, 6U);
    EXPECT_TRUE(AreSymbolsValidated(0, kTask));  // the immediate program stays with the task
    EXPECT_EQ(Program().tasks[kTask].endCode, 1U);

    EXPECT_EQ(Attempt([&] { LoadImmediateObject(0, kTask, QuickAssembleMemory(kWithResult), 0, nullptr); }),
              Failure(ErrorCode::NullArgument));
}

TEST_F(ImmediateLines, WithoutAResultOrWithANegativeModeNothingIsAwaited) {
    TakeCommands();
    EXPECT_EQ(Attempt([&] { LoadImmediateObject(0, kTask, QuickAssembleMemory(kWithoutResult), 0, nullptr); }),
              kSuccess);
    EXPECT_EQ(StateReads(), 1U);  // one look, although the program still runs
    EXPECT_EQ(TaskState(kTask), 3U);
    EXPECT_EQ(Attempt([&] { LoadImmediateObject(0, kTask, QuickAssembleMemory(kWithResult), -1, nullptr); }), kSuccess);
    EXPECT_EQ(StateReads(), 0U);
}

TEST_F(ImmediateLines, ATaskErrorResetsTheTask) {
    Change([](Simulator::ProgramTask& task) { task.failsWithError = 3; });
    EXPECT_EQ(Attempt([&] { LoadImmediateObject(0, kTask, QuickAssembleMemory(kWithResult), 1, nullptr); }),
              Failure(ErrorCode::TaskError, std::string(TaskErrorMessage(3))));
    EXPECT_EQ(TaskState(kTask), 1U);
    EXPECT_FALSE(IsTaskLoaded(0, kTask));
}

TEST_F(ImmediateLines, AFailedDownloadLeavesNoApplication) {
    Program([](Simulator::ProgramModel& program) { program.version = 1; });
    EXPECT_EQ(Attempt([&] { LoadImmediateObject(0, kTask, QuickAssembleMemory(kWithResult), 1, nullptr); }),
              Failure(ErrorCode::CompilerVersionMismatch));
    EXPECT_FALSE(IsTaskLoaded(0, kTask));
}

}  // namespace
}  // namespace Vantorel::Stratova
