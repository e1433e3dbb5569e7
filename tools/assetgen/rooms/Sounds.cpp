// Effects with their own character and one looping tune per room.
#include <cmath>

#include "tools/assetgen/Music.h"
#include "tools/assetgen/Sound.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {
using W = Sound::Wave;

// Layers are mixed into a buffer of fixed length. A tone takes its start, its length and the
// pitches it slides between. The sine climbs one octave, and the bell joins at 0.05 while it still
// sounds, ending at 0.20 inside the 0.22 seconds.
Sound buttonUp() {  // a bright rising "pop"
    Sound s(0.22);
    s.tone(0, 0.12, 520, 1040, W::Sine, 0.6, 0.002, 0.05);
    s.tone(0.05, 0.15, 1320, 1320, W::Bell, 0.3, 0.002, 0.05);
    return s;
}
// Both layers climb two octaves in step, the quieter one an octave above, so they are heard as one
// sound.
Sound jump() {  // springy boing
    Sound s(0.45);
    s.tone(0, 0.4, 180, 720, W::Triangle, 0.55, 0.004, 0.16, 0.03);
    s.tone(0, 0.4, 360, 1440, W::Sine, 0.15, 0.004, 0.12);
    return s;
}
// The noise fades into two bells. They enter at 0.08 and 0.16, about a fifth apart (880 and 1318
// Hz), and both end by 0.5.
Sound liftButton() {  // a soft whoosh up into a chime
    Sound s(0.5);
    s.noise(0, 0.25, 0.25, 0.6, 0.12, 0.05, 3);
    s.tone(0.08, 0.4, 880, 880, W::Bell, 0.35, 0.003, 0.15);
    s.tone(0.16, 0.34, 1318, 1318, W::Bell, 0.25, 0.003, 0.12);
    return s;
}
// The parts follow one another in time: click at 0, whirr from 0.04 to 0.20, clack at 0.20. Moving
// one of them means moving its neighbours.
Sound takePhotos() {  // shutter: click, whirr, clack
    Sound s(0.5);
    s.noise(0, 0.03, 0.9, 1.0, 0.0005, 0.008, 5);
    s.tone(0, 0.03, 2400, 1800, W::Square, 0.2, 0.0005, 0.01);
    s.noise(0.04, 0.16, 0.18, 0.5, 0.01, 0.1, 6);
    s.noise(0.2, 0.05, 0.7, 0.9, 0.0005, 0.015, 7);
    s.tone(0.2, 0.06, 900, 500, W::Square, 0.2, 0.0005, 0.02);
    return s;
}
Sound tieDongXi() {  // sticking something on: a soft pat with a squish
    Sound s(0.35);
    s.noise(0, 0.08, 0.6, 0.3, 0.002, 0.03, 8);
    s.tone(0, 0.12, 300, 150, W::Sine, 0.5, 0.002, 0.04);
    s.tone(0.06, 0.2, 700, 1000, W::Sine, 0.12, 0.01, 0.06);
    return s;
}
Sound jianZi() {  // tweezers: a tiny metallic tick-tick
    Sound s(0.25);
    s.tone(0, 0.06, 4200, 4000, W::Bell, 0.35, 0.0005, 0.012);
    s.noise(0, 0.02, 0.3, 1.0, 0.0005, 0.006, 9);
    s.tone(0.09, 0.08, 3600, 3500, W::Bell, 0.3, 0.0005, 0.015);
    return s;
}
Sound buttonClothes() {  // sparkle: a quick twinkling arpeggio
    Sound s(0.8);
    // MIDI note numbers for a C major chord spread upwards: C, E, G, C, E. Sound::midi turns them
    // into frequencies.
    const double notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) {
        const double f = Sound::midi(notes[i]);
        // Notes start 0.06 apart but last 0.5, so they ring over one another. The last starts at
        // 0.24 and ends at 0.74, within the 0.8 seconds.
        s.tone(i * 0.06, 0.5, f, f, W::Bell, 0.3, 0.002, 0.12);
    }
    s.noise(0, 0.5, 0.05, 1.0, 0.05, 0.15, 10);
    return s;
}
Sound shower() {  // loop: running water with droplets
    Sound s(2.0, true);
    // The two noise beds run the full 2.0 seconds, so the sound has no gap where it repeats.
    s.noise(0, 2.0, 0.35, 0.8, 0.0, 0, 11);
    s.noise(0, 2.0, 0.25, 0.45, 0.0, 0, 12);
    for (int i = 0; i < 24; ++i) {
        // Spreads 24 drops over the loop, with a small shift that repeats every five drops to
        // break the even beat. The fmod keeps a start time inside the loop if the count or spacing
        // is raised.
        const double t = std::fmod(i * 0.0833 + (i % 5) * 0.013, 2.0);
        // Scatters the pitch without a random generator, always between 1400 and 2999 Hz. Drop 1
        // gets 1797, drop 4 gets 2988 and drop 5 wraps round to 1785.
        const double f = 1400 + (i * 397) % 1600;
        s.tone(t, 0.05, f, f * 1.6, W::Sine, 0.08, 0.002, 0.015);
    }
    return s;
}
Sound mianMo() {  // loop: a soft creamy brush going back and forth
    Sound s(1.6, true);
    // Strokes start 0.4 apart and last 0.42, so each runs slightly into the next and the brushing
    // never stops.
    for (int i = 0; i < 4; ++i) s.noise(i * 0.4, 0.42, 0.45, 0.35, 0.15, 0, static_cast<unsigned>(20 + i));
    for (int i = 0; i < 8; ++i) s.tone(i * 0.2 + 0.05, 0.06, 220, 180, W::Sine, 0.06, 0.01, 0.02);
    return s;
}
Sound fenPu() {  // loop: airy powder puffs
    Sound s(1.2, true);
    for (int i = 0; i < 3; ++i) s.noise(i * 0.4, 0.38, 0.4, 0.7, 0.08, 0.12, static_cast<unsigned>(30 + i));
    // A quiet bed under the whole loop. The puffs last 0.38 but start 0.4 apart, and this fills
    // the short gaps between them.
    s.noise(0, 1.2, 0.05, 0.9, 0, 0, 33);
    return s;
}

