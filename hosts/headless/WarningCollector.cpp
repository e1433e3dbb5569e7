/*
 * The constructor registers a log listener that stores matching lines under a mutex, so warnings()
 * can copy them from another thread; the destructor unregisters it, because the listener captures
 * this.
 */
#include "hosts/headless/WarningCollector.h"

#include "engine/base/Log.h"

WarningCollector::WarningCollector() {
    listener_ = engine::Log::addListener([this](engine::Log::Level, const std::string& line) {
        if (line.rfind("missing asset:", 0) != 0 && line.rfind("missing node:", 0) != 0) return;
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

WarningCollector::~WarningCollector() { engine::Log::removeListener(listener_); }

std::vector<std::string> WarningCollector::warnings() const {
    std::lock_guard lock(mutex_);
    return lines_;
}
