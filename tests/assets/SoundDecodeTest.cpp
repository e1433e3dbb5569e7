// Every sound of the pack decodes with SDL_mixer as the desktop and headless hosts play it:
// effects are short, the room tunes long enough to loop, and none is silent.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class SoundDecode : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before SDL_Init, which picks the driver. The final 0 keeps a driver that is
        // already set, so the dummy one is only the default and no sound hardware is needed.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        // Mix_LoadWAV converts each sound to the format opened here. decode() counts on it: 16-bit
        // samples, two channels, 44100 Hz.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    // Seconds of audio, and whether any sample is far from silence.
    static std::pair<double, bool> decode(const std::string& name) {
        const std::string path = std::string(VEXORINE_ASSET_DIR "/") + name;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        // Zero seconds and not loud, so a file that fails to load fails its caller's checks under
        // its own name.
        if (!chunk) return {0, false};
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        const size_t count = chunk->alen / sizeof(Sint16);
        bool loud = false;
        // Stops at the first sample beyond 3000, about 9 % of full scale.
        for (size_t i = 0; i < count && !loud; ++i) loud = std::abs(samples[i]) > 3000;
        // Both channels are in the count: 176400 samples / 2 / 44100 is 2 seconds.
        const double seconds = static_cast<double>(count) / 2 / 44100;
        // samples points into the chunk, so it is freed only after the scan.
        Mix_FreeChunk(chunk);
        return {seconds, loud};
    }
};

TEST_F(SoundDecode, EffectsAreShortAndAudible) {
    for (const char* name : {"buttonup.mp3", "jump.mp3", "liftbutton.mp3", "takephotos.mp3", "tiedongxi.mp3",
                             "jianzi.mp3", "buttonclothes.mp3"}) {
        const auto [seconds, loud] = decode(name);
        EXPECT_GT(seconds, 0.1) << name;
        EXPECT_LT(seconds, 1.5) << name;
        EXPECT_TRUE(loud) << name;
    }
}

TEST_F(SoundDecode, LoopsAndTunesLastLongEnoughToLoop) {
    for (const char* name : {"shower.mp3", "mianmo.mp3", "fenpu.wav"}) {
        const auto [seconds, loud] = decode(name);
        EXPECT_GT(seconds, 1.0) << name;
        EXPECT_TRUE(loud) << name;
    }
    for (const char* name : {"start.mp3", "select.mp3", "makeup.mp3", "dressup.mp3", "show.mp3", "card.mp3", "egg.mp3",
                             "meijia.mp3"}) {
        const auto [seconds, loud] = decode(name);
        EXPECT_GT(seconds, 8.0) << name;
        EXPECT_TRUE(loud) << name;
    }
}

}  // namespace
