// A program source that includes a file and calls a library function, with both found in the default folders, built
// through the exports, downloaded, and debugged on the last task.

#include "Common/Text.h"
#include "Core/program/ProgramFixture.h"
#include "Core/symbols/ObjectTextReader.h"
#include "Core/symbols/TaskSlots.h"
#include "Platform/FileSystem.h"
#include "stratova/debugging.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Call;
using Testing::Failure;
using Testing::kSuccess;

constexpr uint32_t kTask = 5;
constexpr std::string_view kIncludeFolder = "documents/Vantorel/Stratova/Kavelcode/Include/";
constexpr std::string_view kLibraryFolder = "documents/Vantorel/Stratova/Kavelcode/Lib/";

struct SourceToController : ProgramControllers {
    CompileErrorRecord* errors = nullptr;
    uint32_t count = 0;

    void TearDown() override {
        Call(dllFreeCompileErrors, &errors);
        ProgramControllers::TearDown();
    }
    void Build(const std::string& source, std::string_view assembly) {
        ASSERT_EQ(Call(dllCompile, source.c_str(), 1, &count, &errors, nullptr), kSuccess);
        ASSERT_EQ(Call(dllAssemble, folder.PathOf(assembly).c_str(), 1, &count), kSuccess);
    }
    Simulator::ProgramTask Task() {
        return Program([](Simulator::ProgramModel& program) { return program.tasks[kTask]; });
    }
};

TEST_F(SourceToController, IncludesAndLibrariesComeFromTheDefaultFolders) {
    const std::string include = settings.Write(std::string(kIncludeFolder) + "defs.kvi",
                                               "FUNCTION TWICE(BYVAL A AS INTEGER) AS INTEGER\n"
                                               "TWICE = A * 2\n"
                                               "END FUNCTION\n");
    // The library is built in a folder of its own, so that only the default folder can supply it.
    const std::string librarySource = folder.Write("lib/geom.kvl",
                                                   "LIB FUNCTION CIRCLEAREA(BYVAL R AS DOUBLE) AS DOUBLE\n"
                                                   "CIRCLEAREA = 3.14159 * R * R\n"
                                                   "END FUNCTION\n");
    Build(librarySource, "lib/geom.lcm");
    const std::string library = settings.Write(std::string(kLibraryFolder) + "geom.lco", folder.Read("lib/geom.lco"));

    Build(folder.Write("main.kv",
                       "HEADER\nINCLUDE \"defs.kvi\"\nEND HEADER\n"
                       "DECLARATIONS\n"
                       "DECLARE FUNCTION AREA LIB \"geom.lco\" ALIAS CIRCLEAREA (BYVAL R AS DOUBLE) AS DOUBLE\n"
                       "GLOBAL S AS DOUBLE\nGLOBAL N AS INTEGER\n"
                       "END DECLARATIONS\n"
                       "PROGRAM\nS = AREA(2)\nN = TWICE(3)\nEND PROGRAM\n"),
          "main.bcm");
    ASSERT_EQ(Call(dllOpenApplication, 0, kTask, folder.PathOf("main.bco").c_str()), kSuccess);
    const std::string object = folder.Read("main.bco");
    EXPECT_NE(object.find("\t.lib\t\t\t1," + library + "\n"), std::string::npos) << object;
    EXPECT_EQ(folder.Read("main.bcx"), ConvertObjectText(object).image);

    // Statements: main.kv lines 10 and 11 at 1 and $c, the end at $16, the included line 2 at $19, and the
    // library's line 2 at $2b.
    const std::string libraryFile = ToLower(library + ">" + librarySource);
    ASSERT_EQ(Call(dllLoadApplication, 0, kTask), kSuccess);
    EXPECT_EQ(Task().code[0x29], 0x4AU);  // the library's code came along
    EXPECT_EQ(Call(dllSetBreakpoint, 0, kTask, 2, include.c_str()), kSuccess);
    EXPECT_EQ(Call(dllSetBreakpoint, 0, kTask, 2, libraryFile.c_str()), kSuccess);
    EXPECT_EQ(Call(dllSetBreakpoint, 0, kTask, 10, folder.PathOf("main.kv").c_str()), kSuccess);
    EXPECT_EQ(Task().breakpoints, (std::set<uint32_t>{0, 0x18, 0x2A}));

    Program([](Simulator::ProgramModel& program) { program.tasks[kTask].haltsAt = {0x2B, 0x19, 0x16}; });
    LineNumberRecord line{};
    EXPECT_EQ(Call(dllStepApplication, 0, kTask, &line), kSuccess);
    EXPECT_EQ(line.line, 2);
    EXPECT_EQ(line.file, libraryFile);
    EXPECT_EQ(Call(dllStepApplication, 0, kTask, &line), kSuccess);
    EXPECT_EQ(line.line, 2);
    EXPECT_EQ(line.file, ToLower(include));
    Program([](Simulator::ProgramModel& program) { program.tasks[kTask].runsToEnd = true; });
    EXPECT_EQ(Call(dllStepApplication, 0, kTask, &line), kSuccess);  // onto the end, and the task runs out
    EXPECT_EQ(line.endOfProgram, 1U);
    EXPECT_EQ(line.file, ToLower(include));
    EXPECT_EQ(TaskState(kTask), 5U);

    EXPECT_EQ(Call(dllGetLineNumberFile, 0, kTask, 0x30, &line), kSuccess);
    EXPECT_EQ(line.line, 2);
    EXPECT_EQ(line.file, libraryFile);
    EXPECT_EQ(Call(dllGetLineNumberFile, 0, kTask, 0x1A, &line), kSuccess);
    EXPECT_EQ(line.file, ToLower(include));
    EXPECT_EQ(Call(dllGetLineNumberFile, 0, kTask, 0x16, &line), kSuccess);
    EXPECT_EQ(line.line, -1);
    EXPECT_EQ(line.endOfProgram, 1U);

    // Opening the object again needs a validation, which compares the library's words too.
    ASSERT_EQ(Call(dllOpenApplication, 0, kTask, folder.PathOf("main.bco").c_str()), kSuccess);
    EXPECT_FALSE(AreSymbolsValidated(0, kTask));
    EXPECT_EQ(Call(dllValidateSymbols, 0, kTask), kSuccess);
    Program(
        [](Simulator::ProgramModel& program) { program.tasks[kTask].code[0x2A] = 0; });  // the library line's marker
    EXPECT_EQ(Call(dllValidateSymbols, 0, kTask), Failure(ErrorCode::SymbolsMismatch));

    folder.Write("main.bco", object + "zz\n");
    EXPECT_EQ(Call(dllOpenApplication, 0, kTask, folder.PathOf("main.bco").c_str()),
              Failure(ErrorCode::FileCorrupt, ".bcx"));
}

