#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/SummaryRegistry.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        auto it = summaryRegistry().find(argv[i]);
        if (it != summaryRegistry().end()) return it->second();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
