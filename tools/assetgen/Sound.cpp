/*
 * Builds a mono float buffer by synthesis and turns it into WAV or MP3 bytes. The tone and noise
 * generators compute one sample at a time and mix it in through `add`, which sums, so sounds may
 * overlap. Edge fading and normalising rework what is already in the buffer, so they belong after
 * the last sound and before encoding. Both encoders go through `toPcm`, which clips beyond -1..1.
 */
#include "tools/assetgen/Sound.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Phase counts cycles, not radians; only its fraction matters, so 3.25 reads the same point as
// 0.25.
double waveAt(Sound::Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Sound::Wave::Sine: return std::sin(2 * kPi * p);
        // Runs from -1 at p = 0 up to 1 at 0.5 and back, passing 0 at 0.25 and 0.75.
        case Sound::Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Sound::Wave::Square: {
            // Band-limited by hand: a few odd harmonics sound softer than a hard edge.
            double s = 0;
            // Harmonics 1, 3, 5 and 7, each weighted 1/k.
            for (int k = 1; k <= 7; k += 2) s += std::sin(2 * kPi * p * k) / k;
            return s * 0.9;
        }
        case Sound::Wave::Saw: {
            double s = 0;
            for (int k = 1; k <= 6; ++k) s += std::sin(2 * kPi * p * k) / k;
            return s * 0.6;
        }
        case Sound::Wave::Bell:
            return 0.7 * std::sin(2 * kPi * p) + 0.25 * std::sin(2 * kPi * p * 2.01) + 0.12 * std::sin(2 * kPi * p * 3.98);
        case Sound::Wave::Pluck:
            return 0.8 * std::sin(2 * kPi * p) + 0.3 * std::sin(2 * kPi * p * 4.0);
        case Sound::Wave::Organ:
            return 0.6 * std::sin(2 * kPi * p) + 0.3 * std::sin(4 * kPi * p) + 0.15 * std::sin(6 * kPi * p);
    }
    return 0;
}

// Low byte first, as RIFF needs on any host: 258 is written as 2, 1.
void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 255));
    s.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& s, uint32_t v) {
    put16(s, static_cast<uint16_t>(v & 0xFFFF));
    put16(s, static_cast<uint16_t>(v >> 16));
}

std::vector<short> toPcm(const std::vector<float>& in) {
    std::vector<short> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // Clamping comes before scaling, since a louder mix would not fit a short.
        const double v = std::clamp(static_cast<double>(in[i]), -1.0, 1.0);
        out[i] = static_cast<short>(std::lround(v * 32767));
    }
    return out;
}
}  // namespace

// At least one sample is kept, so the modulo in `add` never divides by zero.
Sound::Sound(double seconds, bool looping)
    : samples_(static_cast<size_t>(std::max(1.0, seconds * kRate)), 0.0f), looping_(looping) {}

// Note 69 is 440 Hz and 12 notes double it: 81 gives 880.
double Sound::midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void Sound::add(long index, double v) {
    const long n = static_cast<long>(samples_.size());
    // % keeps the sign, hence the second step: with n = 100, -30 becomes 70 and 250 becomes 50.
    if (looping_) index = ((index % n) + n) % n;
    if (index < 0 || index >= n) return;
    samples_[static_cast<size_t>(index)] += static_cast<float>(v);
}

void Sound::tone(double start, double duration, double f0, double f1, Wave wave, double gain, double attack,
                 double decay, double vibrato) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(duration * kRate);
    const double release = std::min(0.03, duration * 0.3);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = duration > 0 ? t / duration : 0;
        // Glides by equal ratios: 220 to 880 Hz passes 440 halfway. Both frequencies must be above
        // zero.
        double f = f0 * std::pow(f1 / f0, k);
        if (vibrato > 0) f *= 1 + vibrato * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.15);
        // Summing the phase keeps the wave continuous while the frequency moves.
        phase += f / kRate;
        double env = t < attack ? t / attack : 1.0;
        if (decay > 0 && t >= attack) env *= std::exp(-(t - attack) / decay);
        const double left = duration - t;
        // Ramps the tail towards zero so the note doesn't end in a click.
        if (left < release) env *= left / release;
        add(first + i, gain * env * waveAt(wave, phase));
    }
}

void Sound::noise(double start, double duration, double gain, double colour, double attack, double decay,
                  unsigned seed) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(duration * kRate);
    // The same seed repeats the same noise; the unsigned arithmetic wraps by design.
    uint32_t state = seed * 2654435761u + 12345u;
    // One-pole low-pass for the body, its difference for the hiss; colour mixes them.
    const double cutoff = 200 + colour * colour * 9000;
    // Colour 0 gives a 200 Hz cutoff and a near 0.97; colour 1 gives 9200 Hz and about 0.27.
    const double a = std::exp(-2 * kPi * cutoff / kRate);
    double low = 0;
    const double release = std::min(0.03, duration * 0.3);
    for (long i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits map to -1 up to just below 1.
        const double white = (static_cast<double>(state >> 8) / 8388608.0) - 1.0;
        low = (1 - a) * white + a * low;
        // Above 0.75 only the hiss is used; otherwise the body, boosted 3.5 times at colour 0 and
        // 2 times at 0.75.
        const double v = colour > 0.75 ? (white - low) : low * (1.5 + 2 * (1 - colour));
        const double t = static_cast<double>(i) / kRate;
        double env = t < attack ? t / attack : 1.0;
        if (decay > 0 && t >= attack) env *= std::exp(-(t - attack) / decay);
        const double left = duration - t;
        if (left < release) env *= left / release;
        add(first + i, gain * env * v);
    }
}

void Sound::fadeEdges(double seconds) {
    // Half the buffer at most, so the two fades never overlap.
    const size_t n = std::min(samples_.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        samples_[i] *= k;
        samples_[samples_.size() - 1 - i] *= k;
    }
}

void Sound::normalize(double peak) {
    float mx = 0;
    for (float v : samples_) mx = std::max(mx, std::fabs(v));
    // Silence has no peak to divide by.
    if (mx <= 0) return;
    const float k = static_cast<float>(peak / mx);
    for (float& v : samples_) v *= k;
}

std::string Sound::wav() const {
    const std::vector<short> pcm = toPcm(samples_);
    const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    put32(s, 36 + bytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 1);  // mono
    put32(s, kRate);
    put32(s, kRate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, bytes);
    for (short v : pcm) put16(s, static_cast<uint16_t>(v));
    return s;
}

std::string Sound::mp3() const {
    std::vector<short> pcm = toPcm(samples_);
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 96);
    lame_set_quality(lame, 5);
    // The tag frame would have to be rewritten after encoding, which a plain append can't do.
    lame_set_bWriteVbrTag(lame, 0);
    lame_init_params(lame);
    // LAME's worst-case size: 1.25 bytes per sample plus 7200.
    std::vector<unsigned char> buf(pcm.size() * 5 / 4 + 7200);
    std::string out;
    const int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buf.data(),
                                     static_cast<int>(buf.size()));
    if (n > 0) out.append(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(n));
    // Drains the frames LAME still holds; without it the end of the sound is lost.
    const int m = lame_encode_flush(lame, buf.data(), static_cast<int>(buf.size()));
    if (m > 0) out.append(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(m));
    lame_close(lame);
    return out;
}

}  // namespace assetgen
