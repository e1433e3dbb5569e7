#pragma once
#include <string>
#include <vector>

namespace assetgen {

// A mono sound being synthesised at 44.1 kHz, written as 16-bit WAV or as MP3 (libmp3lame).
// With `looping` set, whatever runs past the end wraps round to the start, so the sound loops
// without a seam.
class Sound {
public:
    static constexpr int kRate = 44100;
    enum class Wave { Sine, Triangle, Square, Saw, Bell, Pluck, Organ };

    explicit Sound(double seconds, bool looping = false);

    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }

    // A note from f0 to f1 Hz (glide), attack/decay in seconds; `decay` is the time constant of
    // the exponential fade after the attack (0 = hold to the end, then a short release).
    void tone(double start, double duration, double f0, double f1, Wave wave, double gain, double attack = 0.005,
              double decay = 0, double vibrato = 0);
    // Filtered noise: `colour` 0 = deep rumble .. 1 = bright hiss; gain follows attack/decay.
    void noise(double start, double duration, double gain, double colour, double attack = 0.002, double decay = 0,
               unsigned seed = 1);
    // Fades the first and last `seconds` (one-shot effects only).
    void fadeEdges(double seconds);
    void normalize(double peak = 0.89);

    std::string wav() const;
    std::string mp3() const;

    static double midi(double note);  // frequency of a MIDI note number

private:
    void add(long index, double v);
    std::vector<float> samples_;
    bool looping_;
};

}  // namespace assetgen
