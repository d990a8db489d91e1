#include "Core/program/Download.h"

#include "Core/program/ProgramFixture.h"
#include "Core/state/Progress.h"
#include "Core/symbols/TaskSlots.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Attempt;
using Testing::Call;
using Testing::Failure;
using Testing::kSuccess;
using Packet = std::array<uint32_t, 6>;

const char* const kObject =
    "\t.ver\t\t200003\n"
    "\t.org\t\tp:$00000000\n"
    "0000008d 00000002 00000005\n"
    "\t.ln\t\t1,$00000001\n"
    "\t.org\t\ty:$00000010\n"
    "00000000 @DUP 00000400\n";

constexpr uint32_t kSpace = 0x10000;
constexpr uint32_t kLast = 0xA5A5A5A5;  // the answer's last word, which headers and fills carry on

using Downloads = ProgramControllers;

TEST_F(Downloads, SendsEachRecordAndTheFileNamePacketByPacket) {
    Open(2, "prog.bco", kObject);
    EXPECT_EQ(Call(dllLoadApplication, 0, 2), kSuccess);
    const Simulator::ProgramModel program = Program();
    EXPECT_EQ(program.packets, (std::vector<Packet>{
                                   {0, 0, 0, 3, 0, kLast},                // the code's header; its words in a block
                                   {1, 0x10, 0x400, 1, 0, kLast},         // the data's header
                                   {0, 0x10, 0x400, 1, 0, kLast},         // its fill word, stale words behind it
                                   {0, 0x10, 0x400, 1, 1, 2},             // the end of a file
                                   {0x676f7270, 0x7863622e, 0, 0, 0, 0},  // "prog.bcx"
                                   {0, 0, 0, 0, 0, 0},
                               }));
    EXPECT_EQ(program.blockWords, (std::vector<size_t>{150}));  // blocks of 600 bytes on this link
    const Simulator::ProgramTask& task = program.tasks[2];
    EXPECT_EQ(task.code, (std::map<uint32_t, uint32_t>{{0, 0x8d}, {1, 2}, {2, 5}}));
    EXPECT_EQ(task.data.size(), 0x400U);
    EXPECT_EQ(task.fileName, "prog.bcx");
    EXPECT_TRUE(AreSymbolsValidated(0, 2));
    EXPECT_EQ(GetProgress().kind, ProgressKind::None);
    EXPECT_EQ(TaskState(2), 2U);
}

TEST_F(Downloads, RefusesWhatTheControllerCannotTake) {
    Open(2, "prog.bco", kObject);
    Program([](Simulator::ProgramModel& program) { program.codeSpace = 3; });
    EXPECT_EQ(Call(dllLoadApplication, 0, 2), kSuccess);  // exactly as much as there is

    Program([](Simulator::ProgramModel& program) {
        program.codeSpace = 2;
        program.packets.clear();
    });
    EXPECT_EQ(Call(dllLoadApplication, 0, 2),
              Failure(ErrorCode::CodeSectionTooSmall, folder.PathOf("prog.bcx") + " | 2"));
    EXPECT_EQ(Program().packets.size(), 1U);  // the header goes before the test
    EXPECT_FALSE(AreSymbolsValidated(0, 2));  // nor does a half-written program count as matching
    EXPECT_EQ(GetProgress().kind, ProgressKind::None);

    Program([](Simulator::ProgramModel& program) {
        program.codeSpace = kSpace;
        program.dataSpace = 0x3FF;
    });
    EXPECT_EQ(Call(dllLoadApplication, 0, 2),
              Failure(ErrorCode::DataSectionTooSmall, folder.PathOf("prog.bcx") + " | 2"));

    Program([](Simulator::ProgramModel& program) {
        program.dataSpace = kSpace;
        program.version = 200002;
        program.packets.clear();
    });
    EXPECT_EQ(Call(dllLoadApplication, 0, 2), Failure(ErrorCode::CompilerVersionMismatch));
    EXPECT_EQ(Program().packets, (std::vector<Packet>{{kSpace, kSpace, 200002, 0, 1, 0}}));  // only this one aborts

    Program([](Simulator::ProgramModel& program) {
        program.version = 200003;
        program.packets.clear();
        program.tasks[2].running = true;
    });
    EXPECT_EQ(Call(dllLoadApplication, 0, 2), Failure(ErrorCode::TaskRunning, "0 | 2"));
    Program([](Simulator::ProgramModel& program) {
        program.tasks[2].running = false;
        program.tasks[2].disabled = true;
    });
    EXPECT_EQ(Call(dllLoadApplication, 0, 2), Failure(ErrorCode::TaskDisabled, "0 | 2"));
    EXPECT_TRUE(Program().packets.empty());
}

