#pragma once
#include <cstdint>
#include <string>

#include "tools/assetgen/Sound.h"

namespace assetgen {

// A short cheerful looping tune: a melody in phrases (A A' B A''), chords, bass and light drums.
// Each room gets its own tempo, key, instruments and seed, so every room sounds like itself.
struct Music {
    int tempo = 110;          // beats per minute
    int root = 60;            // MIDI note of the key's tonic
    int bars = 8;             // 4 beats each
    Sound::Wave lead = Sound::Wave::Bell;
    Sound::Wave chords = Sound::Wave::Sine;
    bool drums = true;
    bool waltz = false;       // 3 beats a bar
    uint64_t seed = 1;
    int progression = 0;      // which chord progression (0..3)

    Sound render() const;
};

}  // namespace assetgen
