// How fast the assembler goes: against GNU as on a like text of labels, immediates and branches, and over ten times
// the lines of a program that calls a library.

#include <fmt/format.h>

#include "kavelcode/kavelcode.h"
#include "support/ChildProcess.h"
#include "support/Ratios.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Bench {
namespace {

// Writes generated assembler text to one temporary folder and times the assembler on it, and times
// GNU as on text of the same shape. The folder is a static made at the first call and shared by
// the benchmarks, so a library written there lies beside the source that calls it. The text is
// built and written before the timed loop starts. The names and line counts given at registration
// are what main uses to pair the results into ratios.
Testing::TemporaryFolder& Folder() {
    static Testing::TemporaryFolder folder;
    return folder;
}

/// Four lines at a time: a label, an immediate, a forward branch, an operation.
std::string AssemblyText(int64_t lines, int64_t callEvery = 0, int64_t functions = 1) {
    std::string text = "\t.ver\t200003\n\torg\tp:\n";
    // The division drops a remainder, so the count should be a multiple of four: 1,000,000 lines
    // make 250,000 blocks.
    for (int64_t block = 0; block < lines / 4; ++block) {
        // Each branch goes to the label of the next block, so the assembler meets the name before
        // its definition.
        fmt::format_to(std::back_inserter(text), "L{}\n\t\tpushc_i\t\t${:08x}\n\t\tbra\t\tL{}\n\t\tadd_i\n", block,
                       block * 7, block + 1);
        // The test for zero comes first and keeps the remainder from dividing by zero; for the
        // same reason any other callEvery must be at least 4. With 32, every eighth block gets a
        // call, starting with block 0.
        if (callEvery != 0 && block % (callEvery / 4) == 0) {
            // The remainder keeps the number below functions, so it names one that LibraryText
            // wrote. With 3,003 functions, block 8 calls FF56.
            fmt::format_to(std::back_inserter(text), "\t\tdclspc\t\t%LIB *\n\t\tcallp\t\t%LIB bench.lco@FF{}\n",
                           block * 7 % functions);
        }
    }
    // The last block branches to this label, so without it that branch would have no target.
    return text + fmt::format("L{}\n\t\tend\n", lines / 4);
}

// Uses the same block count, labels and immediates as AssemblyText, so that both assemblers do
// like work.
std::string GnuText(int64_t lines) {
    std::string text = "\t.text\n";
    for (int64_t block = 0; block < lines / 4; ++block) {
        fmt::format_to(std::back_inserter(text), "L{}:\n\tmovl $0x{:08x}, %eax\n\tjmp L{}\n\taddl %ebx, %eax\n", block,
                       block * 7, block + 1);
    }
    return text + fmt::format("L{}:\n\tret\n", lines / 4);
}

/// A library object of functions that each use a global of their own.
std::string LibraryText(int64_t functions) {
    std::string text = "\t.ver\t200003\n\torg\tp:\n\t.file\t\t0,bench.kvl\n";
    for (int64_t f = 0; f < functions; ++f) {
        fmt::format_to(std::back_inserter(text),
                       "\t.blf\tFF{0}\nFF{0}\n\t.ln\t\t{0}\n\t\t.obj 0000004a \n\t\t.obj 00000007 %EXT FG{0}\n"
                       "\t\t.obj 0000008b 00000000 00000001\n\t.elf\t$00000001\n",
                       f);
    }
    // Defines the FG globals that the functions above name as external, one for each, so both
    // loops must run over the same count.
    for (int64_t f = 0; f < functions; ++f) {
        fmt::format_to(std::back_inserter(text),
                       "\t.big\tFG{0}\n\torg\ty:\n\t.def\tFG{0}\n\t.val\tFG{0}\n\t.scl\t2\n\t.type\t$4\n\t.endef\n"
                       "FG{0}\t\tbsc\t1\n\t.eig\n",
                       f);
    }
    return text;
}

// Any result but 1 ends the benchmark with an error instead of a time.
void AssembleFile(benchmark::State& state, const std::string& name) {
    for (auto _ : state) {
        if (Assemble(name.c_str(), nullptr, 1, KAVELCODE_ASSEMBLE_QUIET) != 1) {
            state.SkipWithError("the assembly failed");
            return;
        }
    }
    // The rate counts the lines asked for, without the lines that calls add.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Assemble(benchmark::State& state) {
    const std::string name = fmt::format("plain{}.bcm", state.range(0));
    const std::string source = Folder().Write(name, AssemblyText(state.range(0)));
    AssembleFile(state, source);
}
BENCHMARK(BM_Assemble)->Name("Assemble")->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_GnuAs(benchmark::State& state) {
    const std::string source = Folder().Write(fmt::format("gnu{}.s", state.range(0)), GnuText(state.range(0)));
    for (auto _ : state) {
        // The process starts and ends inside the loop, so its start-up counts in the time.
        Testing::ChildProcess as({"as", "-o", Folder().PathOf("gnu.o"), source});
        if (as.Finish() != 0) {
            state.SkipWithError("GNU as failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GnuAs)->Name("GnuAs")->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// One library call every 33 lines, into a library of a function for every 333 lines: a million lines make 30,000
// calls into 3,000 functions.
void BM_AssembleLinking(benchmark::State& state) {
    const int64_t lines = state.range(0);
    const int64_t functions = lines / 333;
    // The file name must match the one in the callp lines of AssemblyText, and the library must be
    // there before the assembler runs.
    Folder().Write("bench.lco", LibraryText(functions));
    const std::string source = Folder().Write(fmt::format("linking{}.bcm", lines), AssemblyText(lines, 32, functions));
    AssembleFile(state, source);
}
BENCHMARK(BM_AssembleLinking)
    ->Name("AssembleLinking")
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace
}  // namespace Vantorel::Bench

int main(int argc, char** argv) {
    return Vantorel::Bench::RunAndShowRatios(
        argc, argv,
        {
            {"Assemble over GNU as on 1,000,000 like lines", "Assemble/1000000", "GnuAs/1000000", 2.0},
            {"Assemble with library calls, 1,000,000 over 100,000 lines", "AssembleLinking/1000000",
             "AssembleLinking/100000", 15.0},
        });
}
