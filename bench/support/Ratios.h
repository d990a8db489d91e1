#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Vantorel::Bench {

/// The time of one benchmark over that of another, by their names without options ("Assemble/100000").
struct Ratio {
    std::string meaning;
    std::string measured;
    std::string reference;
    double atMost;
};

/// The main function of a benchmark program. Runs its benchmarks, then prints each ratio of their best wall-clock
/// times beside its goal. A missed goal is shown, and is no failure.
int RunAndShowRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

}  // namespace Vantorel::Bench
