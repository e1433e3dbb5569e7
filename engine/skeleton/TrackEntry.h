#pragma once
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// One animation on a track: playing (the track's current entry) or waiting behind it.
struct TrackEntry {
    int trackIndex = 0;
    const SkeletonData::Animation* animation = nullptr;
    bool loop = false;
    float delay = 0;       // seconds after the entry before it (or after it was set, on an empty track)
    float time = 0;        // seconds played; negative while its delay runs
    int completions = 0;   // full plays so far
    bool started = false;  // its start was reported
    float startAt = -1;    // while waiting next in line: the time of the entry before it at which it starts

    const std::string& getAnimationName() const { return animation->name; }
    bool isLoop() const { return loop; }
    float getDuration() const { return animation->duration; }
    // Time within the animation: wrapped when looping, held at the end otherwise.
    float getAnimationTime() const;
};

}  // namespace engine
