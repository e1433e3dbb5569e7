/*
 * Registers a listener when built, stores the text of warning lines in lines, and unregisters when
 * destroyed.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects the warning lines logged while it lives.
class WarningLog {
public:
    WarningLog() {
        id_ = engine::Log::addListener([this](engine::Log::Level level, const std::string& text) {
            if (level == engine::Log::Level::Warning) lines.push_back(text);
        });
    }
    ~WarningLog() { engine::Log::removeListener(id_); }
    // The listener captures this, so a copy would collect nothing, yet its destructor would remove
    // the original's listener.
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    // A line counts once however often it holds the fragment.
    int count(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(fragment) != std::string::npos;
        return n;
    }
    void clear() { lines.clear(); }
    size_t size() const { return lines.size(); }
    bool empty() const { return lines.empty(); }

    std::vector<std::string> lines;

private:
    int id_ = 0;
};
