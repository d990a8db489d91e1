/*
 * Drives breakpoints, stepping, running and line lookup through the exported functions against a
 * simulated controller. SetUp loads one program into task 5; the tests then shape the simulated
 * task with Change and read back what reached it with Task and TakeActions. Symbols and breakpoint
 * marks are also kept in the task slot on this side, so several tests check that the two sides
 * still agree after a failure or a new open.
 */
#include "Core/program/ProgramFixture.h"
#include "Core/symbols/TaskSlots.h"
#include "stratova/debugging.h"
#include "stratova/tasks.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Call;
using Testing::Failure;
using Testing::kSuccess;

// Statements, each after its chkdbg: lines 1 and 2 of the program, line 3 of an included file, the end, and a line
// of linked library code.
const char* const kObject =
    "\t.ver\t\t200003\n"
    "\t.org\t\tp:$00000000\n"
    "0000008d 00000001\n"
    "\t.ln\t\t1,$00000001\n"
    "0000008d 00000002\n"
    "\t.ln\t\t2,$00000003\n"
    "0000008d 00000003\n"
    "\t.ln\t\t1048579,$00000005\n"
    "0000008d 0000007a\n"
    "\t.ln\t\t-1,$00000007\n"
    "0000008d\n"
    "\t.ln\t\t-1610612731,$00000009\n"  // line 5 of a file of library instance 40
    "\t.file\t\t\t0,Main.kv\n"
    "\t.file\t\t\t1,Inc\\Defs.kvi\n"
    "\t.file\t\t\t2560,C:\\Lib\\Axes.lco>axes.kvl\n";

constexpr uint32_t kTask = 5;

struct Debugging : ProgramControllers {
    void SetUp() override {
        ProgramControllers::SetUp();
        Load(kTask, kObject);
    }
    // Returns a copy, so changes have to go through Change.
    Simulator::ProgramTask Task() { return Program().tasks[kTask]; }
    void Change(std::function<void(Simulator::ProgramTask&)> change) {
        Program([&](Simulator::ProgramModel& program) { change(program.tasks[kTask]); });
    }
    // Empties the list while reading it, so that the next check sees just the actions sent since.
    std::vector<uint32_t> TakeActions() {
        return Program(
            [](Simulator::ProgramModel& program) { return std::exchange(program.tasks[kTask].debugActions, {}); });
    }
};

TEST_F(Debugging, BreakpointsGoToTheControllerOnlyWhenTheyChange) {
    EXPECT_EQ(Call(dllSetBreakpoint, 0, kTask, 2, "MAIN.KV"), kSuccess);
    // Names match whatever their case, so this is the same breakpoint and nothing is sent: three
    // calls leave two actions of code 3.
    EXPECT_EQ(Call(dllSetBreakpoint, 0, kTask, 2, "main.kv"), kSuccess);
    EXPECT_EQ(Call(dllSetBreakpoint, 0, kTask, 3, "inc/DEFS.kvi"), kSuccess);
    EXPECT_EQ(Task().breakpoints, (std::set<uint32_t>{2, 4}));  // the addresses before the statements
    EXPECT_EQ(TakeActions(), (std::vector<uint32_t>{3, 3}));
    EXPECT_EQ(Call(dllClearBreakpoint, 0, kTask, 2, "main.kv"), kSuccess);
    EXPECT_EQ(Call(dllClearBreakpoint, 0, kTask, 2, "main.kv"), kSuccess);
    EXPECT_EQ(TakeActions(), (std::vector<uint32_t>{4}));
    EXPECT_EQ(Call(dllSetBreakpoint, 0, kTask, 9, "main.kv"), Failure(ErrorCode::NoProgramCounterForLine, "9"));
    EXPECT_EQ(Call(dllSetBreakpoint, 0, kTask, 1, "Other.kv"), Failure(ErrorCode::FileNotDebugged, "other.kv"));
    EXPECT_EQ(Call(dllSetBreakpoint, 0, kTask, 1, nullptr), Failure(ErrorCode::NullArgument));

    // A command that fails leaves the breakpoint as it was, so that trying again sends it.
    simulator.SetFaults(0, {.replyCodes = {0x5555}});
    EXPECT_EQ(Call(dllSetBreakpoint, 0, kTask, 1, "main.kv"), Failure(ErrorCode::EthernetOutOfOrder, "127.0.0.2"));
    simulator.SetFaults(0, {});
    EXPECT_EQ(Call(dllSetBreakpoint, 0, kTask, 1, "main.kv"), kSuccess);
    EXPECT_EQ(Task().breakpoints, (std::set<uint32_t>{0, 4}));

    simulator.SetFaults(0, {.replyCodes = {0x5555}});
    EXPECT_EQ(Call(dllClearAllBreakpoints, 0, kTask), Failure(ErrorCode::EthernetOutOfOrder, "127.0.0.2"));
    simulator.SetFaults(0, {});
    // Both marks outlive the failure, so the next call still has something to send.
    EXPECT_EQ(FindTaskSlot(0, kTask)->symbols.LinesWithBreakpoints().size(), 2U);
    EXPECT_EQ(Call(dllClearAllBreakpoints, 0, kTask), kSuccess);
    EXPECT_TRUE(Task().breakpoints.empty());
    // Throws away the actions so far, so that the empty list below speaks for the second clear
    // alone.
    TakeActions();
    EXPECT_EQ(Call(dllClearAllBreakpoints, 0, kTask), kSuccess);
    EXPECT_TRUE(TakeActions().empty());
}

