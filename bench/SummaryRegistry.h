#pragma once
#include <functional>
#include <map>
#include <string>

// Plain-text summaries beside Google Benchmark's output: each benchmark file registers the flag
// that prints its one-line-per-case summary ("--render-summary", "--paint-summary").
using SummaryFunction = std::function<int()>;

inline std::map<std::string, SummaryFunction>& summaryRegistry() {
    static std::map<std::string, SummaryFunction> registry;
    return registry;
}

inline bool registerSummary(const std::string& flag, SummaryFunction fn) {
    summaryRegistry()[flag] = std::move(fn);
    return true;
}
