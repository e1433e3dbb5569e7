/*
 * Maps seconds played to animation time: with duration 2, time 5 gives 1 looping, 2 otherwise.
 */
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::getAnimationTime() const {
    const float d = animation->duration;
    if (time <= 0 || d <= 0) return 0;
    if (loop) return std::fmod(time, d);
    return std::min(time, d);
}

}  // namespace engine
