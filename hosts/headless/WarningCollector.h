#pragma once
#include <mutex>
#include <string>
#include <vector>

// Keeps every "missing asset:" and "missing node:" line the engine logs while it lives.
class WarningCollector {
public:
    WarningCollector();
    ~WarningCollector();
    WarningCollector(const WarningCollector&) = delete;
    WarningCollector& operator=(const WarningCollector&) = delete;

    std::vector<std::string> warnings() const;

private:
    int listener_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};
