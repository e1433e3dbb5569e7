/*
 * Looks through the arguments for a registered summary flag; the first match runs alone and its
 * result becomes the exit code, otherwise the benchmarks run.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/SummaryRegistry.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        auto it = summaryRegistry().find(argv[i]);
        if (it != summaryRegistry().end()) return it->second(std::vector<std::string>(argv + i + 1, argv + argc));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
