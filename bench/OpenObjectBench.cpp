// How the time to open a program's object text grows with its size: ten times the lines should take about ten times
// as long.

#include <fmt/format.h>

#include "Core/symbols/ObjectTextReader.h"
#include "support/Ratios.h"

namespace Vantorel::Bench {
namespace {

/// Statements of code with their line records, a function with a local, globals and arrays, and repeated words.
std::string ObjectText(int64_t statements) {
    std::string text = "\t.ver\t\t200003\n\t.org\t\tp:$00000000\n";
    for (int64_t s = 0; s < statements; ++s) {
        fmt::format_to(std::back_inserter(text),
                       "0000008d \n\t.ln\t\t{},${:08x}\n00000002 {:08x} \n00000001 00000001 \n", s + 1, 3 * s + 1, s);
        if (s % 100 == 0) {
            fmt::format_to(std::back_inserter(text),
                           "\t.bf\t\t{0},${1:08x}\n\t.def\t\tFF{0}\n\t.val\t\t$00000000\n\t.scl\t\t2\n\t.type\t\t$24\n"
                           "\t.endef\t\n\t.def\t\tFL{0}\n\t.val\t\t1\n\t.scl\t\t1\n\t.type\t\t$4\n\t.endef\t\n"
                           "\t.ef\t\t{0},${1:08x}\n",
                           s + 1, 3 * s + 1);
        }
    }
    text += "\t.file\t\t\t0,bench.kv\n\t.org\t\ty:$00000000\n";
    for (int64_t g = 0; g < statements / 10; ++g) {
        fmt::format_to(std::back_inserter(text),
                       "\t.def\t\tFG{0}\n\t.val\t\t${0:08x}\n\t.scl\t\t2\n\t.type\t\t$34\n\t.size\t\t4\n\t.dim\t\t4\n"
                       "\t.strt\t\t0\n\t.size\t\t4\n\t.endef\t\n00000000 @DUP 00000004 \n",
                       4 * g);
    }
    return text;
}

void BM_OpenObject(benchmark::State& state) {
    const std::string text = ObjectText(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Stratova::ConvertObjectText(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_OpenObject)
    ->Name("OpenObject")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace
}  // namespace Vantorel::Bench

int main(int argc, char** argv) {
    return Vantorel::Bench::RunAndShowRatios(
        argc, argv,
        {
            {"Opening object text, 100,000 over 10,000 statements", "OpenObject/100000", "OpenObject/10000", 12.0},
        });
}