TEST_F(Downloads, ChecksTheTaskAndTheImageFile) {
    EXPECT_EQ(Call(dllLoadApplication, 0, 2), Failure(ErrorCode::ProgramNotLoaded, "2"));
    EXPECT_EQ(Call(dllLoadApplication, 0, 6), Failure(ErrorCode::TaskOutOfBounds, "6"));
    EXPECT_EQ(Call(dllLoadApplication, 1024, 0), Failure(ErrorCode::ControllerOutOfBounds, "1024"));

    const std::string longest(27, 'n');  // and ".bco": 31 characters
    Open(1, longest + ".bco", kObject);
    EXPECT_EQ(Call(dllLoadApplication, 0, 1), kSuccess);
    Open(1, longest + "n.bco", kObject);
    Program([](Simulator::ProgramModel& program) { program.packets.clear(); });
    EXPECT_EQ(Call(dllLoadApplication, 0, 1), Failure(ErrorCode::FileNameTooLong, longest + "n.bcx"));
    EXPECT_TRUE(Program().packets.empty());

    Open(1, "prog.bco", kObject);
    folder.Write("prog.bcx", std::string("\x43\x0d\x03\x00\0\0\0\0\0\0\0\0", 12));  // a header of two words
    EXPECT_EQ(Call(dllLoadApplication, 0, 1), Failure(ErrorCode::FileCorrupt, folder.PathOf("prog.bcx")));
    folder.Write("prog.bcx", std::string("\x43\x0d\x03", 3));
    EXPECT_EQ(Call(dllLoadApplication, 0, 1), Failure(ErrorCode::FileCorrupt, folder.PathOf("prog.bcx")));
    folder.Write("prog.bcx", std::string("\x43\x0d\x03\x00\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\x7f", 20));
    EXPECT_EQ(Call(dllLoadApplication, 0, 1), Failure(ErrorCode::FileCorrupt, folder.PathOf("prog.bcx")));
    std::remove(folder.PathOf("prog.bcx").c_str());
    EXPECT_EQ(Call(dllLoadApplication, 0, 1), Failure(ErrorCode::FileOpenFailed, folder.PathOf("prog.bcx")));
}

TEST_F(Downloads, TriesFiveTimesForATaskThatCanExecute) {
    Open(3, "prog.bco", kObject);
    SetTaskState(3, 3);
    TakeCommands();
    EXPECT_EQ(Call(dllLoadApplication, 0, 3), Failure(ErrorCode::TaskCannotExecute, "3"));
    const std::vector<uint16_t> commands = TakeCommands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 20), 5);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 5), 0);
}

TEST_F(Downloads, AnImageInMemoryEndsWithoutAName) {
    Open(4, "prog.bco", kObject);
    SetTaskState(4, 6);  // a memory download does not look at the task's state
    TakeCommands();
    const std::string image = folder.Read("prog.bcx");
    EXPECT_EQ(Testing::Attempt([&] { LoadApplicationMemory(0, 4, image); }), kSuccess);
    const std::vector<uint16_t> commands = TakeCommands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 13), 0);
    EXPECT_EQ(Program().packets.back(), (Packet{0, 0x10, 0x400, 1, 1, 1}));
    EXPECT_EQ(Program().tasks[4].endCode, 1U);
    EXPECT_EQ(Attempt([&] { LoadApplicationMemory(0, 4, image.substr(0, 10)); }),
              Failure(ErrorCode::MemoryFileCorrupt));
    EXPECT_EQ(Attempt([&] { LoadApplicationMemory(0, 4, image.substr(0, 4)); }), kSuccess);  // the version alone
    EXPECT_EQ(Program().packets.back(), (Packet{kSpace, kSpace, 200003, 0, 1, 1}));
}

}  // namespace
}  // namespace Vantorel::Stratova
