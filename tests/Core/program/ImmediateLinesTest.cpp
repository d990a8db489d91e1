#include "Core/program/ImmediateLines.h"

#include <bit>
#include <cstring>

#include "Core/program/Builds.h"
#include "Core/program/ProgramFixture.h"
#include "Core/state/ErrorMessages.h"
#include "Core/symbols/TaskSlots.h"
#include "stratova/commands.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Attempt;
using Testing::Call;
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
    Change([](Simulator::ProgramTask& task) { task.keepsRunning = true; });
    TakeCommands();
    EXPECT_EQ(Attempt([&] { LoadImmediateObject(0, kTask, QuickAssembleMemory(kWithoutResult), 0, nullptr); }),
              kSuccess);
    EXPECT_EQ(StateReads(), 1U);  // one look, although the program still runs
    EXPECT_EQ(TaskState(kTask), 3U);
    // The controller takes no download onto a task whose program runs.
    EXPECT_EQ(Attempt([&] { LoadImmediateObject(0, kTask, QuickAssembleMemory(kWithResult), -1, nullptr); }),
              Failure(ErrorCode::TaskRunning, "0 | 3"));
    EXPECT_FALSE(IsTaskLoaded(0, kTask));
    SetTaskState(kTask, 5);
    TakeCommands();
    EXPECT_EQ(Attempt([&] { LoadImmediateObject(0, kTask, QuickAssembleMemory(kWithResult), -1, nullptr); }), kSuccess);
    EXPECT_EQ(StateReads(), 0U);
}

TEST_F(ImmediateLines, ATaskErrorResetsTheTask) {
    Change([](Simulator::ProgramTask& task) { task.failsWithError = 3; });
    simulator.ForgetArrivals();
    EXPECT_EQ(Attempt([&] { LoadImmediateObject(0, kTask, QuickAssembleMemory(kWithResult), 1, nullptr); }),
              Failure(ErrorCode::TaskError, std::string(TaskErrorMessage(3))));
    EXPECT_EQ(TaskState(kTask), 1U);
    EXPECT_FALSE(IsTaskLoaded(0, kTask));

    // When the task's error cannot be read, the task is closed and reset all the same.
    const std::vector<uint16_t> commands = TakeCommands();
    const std::vector<Simulator::Arrival> arrivals = simulator.Arrivals(0);
    const auto errorRead = static_cast<uint32_t>(
        std::ranges::find_if(arrivals, [](const Simulator::Arrival& arrival) { return arrival.selector >> 16 == 21; }) -
        arrivals.begin());
    simulator.SetFaults(0, {.replyCodes = {0x5555}, .replyCodesAfter = errorRead});
    EXPECT_EQ(Attempt([&] { LoadImmediateObject(0, kTask, QuickAssembleMemory(kWithResult), 1, nullptr); }),
              Failure(ErrorCode::EthernetOutOfOrder, "127.0.0.2"));
    simulator.SetFaults(0, {});
    EXPECT_EQ(TakeCommands().back(), commands.back());
    EXPECT_EQ(TaskState(kTask), 1U);
    EXPECT_FALSE(IsTaskLoaded(0, kTask));
}

TEST_F(ImmediateLines, AFailedDownloadLeavesNoApplication) {
    Program([](Simulator::ProgramModel& program) { program.version = 1; });
    EXPECT_EQ(Attempt([&] { LoadImmediateObject(0, kTask, QuickAssembleMemory(kWithResult), 1, nullptr); }),
              Failure(ErrorCode::CompilerVersionMismatch));
    EXPECT_FALSE(IsTaskLoaded(0, kTask));
}

/// A program whose "RET" has this type word and two words of data memory.
std::string ResultProgram(std::string_view type) {
    return QuickAssembleMemory(
        "\t.ver\t200003\n\torg\tp:\n\t\tchkdbg\n\t.ln\t\t1\n\t\tend\n\torg\ty:\n\t.def\tFRET\n\t.val\tFRET\n"
        "\t.scl\t2\n\t.type\t" +
        std::string(type) + "\n\t.endef\nFRET\t\tbsc\t2\n");
}

