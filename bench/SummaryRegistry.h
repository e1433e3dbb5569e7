#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

// Plain-text summaries beside Google Benchmark's output: each benchmark file registers the flag
// that prints its one-line-per-case summary ("--render-summary", "--paint-summary", "--rooms").
// A summary gets the arguments that follow its flag.
using SummaryFunction = std::function<int(const std::vector<std::string>& args)>;

inline std::map<std::string, SummaryFunction>& summaryRegistry() {
    static std::map<std::string, SummaryFunction> registry;
    return registry;
}

inline bool registerSummary(const std::string& flag, SummaryFunction fn) {
    summaryRegistry()[flag] = std::move(fn);
    return true;
}

inline bool registerSummary(const std::string& flag, std::function<int()> fn) {
    return registerSummary(flag, SummaryFunction([fn = std::move(fn)](const std::vector<std::string>&) { return fn(); }));
}