TEST_F(SourceToController, ErrorsOfAnIncludedFileNameItAndItsLine) {
    const std::string include = settings.Write(std::string(kIncludeFolder) + "defs.kvi", "N = 1\nN = )\nN = 2\n");
    const std::string source =
        folder.Write("main.kv", "HEADER\nINCLUDE \"defs.kvi\"\nEND HEADER\nPROGRAM\nN = 1\nEND PROGRAM\n");
    EXPECT_EQ(Call(dllCompile, source.c_str(), 1, &count, &errors, nullptr), Failure(ErrorCode::BuildErrors, source));
    ASSERT_GE(count, 1U);
    EXPECT_EQ(errors[0].file, include);
    EXPECT_EQ(errors[0].line, 2);
}

TEST_F(SourceToController, TheExampleProgramBuildsDownloadsAndRuns) {
    const std::optional<std::string> example = Platform::ReadFile(EXAMPLE_PROGRAM);
    ASSERT_TRUE(example.has_value());
    Build(folder.Write("square.kv", *example), "square.bcm");
    ASSERT_EQ(Call(dllOpenApplication, 0, 0, folder.PathOf("square.bco").c_str()), kSuccess);
    ASSERT_EQ(Call(dllLoadApplication, 0, 0), kSuccess);
    EXPECT_EQ(Call(dllRunApplication, 0, 0), kSuccess);
    EXPECT_EQ(TaskState(0), 3U);
}

}  // namespace
}  // namespace Vantorel::Stratova