TEST_F(ImmediateLines, TheResultOfAProgramThatRanToItsEndAsADouble) {
    struct Case {
        const char* type;
        uint32_t low;
        uint32_t high;
        double expected;
    };
    const uint64_t bits = std::bit_cast<uint64_t>(-0.5);
    const Case cases[] = {
        {"$2", 0xFF, 0, -1.0},
        {"$4", 0xFFFFFFF9, 0, -7.0},
        {"$5", 1, 2, 4294967298.0},  // a long's high word first
        {"$6", std::bit_cast<uint32_t>(2.5F), 0, 2.5},
        {"$7", static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32), -0.5},
    };
    for (const Case& c : cases) {
        Change([&](Simulator::ProgramTask& task) { task.resultData = {{0, c.low}, {1, c.high}}; });
        double result = 99;
        EXPECT_EQ(Attempt([&] {
                      LoadImmediateObject(0, kTask, ResultProgram(c.type), ImmediateMode::kNoWait, nullptr);
                      AwaitImmediateResult(0, kTask, "line", &result);
                  }),
                  kSuccess)
            << c.type;
        EXPECT_EQ(result, c.expected) << c.type;
    }
    double result = 99;
    EXPECT_EQ(Attempt([&] {
                  LoadImmediateObject(0, kTask, ResultProgram("$c"), ImmediateMode::kNoWait, nullptr);
                  AwaitImmediateResult(0, kTask, "line", &result);
              }),
              Failure(ErrorCode::UnknownReferenceType, "RET"));  // a string element is no number
    EXPECT_EQ(result, 0.0);
    EXPECT_EQ(Attempt([&] { AwaitImmediateResult(0, kTask, "line", nullptr); }), kSuccess);
}

TEST_F(ImmediateLines, AProgramThatEndsOtherwise) {
    const std::string object = ResultProgram("$7");
    const auto awaitAfter = [&](uint32_t state) {
        return Attempt([&] {
            LoadImmediateObject(0, kTask, object, ImmediateMode::kNoWait, nullptr);
            SetTaskState(kTask, state);
            AwaitImmediateResult(0, kTask, "X = 5 % 2", nullptr);
        });
    };
    EXPECT_EQ(awaitAfter(1), Failure(ErrorCode::ImmediateCommandAborted, "X = 5 % 2"));
    EXPECT_EQ(awaitAfter(4), Failure(ErrorCode::ProgramEndedIncorrectly));
    Change([](Simulator::ProgramTask& task) { task.failsWithError = 3; });
    simulator.ForgetArrivals();
    EXPECT_EQ(awaitAfter(6), Failure(ErrorCode::TaskError, std::string(TaskErrorMessage(3))));
    EXPECT_EQ(TaskState(kTask), 1U);  // and the task was reset

    // An error text that cannot be read leaves the task to be reset all the same.
    const std::vector<Simulator::Arrival> arrivals = simulator.Arrivals(0);
    const auto errorRead = static_cast<uint32_t>(
        std::ranges::find_if(arrivals, [](const Simulator::Arrival& arrival) { return arrival.selector >> 16 == 21; }) -
        arrivals.begin());
    simulator.SetFaults(0, {.replyCodes = {0x5555}, .replyCodesAfter = errorRead});
    EXPECT_EQ(awaitAfter(6), Failure(ErrorCode::TaskError));
    simulator.SetFaults(0, {});
    EXPECT_EQ(TaskState(kTask), 1U);
}

struct ImmediateExports : ImmediateLines {
    /// Where the compiler put "RET": a program that ran to its end leaves `value` there.
    void ResultIs(double value) {
        CompileErrorRecord* errors = nullptr;
        uint32_t count = 0;
        ASSERT_EQ(Call(dllBuildOpenLoadLine, 0, "RET = 1", kTask, &count, &errors, static_cast<uint32_t>(-1), nullptr,
                       nullptr),
                  kSuccess);
        VariableValueRecord ret{};
        std::strcpy(ret.name, "RET");
        ASSERT_EQ(Call(dllGetVarAddress, 0, kTask, &ret), kSuccess);
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        Change([&](Simulator::ProgramTask& task) {
            task.resultData = {{ret.address, static_cast<uint32_t>(bits)},
                               {ret.address + 1, static_cast<uint32_t>(bits >> 32)}};
        });
    }
};

