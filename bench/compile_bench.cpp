// Compile grows linearly: ten times as many statements, variables or functions take at most fifteen times as long.

#include <benchmark/benchmark.h>

#include <string>

#include "kavelcode/kavelcode.h"
#include "support/Ratios.h"
#include "support/TemporaryFolder.h"

namespace {

/// `count` statements that read and write one variable.
std::string Statements(int count) {
    std::string program;
    for (int i = 0; i < count; ++i) {
        program += "X = X + 1\n";
    }
    return program;
}

/// `count` variables, each declared and then assigned.
std::string Variables(int count) {
    std::string program;
    // All declarations come before the first assignment, so the compiler already knows all count
    // variables when it looks up the first. 10,000 variables make 20,000 lines.
    for (int i = 0; i < count; ++i) {
        program += "DIM V" + std::to_string(i) + " AS INTEGER\n";
    }
    for (int i = 0; i < count; ++i) {
        program += "V" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    }
    return program;
}

/// `count` functions after the program, each called from it.
std::string Functions(int count) {
    std::string program = "PROGRAM\n";
    // The calls come before the functions are defined, so each name is used ahead of its
    // definition.
    for (int i = 0; i < count; ++i) {
        program += "X = F" + std::to_string(i) + "(1)\n";
    }
    program += "END PROGRAM\n";
    for (int i = 0; i < count; ++i) {
        const std::string name = "F" + std::to_string(i);
        // Assigning to the function's own name sets its result. Each function takes five lines, so
        // 3,000 of them, with their calls and the two program lines, make 18,002.
        program += "FUNCTION " + name + "(BYVAL A AS INTEGER) AS INTEGER\nDIM B AS INTEGER\nB = A\n" + name +
                   " = B\nEND FUNCTION\n";
    }
    return program;
}

// Shared by the three benchmarks, which differ only in the text they pass. The folder belongs to
// one call and goes away with it, so the fixed file name cannot clash between runs.
void CompileProgram(benchmark::State& state, const std::string& program) {
    Vantorel::Testing::TemporaryFolder folder;
    // Written once before the loop, so that only Compile is timed.
    const std::string source = folder.Write("prog.bas", program);
    for (auto _ : state) {
        if (Compile(source.c_str(), nullptr, 1, KAVELCODE_COMPILE_QUIET) != 1) {
            state.SkipWithError("the program did not compile");
        }
    }
}

void CompileStatements(benchmark::State& state) {
    // The range is 64 bits wide and the generator takes an int; the counts registered below fit
    // easily.
    CompileProgram(state, Statements(static_cast<int>(state.range(0))));
}

void CompileVariables(benchmark::State& state) {
    CompileProgram(state, Variables(static_cast<int>(state.range(0))));
}

void CompileFunctions(benchmark::State& state) {
    CompileProgram(state, Functions(static_cast<int>(state.range(0))));
}

BENCHMARK(CompileStatements)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CompileVariables)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// Uses smaller counts than the others, but keeps the same step of ten between the two sizes.
BENCHMARK(CompileFunctions)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

// Each row sets the larger count against the smaller. With ten times the input, a limit of 15
// leaves room for half as much again over linear growth, while quadratic growth would come near
// 100.
int main(int argc, char** argv) {
    return Vantorel::Bench::RunAndShowRatios(
        argc, argv,
        {
            {"ten times the statements", "CompileStatements/100000", "CompileStatements/10000", 15},
            {"ten times the variables", "CompileVariables/10000", "CompileVariables/1000", 15},
            {"ten times the functions", "CompileFunctions/3000", "CompileFunctions/300", 15},
        });
}
