// How fast a source goes from .kv to .bco: against `gcc -O0 -c` on a like C function, and over ten times the lines.
// The program is made of assignments, branches and moves; the peak memory of the process is shown as "peak_MiB".

#include <fmt/format.h>
#include <sys/resource.h>

#include "Common/CStdioMemFile.h"
#include "kavelcode/kavelcode.h"
#include "support/ChildProcess.h"
#include "support/Ratios.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Bench {
namespace {

// Generates programs, takes them through the precompiler, compiler and assembler, and times the
// whole build, the first step alone, and gcc on a like C text. The steps pass their work on as
// files in one shared temporary folder: the .kv source, then .bas, then .bcm, all under one base
// name. Sources are written before timing starts. Each loop stops at the first failure and reports
// it.
Testing::TemporaryFolder& Folder() {
    static Testing::TemporaryFolder folder;
    return folder;
}

/// Four lines at a time: an assignment with C operators, a branch, a move (or, without moves, a second assignment)
/// and the branch's end.
std::string Source(int64_t lines, bool moves = true) {
    std::string text =
        "HEADER\nDEFINE STEP 2\nEND HEADER\nDECLARATIONS\nGLOBAL x AS INTEGER\nEND DECLARATIONS\nPROGRAM\n";
    // The frame around the blocks comes on top of the count: 100,000 lines make 25,000 blocks plus
    // eight lines of frame.
    for (int64_t block = 0; block < lines / 4; ++block) {
        // The operands vary from block to block. Block 8 gives "STEP * 1", "x != 8" and "Y -2",
        // since 8 % 7 is 1 and 8 % 3 is 2.
        fmt::format_to(std::back_inserter(text), "x = x + STEP * {}\nIF x > 5 && x != {} THEN\n    {}\nEND IF\n",
                       block % 7, block, moves ? fmt::format("MOVEINC X 1.5 Y -{} F10", block % 3) : "x = x - 1");
    }
    return text + "END PROGRAM\n";
}

// Move is only declared, which is enough because gcc is run with -c and does not link. The factor
// 2 is the value that STEP has in the other source.
std::string CSource(int64_t lines) {
    std::string text = "void Move(int axis, double distance, double speed);\nvoid Program(void) {\n    int x = 0;\n";
    for (int64_t block = 0; block < lines / 4; ++block) {
        // Doubled braces come out of the formatter as single ones.
        fmt::format_to(std::back_inserter(text),
                       "    x = x + 2 * {};\n    if (x > 5 && x != {}) {{\n        Move(0, 1.5, 10.0);\n    }}\n",
                       block % 7, block);
    }
    return text + "}\n";
}

// Linux gives ru_maxrss in KiB, hence the division. It is the highest value since the process
// began and never falls, so a later benchmark shows at least the peak of those before it. Child
// processes such as gcc are not counted in it.
double PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// Precompiles, compiles and assembles; what the first step that fails reports, or nothing.
std::string Build(const std::string& base, CStdioMemFile& axes) {
    // Compile reads the .bas file, so it runs only when PreCompile has returned 1.
    if (PreCompile((base + ".kv").c_str(), nullptr, KAVELCODE_GRAMMAR_AXES, KAVELCODE_PRECOMPILE_QUIET, &axes) != 1 ||
        Compile((base + ".bas").c_str(), nullptr, 0, KAVELCODE_COMPILE_QUIET) != 1) {
        // Read takes a name within the folder, so the folder's path and the separator after it are
        // cut off: a base ending in "/plain100000" gives "plain100000Comp.err". The text is cut to
        // 300 characters to keep the message short.
        return Folder().Read(base.substr(Folder().Path().size() + 1) + "Comp.err").substr(0, 300);
    }
    if (Assemble((base + ".bcm").c_str(), nullptr, 0, KAVELCODE_ASSEMBLE_QUIET) != 1) {
        return Folder().Read(base.substr(Folder().Path().size() + 1) + "Asm.err").substr(0, 300);
    }
    // Empty text is how BuildSource knows that all three steps passed.
    return {};
}

void BuildSource(benchmark::State& state, bool moves) {
    // The prefix keeps the programs with and without moves in separate files, since both run at
    // the same line counts.
    const std::string name = fmt::format("{}{}", moves ? "moves" : "plain", state.range(0));
    const std::string base = Folder().PathOf(name);
    Folder().Write(name + ".kv", Source(state.range(0), moves));
    // Names the axes X and Y that the moves use. It is held in memory, and the same object serves
    // every pass.
    CStdioMemFile axes(std::string("DEFINE X 0\nDEFINE Y 1\n"));
    for (auto _ : state) {
        if (const std::string failure = Build(base, axes); !failure.empty()) {
            state.SkipWithError(("the program did not build: " + failure).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["peak_MiB"] = PeakMebibytes();
}

void BM_Build(benchmark::State& state) {
    BuildSource(state, true);
}
BENCHMARK(BM_Build)
    ->Name("Build")
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void BM_BuildWithoutMoves(benchmark::State& state) {
    BuildSource(state, false);
}
BENCHMARK(BM_BuildWithoutMoves)
    ->Name("BuildWithoutMoves")
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void BM_Precompile(benchmark::State& state) {
    // Source adds moves unless told otherwise, so this program has the same text as the one for
    // Build.
    const std::string source = Folder().Write(fmt::format("pre{}.kv", state.range(0)), Source(state.range(0)));
    CStdioMemFile axes(std::string("DEFINE X 0\nDEFINE Y 1\n"));
    for (auto _ : state) {
        if (PreCompile(source.c_str(), nullptr, KAVELCODE_GRAMMAR_AXES, KAVELCODE_PRECOMPILE_QUIET, &axes) != 1) {
            state.SkipWithError("the program did not precompile");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["peak_MiB"] = PeakMebibytes();
}
BENCHMARK(BM_Precompile)
    ->Name("Precompile")
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void BM_Gcc(benchmark::State& state) {
    const std::string source = Folder().Write(fmt::format("like{}.c", state.range(0)), CSource(state.range(0)));
    for (auto _ : state) {
        // The time takes in starting the compiler as well as its work.
        Testing::ChildProcess gcc({"gcc", "-O0", "-c", "-o", Folder().PathOf("like.o"), source});
        if (gcc.Finish() != 0) {
            state.SkipWithError("gcc failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// One size is enough, as this time is only the base for the three ratios at 100,000 lines.
BENCHMARK(BM_Gcc)->Name("Gcc")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
}  // namespace Vantorel::Bench

// The rows against gcc compare equal line counts, and the others compare a program with one a
// tenth of its size. The names must agree with those registered above.
int main(int argc, char** argv) {
    return Vantorel::Bench::RunAndShowRatios(
        argc, argv,
        {
            {"Build from .kv to .bco over gcc -O0 on 100,000 like lines", "Build/100000", "Gcc/100000", 0.2},
            {"Build, 1,000,000 over 100,000 lines", "Build/1000000", "Build/100000", 15.0},
            {"Build without moves over gcc -O0 on 100,000 like lines", "BuildWithoutMoves/100000", "Gcc/100000", 0.2},
            {"Build without moves, 1,000,000 over 100,000 lines", "BuildWithoutMoves/1000000",
             "BuildWithoutMoves/100000", 15.0},
            {"Precompile over gcc -O0 on 100,000 like lines", "Precompile/100000", "Gcc/100000", 0.2},
            {"Precompile, 1,000,000 over 100,000 lines", "Precompile/1000000", "Precompile/100000", 15.0},
        });
}
