/*
 * Runs PreCompile, Compile and Assemble where their output cannot be stored, and checks that they
 * return 0 and name the file they could not create. The first test refuses writes in the whole
 * folder, so even the error file fails and the message has to reach the console. The second only
 * caps the size of files, so the small error file can still be written and holds the message. Both
 * use the fixture's temporary folder and axis definitions.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <map>
#include <string>

#include "Common/CStdioMemFile.h"
#include "kavelcode/kavelcode.h"
#include "support/SmallFileSystem.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

using namespace Testing;

constexpr uint32_t kQuiet = 1;
constexpr uint32_t kTrace = 2;

/// A run of the compiler library in a folder that refuses new content, what it says on the console, and the file
/// that must keep its bytes.
struct CompilerRun {
    std::string name;
    std::map<std::string, std::string> files;
    std::string kept;
    std::function<int32_t()> run;
    std::string console;
};

struct RefusedCompilerWrites : testing::Test {
    TemporaryFolder folder;
    CStdioMemFile axes{std::string("DEFINE X 0\n")};

    int32_t Precompile(const char* name, uint32_t flags) {
        return PreCompile(folder.PathOf(name).c_str(), "", 1, flags, &axes);
    }
    int32_t CompileFile(const char* name, uint32_t flags) { return Compile(folder.PathOf(name).c_str(), "", 1, flags); }
};

TEST_F(RefusedCompilerWrites, EveryRunFailsAndKeepsTheOldObject) {
    const CompilerRun runs[] = {
        {"a precompile",
         {{"prog.kv", "PROGRAM\nEND PROGRAM\n"}},
         "prog.kv",
         [&] { return Precompile("prog.kv", kQuiet); },
         "Unable to create ErrorOutputFile " + folder.PathOf("progComp.err") + "\n"},
        {"a compile",
         {{"prog.bas", "PROGRAM\nEND PROGRAM\n"}},
         "prog.bas",
         [&] { return CompileFile("prog.bas", kQuiet); },
         "Unable to create ErrorOutputFile " + folder.PathOf("progComp.err") + "\n"},
        {"an assembly",
         {{"prog.bcm", "\torg\tp:\n\t\tnop\n"}, {"prog.bco", "old object"}},
         "prog.bco",
         [&] { return Assemble(folder.PathOf("prog.bcm").c_str(), "", 1, kQuiet); },
         "Unable to create ErrorOutputFile " + folder.PathOf("progAsm.err") + "\n"},
    };
    for (const Refusal refusal : {Refusal::DiskFull, Refusal::ReadOnly}) {
        for (const CompilerRun& run : runs) {
            SCOPED_TRACE(run.name + " on " + NameOf(refusal));
            const SmallFileSystem small(folder.Path());
            for (const auto& [name, bytes] : run.files) {
                folder.Write(name, bytes);
            }
            // The run's files must be in place before this call, because the folder takes no new
            // content after it.
            small.Refuse(refusal);
            testing::internal::CaptureStdout();
            EXPECT_EQ(run.run(), 0);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), run.console);
            // The kept name has to be a key of the run's files, or at() throws. For the two
            // compiles it is the source, for the assembly the object that was there before the
            // run.
            EXPECT_EQ(folder.Read(run.kept), run.files.at(run.kept));
        }
    }
}

/// Files of this process can grow to this many bytes only, for as long as the object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends a process that writes past the limit. With the signal ignored,
        // the write fails with an error instead and the test goes on.
        std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit stays as it was: an unprivileged process could not raise it again, and
        // the destructor has to restore the old soft limit.
        const rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

// The program and its outputs fit, the parser traces do not.
TEST_F(RefusedCompilerWrites, ARunWhoseTraceCannotBeWrittenFailsAndSaysSo) {
    folder.Write("src/prog.kv", "PROGRAM\nDWELL 1\nEND PROGRAM\n");
    // Set after the source is written, and held until the end of the test, so it covers both runs.
    const FileSizeLimit limit(1024);
    EXPECT_EQ(Precompile("src/prog.kv", kQuiet | kTrace), 0);
    EXPECT_THAT(folder.Read("src/progComp.err"),
                testing::HasSubstr("SYS|Unable to create parser debug file " + folder.PathOf("srcpreydb.err") + "|"));
    // The second run compiles what the first one wrote, so the failed precompile must still have
    // left its output behind.
    ASSERT_TRUE(folder.Has("src/prog.bas"));
    EXPECT_EQ(CompileFile("src/prog.bas", kQuiet | kTrace), 0);
    EXPECT_THAT(folder.Read("src/progComp.err"),
                testing::HasSubstr("SYS|Unable to create parser debug file " + folder.PathOf("srcydb.err") + "|"));
}

}  // namespace
}  // namespace Vantorel::Kavelcode