TEST_F(Debugging, StepsLineByLineToTheEndOfTheProgram) {
    Change([](Simulator::ProgramTask& task) {
        task.haltsAt = {3, 5, 7};
        task.busyStepQueries = 2;
    });
    LineNumberRecord line{};
    EXPECT_EQ(Call(dllStepApplication, 0, kTask, &line), kSuccess);
    EXPECT_EQ(line.line, 2);
    EXPECT_STREQ(line.file, "main.kv");
    EXPECT_EQ(sleeps.Milliseconds(), (std::vector<int64_t>{10, 500, 500}));  // the run's pause, then two polls
    EXPECT_EQ(Call(dllStepApplication, 0, kTask, &line), kSuccess);
    EXPECT_EQ(line.line, 3);
    EXPECT_STREQ(line.file, "inc\\defs.kvi");
    EXPECT_EQ(line.endOfProgram, 0U);

    Change([](Simulator::ProgramTask& task) { task.runsToEnd = true; });
    EXPECT_EQ(Call(dllStepApplication, 0, kTask, &line), kSuccess);
    EXPECT_EQ(line.endOfProgram, 1U);
    EXPECT_EQ(line.line, 3);  // the line stays as it was
    EXPECT_EQ(TaskState(kTask), 5U);
}

TEST_F(Debugging, AStepThatEndsInATaskError) {
    Change([](Simulator::ProgramTask& task) { task.stepFails = true; });
    LineNumberRecord line{};
    EXPECT_EQ(Call(dllStepApplication, 0, kTask, &line), Failure(ErrorCode::TaskErrorWhileStepping));
}

TEST_F(Debugging, AStepThatEndsWhereNoLineIs) {
    // The .ln records name the addresses 1, 3, 5, 7 and 9. A step needs an exact match, so 4 has
    // no line, whereas dllGetLineNumberFile takes the nearest earlier record.
    Change([](Simulator::ProgramTask& task) { task.haltsAt = {4}; });
    LineNumberRecord line{};
    EXPECT_EQ(Call(dllStepApplication, 0, kTask, &line), Failure(ErrorCode::NoLineForProgramCounter, "4"));
}

TEST_F(Debugging, RunStepAndPauseSendTheirActions) {
    EXPECT_EQ(Call(dllStepApplicationNoWait, 0, kTask), kSuccess);
    EXPECT_EQ(Call(dllStepApplicationOverLine, 0, kTask), kSuccess);
    EXPECT_EQ(Call(dllStepApplicationOut, 0, kTask), kSuccess);
    EXPECT_EQ(TakeActions(), (std::vector<uint32_t>{1, 5, 6}));
    EXPECT_EQ(Call(dllRunApplication, 0, kTask), kSuccess);
    EXPECT_EQ(TaskState(kTask), 3U);
    EXPECT_EQ(Call(dllRunApplication, 0, kTask), Failure(ErrorCode::TaskCannotExecute, "5"));
    EXPECT_EQ(Call(dllPauseApplication, 0, kTask), kSuccess);
    EXPECT_EQ(TaskState(kTask), 4U);
    EXPECT_EQ(Call(dllRunApplication, 0, kTask), kSuccess);  // and runs on, not a step
    EXPECT_EQ(TaskState(kTask), 3U);
    EXPECT_EQ(Call(dllStopTask, 0, kTask), kSuccess);
    // Four calls have succeeded since the last TakeActions, yet two actions are recorded, so some
    // of them reach the task another way.
    EXPECT_EQ(TakeActions(), (std::vector<uint32_t>{1, 7}));
}

