/*
 * Runs the benchmarks through a console reporter that also keeps the shortest time per iteration
 * under each benchmark's name, then divides those times pairwise once all runs are done.
 */
#include "support/Ratios.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

namespace Vantorel::Bench {
namespace {

class BestTimes : public benchmark::ConsoleReporter {
public:
    BestTimes() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A failed run records no time and turns the exit code to 1. Aggregates such as mean
            // and median are passed over, so only real repetitions count.
            if (run.error_occurred) {
                failed = true;
            } else if (run.run_type == Run::RT_Iteration) {
                const benchmark::BenchmarkName& name = run.run_name;
                const std::string key = name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
                const double time = run.real_accumulated_time / static_cast<double>(run.iterations);
                // An existing entry survives emplace, so repetitions of 3.0, 2.5 and 2.8 leave
                // 2.5.
                double& best = seconds.emplace(key, time).first->second;
                best = std::min(best, time);
            }
        }
    }

    std::map<std::string, double> seconds;
    bool failed = false;
};

}  // namespace

int RunAndShowRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    BestTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();

    for (const Ratio& ratio : ratios) {
        // A command-line filter can leave out either benchmark, and operator[] would then insert
        // it with time 0.
        if (times.seconds.contains(ratio.measured) && times.seconds.contains(ratio.reference)) {
            const double value = times.seconds[ratio.measured] / times.seconds[ratio.reference];
            fmt::print("ratio: {}: {:.2f} (goal: at most {:.2f}, {})\n", ratio.meaning, value, ratio.atMost,
                       value <= ratio.atMost ? "met" : "missed");
        } else {
            fmt::print("ratio: {}: not measured\n", ratio.meaning);
        }
    }
    return times.failed ? 1 : 0;
}

}  // namespace Vantorel::Bench