struct Tune {
    const char* name;
    Music music;
};

// Sets the fields in one call so that a tune fits on one table row. Arguments go by position, and
// the two waves and the two flags can be swapped without a compile error: lead comes before
// chords, drums before waltz.
Music tune(int tempo, int root, W lead, W chords, bool drums, bool waltz, uint64_t seed, int progression) {
    Music m;
    m.tempo = tempo;
    m.root = root;
    m.lead = lead;
    m.chords = chords;
    m.drums = drums;
    m.waltz = waltz;
    m.seed = seed;
    m.progression = progression;
    return m;
}

// Wraps a one-shot effect. The edges are faded first and the level set afterwards, so the level
// applies to the sound as it will be written. Looping sounds don't come through here, as faded
// edges would make a dip at every repeat.
void mp3(AssetPack& pack, const std::string& name, Sound (*make)()) {
    pack.file(name, [make] {
        Sound s = make();
        s.fadeEdges(0.003);
        s.normalize(0.85);
        return s.mp3();
    });
}
}  // namespace

void addSounds(AssetPack& pack) {
    mp3(pack, "buttonup.mp3", buttonUp);
    mp3(pack, "jump.mp3", jump);
    mp3(pack, "liftbutton.mp3", liftButton);
    mp3(pack, "takephotos.mp3", takePhotos);
    mp3(pack, "tiedongxi.mp3", tieDongXi);
    mp3(pack, "jianzi.mp3", jianZi);
    mp3(pack, "buttonclothes.mp3", buttonClothes);
    // The three loops set their own level, lower than the 0.85 of the one-shot effects, and skip
    // the edge fade.
    pack.file("shower.mp3", [] { Sound s = shower(); s.normalize(0.6); return s.mp3(); });
    pack.file("mianmo.mp3", [] { Sound s = mianMo(); s.normalize(0.55); return s.mp3(); });
    pack.file("fenpu.wav", [] { Sound s = fenPu(); s.normalize(0.55); return s.wav(); });

    const Tune tunes[] = {
        {"start.mp3", tune(116, 62, W::Bell, W::Sine, true, false, 11, 0)},
        {"select.mp3", tune(124, 60, W::Pluck, W::Sine, true, false, 23, 1)},
        {"makeup.mp3", tune(96, 65, W::Bell, W::Organ, false, true, 37, 2)},
        {"dressup.mp3", tune(120, 67, W::Square, W::Sine, true, false, 41, 3)},
        {"show.mp3", tune(132, 64, W::Organ, W::Sine, true, false, 53, 0)},
        {"card.mp3", tune(104, 62, W::Pluck, W::Organ, false, false, 67, 3)},
        {"egg.mp3", tune(112, 69, W::Bell, W::Sine, true, true, 71, 1)},
        {"meijia.mp3", tune(100, 63, W::Triangle, W::Sine, true, false, 83, 2)},
    };
    for (const Tune& t : tunes) {
        // The lambda takes its own copy of the settings, because the tunes array is gone once this
        // function returns.
        const Music m = t.music;
        pack.file(t.name, [m] { return m.render().mp3(); });
    }
}

}  // namespace assetgen
