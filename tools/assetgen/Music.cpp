/*
 * Composes a tune from a seed and mixes it into one sound. A first pass writes the melody bar by
 * bar as scale degrees; a second turns degrees into frequencies and lays melody, chords, bass and
 * drums over each bar's start time. The random generator and the melody cursor run through the
 * whole first pass, so adding, removing or reordering a draw changes the notes that follow.
 */
#include "tools/assetgen/Music.h"

#include <cmath>
#include <vector>

#include "tools/assetgen/Rng.h"

namespace assetgen {

namespace {
// Major scale degrees in semitones.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
// Progressions as scale degrees (0 = I), one chord a bar.
constexpr int kProgressions[4][8] = {
    {0, 4, 5, 3, 0, 4, 3, 4}, {0, 3, 4, 0, 5, 3, 4, 0}, {0, 5, 3, 4, 0, 5, 1, 4}, {3, 4, 0, 5, 3, 4, 0, 0}};

// Folds the degree into 0..6 while counting octaves, so melodies and chords may leave the scale
// table at either end. Degree 9 becomes 2 an octave up, 4 + 12 = 16 semitones; degree -1 becomes 6
// an octave down, 11 - 12 = -1.
int degreeToSemis(int degree) {
    int oct = 0;
    while (degree < 0) { degree += 7; --oct; }
    while (degree >= 7) { degree -= 7; ++oct; }
    return kMajor[degree] + 12 * oct;
}
}  // namespace

Sound Music::render() const {
    const int beatsPerBar = waltz ? 3 : 4;
    const double beat = 60.0 / tempo;
    const double barLen = beat * beatsPerBar;
    Sound s(barLen * bars, true);
    Rng rng(seed);

    // Rhythms of one bar in eighth notes (lengths adding up to the bar).
    const std::vector<std::vector<int>> rhythms4 = {
        {2, 2, 2, 2}, {1, 1, 2, 2, 2}, {2, 1, 1, 4}, {3, 1, 2, 2}, {1, 1, 1, 1, 4}, {2, 2, 4}};
    // Three beats are six eighths, so each row here sums to 6, and each row above to 8. A row with
    // another sum would leave a gap or run into the next bar.
    const std::vector<std::vector<int>> rhythms3 = {{2, 2, 2}, {1, 1, 2, 2}, {4, 2}, {2, 1, 1, 2}};
    const auto& rhythms = waltz ? rhythms3 : rhythms4;

    // Phrase A: two bars of melody as (degree, eighths) that A' and A'' repeat with changes.
    struct Note { int degree; int len; };
    // The cursor is taken by reference, so a new bar carries on from the pitch where the last
    // composed bar stopped.
    auto makeBar = [&](int chordDegree, int& cursor) {
        std::vector<Note> bar;
        const auto& r = rhythms[static_cast<size_t>(rng.below(static_cast<int>(rhythms.size())))];
        for (size_t i = 0; i < r.size(); ++i) {
            if (i == 0) {
                // Land on a chord tone at the bar's start.
                const int tones[3] = {chordDegree, chordDegree + 2, chordDegree + 4};
                // Picks the chord tone nearest the cursor, trying each an octave lower and higher
                // too. With the cursor at 2 and chord 4, the tones 4, 6 and 8 also give -3, -1 and
                // 1, and 1 wins. On a tie the first one found stays.
                int best = tones[0];
                for (int t : tones)
                    for (int o = -7; o <= 7; o += 7)
                        if (std::abs(t + o - cursor) < std::abs(best - cursor)) best = t + o;
                cursor = best;
            } else {
                // A draw of 0 turns into a step of 1, so neighbouring notes in a bar differ.
                const int step = rng.below(5) - 2;
                cursor += step == 0 ? 1 : step;
            }
            // These two folds hold the cursor within -2..9: a step from 9 to 11 ends on 8.
            if (cursor > 9) cursor -= 3;
            if (cursor < -2) cursor += 3;
            bar.push_back({cursor, r[i]});
        }
        return bar;
    };
    // The mask maps any number, even a negative one, to a row 0..3.
    const int* prog = kProgressions[progression & 3];
    std::vector<std::vector<Note>> melody(static_cast<size_t>(bars));
    int cursor = 2;
    std::vector<std::vector<Note>> phraseA;
    for (int b = 0; b < bars; ++b) {
        const int chord = prog[b % 8];
        // Bars 0-1 are A, 2-3 A', 4-5 B and 6-7 A''; then the cycle starts again.
        const int part = (b / 2) % 4;  // A A' B A''
        if (part == 0) {
            melody[static_cast<size_t>(b)] = makeBar(chord, cursor);
            phraseA.push_back(melody[static_cast<size_t>(b)]);
        } else if ((part == 1 || part == 3) && phraseA.size() > static_cast<size_t>(b % 2)) {
            // A copy, so changing its last note below leaves the stored phrase as it was.
            auto bar = phraseA[static_cast<size_t>(b % 2)];
            if (b % 2 == 1) {
                // The answer ends on the tonic (A'') or the fifth (A').
                bar.back().degree = part == 3 ? 0 : 4;
            }
            melody[static_cast<size_t>(b)] = bar;
        } else {
            melody[static_cast<size_t>(b)] = makeBar(chord, cursor);
        }
    }

    const double eighth = beat / 2;
    for (int b = 0; b < bars; ++b) {
        const double t0 = b * barLen;
        const int chord = prog[b % 8];
        // Melody
        double t = t0;
        for (const Note& n : melody[static_cast<size_t>(b)]) {
            const double f = Sound::midi(root + 12 + degreeToSemis(n.degree));
            const double len = n.len * eighth;
            s.tone(t, len * 0.95, f, f, lead, 0.22, 0.006, len * 0.45 + 0.08, lead == Sound::Wave::Organ ? 0.004 : 0);
            t += len;
        }
        // Chords: soft pad, or off-beat stabs in the waltz.
        for (int k = 0; k < 3; ++k) {
            // Steps of two degrees stack thirds into a triad: chord 4 gives degrees 4, 6 and 8,
            // which are 7, 11 and 14 semitones above the root.
            const double f = Sound::midi(root + degreeToSemis(chord + 2 * k));
            if (waltz) {
                for (int bt = 1; bt < 3; ++bt) s.tone(t0 + bt * beat, beat * 0.8, f, f, chords, 0.05, 0.01, 0.25);
            } else {
                s.tone(t0, barLen, f, f, chords, 0.045, 0.12, 0);
                s.tone(t0 + 2 * beat, beat * 0.5, f * 2, f * 2, Sound::Wave::Pluck, 0.025, 0.004, 0.12);
            }
        }
        // Bass: root on the beat, fifth in between.
        for (int bt = 0; bt < beatsPerBar; ++bt) {
            // In a waltz the bass plays only the first beat, as the check below skips the rest;
            // the chord stabs fill beats two and three.
            const int deg = (bt % 2 == 0 || waltz) ? chord : chord + 4;
            const double f = Sound::midi(root - 12 + degreeToSemis(deg));
            if (waltz && bt > 0) continue;
            s.tone(t0 + bt * beat, beat * 0.9, f, f, Sound::Wave::Triangle, 0.2, 0.005, beat * 0.5);
        }
        if (drums) {
            for (int bt = 0; bt < beatsPerBar; ++bt) {
                const double tb = t0 + bt * beat;
                if (bt % 2 == 0) s.tone(tb, 0.16, 130, 48, Sound::Wave::Sine, 0.32, 0.002, 0.06);
                else s.noise(tb, 0.12, 0.09, 0.55, 0.002, 0.05, static_cast<unsigned>(b * 7 + bt));
                s.noise(tb + eighth, 0.05, 0.035, 1.0, 0.001, 0.015, static_cast<unsigned>(b * 13 + bt + 99));
                s.noise(tb, 0.04, 0.025, 1.0, 0.001, 0.012, static_cast<unsigned>(b * 17 + bt + 7));
            }
        }
    }
    // Must come last, since the layers add up and the final level is known only once all are in.
    s.normalize(0.8);
    return s;
}

}  // namespace assetgen