TEST_F(Debugging, LinesOfTheProgramCounterAndOfAnAddress) {
    LineNumberRecord line{};
    Change([](Simulator::ProgramTask& task) { task.programCounter = 3; });
    SetTaskState(kTask, 4);
    EXPECT_EQ(Call(dllGetLineNumber, 0, kTask, &line), kSuccess);
    EXPECT_EQ(line.line, 2);
    // Address 7 carries the line number -1, the end of the program: the flag is set and the line
    // stays 2.
    Change([](Simulator::ProgramTask& task) { task.programCounter = 7; });
    EXPECT_EQ(Call(dllGetLineNumber, 0, kTask, &line), kSuccess);
    EXPECT_EQ(line.endOfProgram, 1U);
    EXPECT_EQ(line.line, 2);
    SetTaskState(kTask, 5);
    EXPECT_EQ(Call(dllGetLineNumber, 0, kTask, &line), Failure(ErrorCode::ProgramAlreadyComplete, "5"));
    SetTaskState(kTask, 3);
    EXPECT_EQ(Call(dllGetLineNumber, 0, kTask, &line), Failure(ErrorCode::TaskCannotExecute, "5"));

    // Cleared so that values left from the calls above cannot satisfy the checks.
    line = {};
    // Address 0 lies before the first record, so the line is 0 and the file is file 0.
    EXPECT_EQ(Call(dllGetLineNumberFile, 0, kTask, 0, &line), kSuccess);
    EXPECT_EQ(line.line, 0);
    EXPECT_STREQ(line.file, "main.kv");
    EXPECT_EQ(Call(dllGetLineNumberFile, 0, kTask, 6, &line), kSuccess);
    EXPECT_EQ(line.line, 3);
    EXPECT_STREQ(line.file, "inc\\defs.kvi");
    EXPECT_EQ(Call(dllGetLineNumberFile, 0, kTask, 100, &line), kSuccess);
    EXPECT_EQ(line.line, 5);
    EXPECT_STREQ(line.file, "c:\\lib\\axes.lco>axes.kvl");
    EXPECT_EQ(Call(dllGetLineNumberFile, 0, kTask, 8, &line), kSuccess);
    EXPECT_EQ(line.line, -1);
    EXPECT_STREQ(line.file, "main.kv");
    EXPECT_EQ(line.endOfProgram, 1U);
    // The task is still in state 3, which was refused above, so the null check comes before the
    // state check.
    EXPECT_EQ(Call(dllGetLineNumber, 0, kTask, nullptr), Failure(ErrorCode::NullArgument));
}

TEST_F(Debugging, SymbolsMatchOnlyAfterADownloadOrAValidation) {
    // Opening the file again without a download drops the validated state that the fixture's load
    // had left.
    Open(kTask, "prog.bco", kObject);
    LineNumberRecord line{};
    EXPECT_EQ(Call(dllRunApplication, 0, kTask), Failure(ErrorCode::ProgramNotLoaded, "5"));
    EXPECT_EQ(Call(dllStepApplication, 0, kTask, &line), Failure(ErrorCode::ProgramNotLoaded, "5"));
    EXPECT_EQ(Call(dllValidateSymbols, 0, kTask), kSuccess);  // the controller still runs that program
    EXPECT_EQ(Call(dllRunApplication, 0, kTask), kSuccess);

    Open(kTask, "prog.bco", kObject);
    // Word 4 is the chkdbg of the third statement; one changed word is enough to refuse the
    // symbols.
    Change([](Simulator::ProgramTask& task) { task.code[4] = 0; });
    EXPECT_EQ(Call(dllValidateSymbols, 0, kTask), Failure(ErrorCode::SymbolsMismatch));
    EXPECT_FALSE(AreSymbolsValidated(0, kTask));
    EXPECT_EQ(Call(dllValidateSymbols, 0, 4), Failure(ErrorCode::ProgramNotLoaded, "4"));
}

}  // namespace
}  // namespace Vantorel::Stratova
