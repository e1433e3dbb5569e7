#pragma once
#include <string>
#include <vector>

// The dump's "sounds": every operation of the game's sound front while the log lives, with the
// time it was asked at. One log at a time (it takes the front's one listener).
class SoundLog {
public:
    struct Entry {
        double time = 0;
        std::string op;    // playBgSound, playEffect, playLoopEffect, stopLoopEffect, stopAllEffect, volume
        std::string name;  // empty for stopAllEffect and volume
        float value = 0;   // volume only
    };

    SoundLog();
    ~SoundLog();
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};
