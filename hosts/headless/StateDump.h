#pragma once
#include <nlohmann/json.hpp>
#include <string>

class PictureSequence;
class RecordingHostBridge;
class SoundLog;
class WarningCollector;

namespace engine {
class Node;
}

// The runner's "dump": time, window, the running scene's tree, the game's state, and what went to
// the host, the speakers and the disk so far. Any source may be null (its list is then empty).
class StateDump {
public:
    struct Sources {
        const RecordingHostBridge* host = nullptr;
        const SoundLog* sounds = nullptr;
        const PictureSequence* pictures = nullptr;
        const WarningCollector* warnings = nullptr;
    };

    static nlohmann::json build(const Sources& sources);
    // Builds the dump and writes it to this full path; returns why not, or "" when written.
    static std::string write(const Sources& sources, const std::string& path);
    // One node and everything below it.
    static nlohmann::json node(const engine::Node* node);
    // Numbers rounded to 1e-4, so float noise does not fill the dump.
    static double round(double v);
};