TEST_F(ImmediateExports, BuildALineLoadItAndReadItsResult) {
    ResultIs(15.0);
    CompileErrorRecord* errors = nullptr;
    uint32_t count = 7;
    VariableValueRecord result{};
    EXPECT_EQ(Call(dllBuildOpenLoadLine, 0, "RET = 5 * 3", kTask, &count, &errors, 1, &result, nullptr), kSuccess);
    EXPECT_EQ(count, 0U);
    EXPECT_EQ(result.doubleValue, 15.0);
    EXPECT_EQ(result.type, 6U);

    TakeCommands();
    EXPECT_EQ(Call(dllBuildOpenLoadLine, 0, "RET = (", kTask, &count, &errors, 1, &result, nullptr),
              Failure(ErrorCode::BuildErrors, "InternalMemoryFile"));
    ASSERT_EQ(count, 1U);
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(Call(dllFreeCompileErrors, &errors), kSuccess);
    const std::vector<uint16_t> commands = TakeCommands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 5), 0);  // nothing was downloaded
    EXPECT_EQ(Call(dllBuildOpenLoadLine, 0, "RET = 1", kTask, nullptr, &errors, 1, &result, nullptr),
              Failure(ErrorCode::NullArgument));

    EXPECT_EQ(Call(dllQuickCompile, "RET = (", &count, &errors, nullptr),
              Failure(ErrorCode::BuildErrors, "InternalMemoryFile"));
    EXPECT_EQ(count, 1U);
    EXPECT_EQ(Call(dllFreeCompileErrors, &errors), kSuccess);
    EXPECT_EQ(Call(dllQuickCompile, "RET = 1", &count, &errors, "DEFINE X 0\n"), kSuccess);
    EXPECT_EQ(errors, nullptr);
}

TEST_F(ImmediateExports, ExecuteACommandToItsEnd) {
    ResultIs(-2.5);
    double result = 0;
    uint32_t count = 7;
    EXPECT_EQ(Call(dllCommandExecute, 0, kTask, "RET = 0 - 2.5", nullptr, &result, nullptr, &count), kSuccess);
    EXPECT_EQ(result, -2.5);
    EXPECT_EQ(Call(dllCommandExecute, 0, kTask, "RET = 1", nullptr, nullptr, nullptr, &count), kSuccess);
    EXPECT_EQ(Call(dllCommandExecute, 0, kTask, "RET = (", nullptr, &result, nullptr, &count),
              Failure(ErrorCode::BuildErrors));
    EXPECT_EQ(count, 1U);
    EXPECT_EQ(Call(dllCommandExecute, 0, kTask, "RET = 1", nullptr, &result, nullptr, nullptr),
              Failure(ErrorCode::NullArgument));
    EXPECT_EQ(Call(dllCommandExecute, 0, kTask, nullptr, nullptr, &result, nullptr, &count),
              Failure(ErrorCode::NullArgument));
}

// The simulated controller, left as it starts, ends a line as soon as it has come, and its RET holds what the download
// left there: nothing, so 0. Each way of running a line returns, as it does on a controller, and so does a run again.
TEST_F(ImmediateExports, ALineEndsOnTheSimulatorAsItStarts) {
    CompileErrorRecord* errors = nullptr;
    uint32_t count = 7;
    ASSERT_EQ(Call(dllBuildOpenLoadLine, 0, "RET = PFBK(X)", kTask, &count, &errors, static_cast<uint32_t>(-1), nullptr,
                   nullptr),
              kSuccess);
    EXPECT_EQ(TaskState(kTask), 5U);
    EXPECT_EQ(Call(dllRunApplication, 0, kTask), kSuccess);
    EXPECT_EQ(TaskState(kTask), 5U);

    VariableValueRecord result{};
    result.doubleValue = 99;
    EXPECT_EQ(Call(dllBuildOpenLoadLine, 0, "RET = PFBK(X)", kTask, &count, &errors, 1, &result, nullptr), kSuccess);
    EXPECT_EQ(result.type, 6U);
    EXPECT_EQ(result.doubleValue, 0.0);
    double value = 99;
    EXPECT_EQ(Call(dllCommandExecute, 0, kTask, "RET = 5 * 3", nullptr, &value, nullptr, &count), kSuccess);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(Call(dllImmediateMDICommand, 0, kTask, "RET = PFBK(X)", nullptr), kSuccess);
    EXPECT_FALSE(IsTaskLoaded(0, kTask));
}

TEST_F(ImmediateExports, AnMdiCommandClosesTheTaskAfterwards) {
    ResultIs(1.0);
    EXPECT_EQ(Call(dllImmediateMDICommand, 0, kTask, "RET = 1", nullptr), kSuccess);
    EXPECT_FALSE(IsTaskLoaded(0, kTask));
    EXPECT_EQ(Call(dllImmediateMDICommand, 0, kTask, "RET = (", nullptr),
              Failure(ErrorCode::BuildErrors, "InternalMemoryFile"));
}

}  // namespace
}  // namespace Vantorel::Stratova
