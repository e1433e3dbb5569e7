#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {
class NullAudioEngine;
}

// The dump's "sounds": what the null audio backend was asked, read back as the game's sound front
// operations (playBgSound, playEffect, playLoopEffect, stopLoopEffect, stopAllEffect) and the
// sound switch's volume changes. The host calls stamp() after launch and after every tick; the
// calls that came in since get that time.
class SoundLog {
public:
    struct Entry {
        double time = 0;
        std::string op;
        std::string name;  // empty for stopAllEffect and volume
        float value = 0;   // volume only
    };

    explicit SoundLog(const engine::NullAudioEngine* audio) : audio_(audio) {}

    void stamp(double time);
    const std::vector<Entry>& entries() const { return entries_; }

private:
    void add(double time, std::string op, std::string name, float value = 0);

    const engine::NullAudioEngine* audio_;
    size_t seen_ = 0;
    std::map<unsigned, std::string> loops_;  // effect id -> file, for stopLoopEffect's name
    std::vector<Entry> entries_;
};
