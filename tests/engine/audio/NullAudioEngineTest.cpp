/*
 * Checks the audio engine that plays nothing but keeps the state a caller could ask about: effect
 * ids, active loops, music state and volumes. Each request is also logged in calls(), which lets a
 * test compare what was asked with what took effect. The last test turns to the process-wide
 * engine slot behind AudioEngine::get and set.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"

using engine::AudioEngine;
using engine::NullAudioEngine;

TEST(NullAudioEngine, EffectIdsAreDistinctAndNeverZero) {
    NullAudioEngine audio;
    const unsigned a = audio.playEffect("a.mp3");
    const unsigned b = audio.playEffect("b.mp3", true);
    // The same file is played again on purpose: an id belongs to one playback, not to a file name.
    const unsigned c = audio.playEffect("a.mp3");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
}

TEST(NullAudioEngine, LoopingEffectsStayOnUntilStoppedById) {
    NullAudioEngine audio;
    const unsigned once = audio.playEffect("buttonup.mp3");
    const unsigned loop1 = audio.playEffect("shower.mp3", true);
    const unsigned loop2 = audio.playEffect("fenpu.wav", true);
    EXPECT_FALSE(audio.isEffectActive(once));  // a one-shot is over at once
    // The comparison also fixes the order: active loops are listed in the order they were started.
    EXPECT_EQ(audio.activeEffects(), (std::vector<unsigned>{loop1, loop2}));

    audio.stopEffect(loop1);
    EXPECT_EQ(audio.activeEffects(), (std::vector<unsigned>{loop2}));
    audio.stopEffect(loop1);  // stopping twice, or an unknown id, is harmless
    audio.stopEffect(9999);
    EXPECT_EQ(audio.activeEffects(), (std::vector<unsigned>{loop2}));

    audio.stopAllEffects();
    EXPECT_TRUE(audio.activeEffects().empty());
}

TEST(NullAudioEngine, RecordsEveryCallWithItsArguments) {
    NullAudioEngine audio;
    audio.playBackgroundMusic("start.mp3", true);
    const unsigned id = audio.playEffect("jump.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.stopEffect(id);
    audio.preloadEffect("mianmo.mp3");
    audio.setEffectsVolume(0.0f);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();

    const auto& calls = audio.calls();
    std::vector<std::string> ops;
    // Comparing the names in order first confirms the positions that the indexed checks below
    // depend on.
    for (const auto& c : calls) ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"playBackgroundMusic", "playEffect", "stopEffect", "preloadEffect",
                                             "setEffectsVolume", "pauseAllEffects", "resumeAllEffects",
                                             "pauseBackgroundMusic", "resumeBackgroundMusic",
                                             "stopBackgroundMusic"}));
    EXPECT_EQ(calls[0].file, "start.mp3");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].file, "jump.mp3");
    // The log holds the id that was handed to the caller, so a start can be matched with the stop
    // recorded after it.
    EXPECT_EQ(calls[1].id, id);
    EXPECT_FLOAT_EQ(calls[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(calls[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[1].gain, 0.25f);
    EXPECT_EQ(calls[2].id, id);
    EXPECT_EQ(calls[3].file, "mianmo.mp3");
    EXPECT_FLOAT_EQ(calls[4].value, 0.0f);
}

TEST(NullAudioEngine, MusicStateFollowsPauseResumeStop) {
    NullAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("start.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    // Paused music counts as not playing; only the separate paused query tells it from stopped
    // music.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();  // nothing to resume after a stop
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(NullAudioEngine, VolumesAreClampedToZeroOne) {
    NullAudioEngine audio;
    audio.setBackgroundMusicVolume(2.0f);
    audio.setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    // The getter gives 1.0 while the log keeps 2.0, so clamping does not hide what the caller
    // passed.
    EXPECT_FLOAT_EQ(audio.calls()[0].value, 2.0f);  // the call is recorded as asked
}

TEST(AudioEngine, DefaultsToANullEngineAndNeverBecomesNull) {
    ASSERT_NE(AudioEngine::get(), nullptr);
    auto owned = std::make_unique<NullAudioEngine>();
    // Ownership moves into the slot on the next line, so this pointer only observes, and it is not
    // used once another engine is set.
    NullAudioEngine* raw = owned.get();
    AudioEngine::set(std::move(owned));
    EXPECT_EQ(AudioEngine::get(), raw);
    AudioEngine::get()->playEffect("x.mp3");
    EXPECT_EQ(raw->calls().size(), 1u);

    // Setting null brings back a working default, which also leaves the shared slot usable for
    // tests that run later in the process.
    AudioEngine::set(nullptr);
    ASSERT_NE(AudioEngine::get(), nullptr);
    EXPECT_NE(AudioEngine::get()->playEffect("y.mp3"), 0u);
}
