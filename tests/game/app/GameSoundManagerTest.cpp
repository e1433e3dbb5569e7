/*
 * Checks GameSoundManager through two views: the operations recorded by the test audio engine, and
 * the manager's own lists of running loops. Those lists decide whether a loop may start, so the
 * tests follow them through start, stop, stop-all and pause. Further tests cover the app going to
 * the background and back, and the listener that is told of each operation. The manager is a
 * singleton, so the fixture resets it before each test.
 */
#include <gtest/gtest.h>

#include "game/app/GameApplication.h"
#include "game/app/GameSoundManager.h"
#include "tests/game/GameTestSupport.h"

namespace {

class GameSoundManagerTest : public gametest::GameTest {
protected:
    // Loops and the pause flag would otherwise carry over from the previous test. The recorded
    // calls are cleared last so that operations made by this reset are not counted.
    void SetUp() override {
        GameTest::SetUp();
        sound = GameSoundManager::getInstance();
        sound->stopAllEffect();
        sound->setIsPauseSound(false);
        audio->clearCalls();
    }
    void TearDown() override {
        // The listener is static and one test's lambda refers to a local vector, so it must not
        // outlive that test.
        GameSoundManager::setListener(nullptr);
        GameTest::TearDown();
    }
    GameSoundManager* sound = nullptr;
};

TEST_F(GameSoundManagerTest, MusicLoopsAndEffectsPlayOnce) {
    sound->playBgSound("select.mp3");
    sound->playEffect("buttonup.mp3");
    ASSERT_EQ(audio->calls().size(), 2u);
    EXPECT_EQ(audio->calls()[0].op, "playBackgroundMusic");
    EXPECT_TRUE(audio->calls()[0].loop);
    EXPECT_EQ(audio->backgroundMusic(), "select.mp3");
    const auto& effect = audio->calls()[1];
    EXPECT_EQ(effect.op, "playEffect");
    EXPECT_FALSE(effect.loop);
    EXPECT_EQ(effect.pitch, 1.0f);
    EXPECT_EQ(effect.pan, 0.0f);
    EXPECT_EQ(effect.gain, 1.0f);
}

TEST_F(GameSoundManagerTest, LoopEffectStartedTwicePlaysOnceAndStopsByName) {
    sound->playLoopEffect("mianmo.mp3");
    // A name already in the loop list is not started again, hence one playEffect for two requests.
    sound->playLoopEffect("mianmo.mp3");
    sound->playLoopEffect("shower.mp3");
    EXPECT_EQ(audioCount("playEffect", "mianmo.mp3"), 1u);
    EXPECT_EQ(sound->getLoopEffectNames(), (std::vector<std::string>{"mianmo.mp3", "shower.mp3"}));
    ASSERT_EQ(audio->activeEffects().size(), 2u);
    // Names and ids are parallel lists, so index 1 is the id of shower.mp3. It is kept to show
    // that stopping the other loop removes the matching entry from both lists.
    const unsigned showerId = sound->getLoopEffectIds()[1];

    // An unknown name must not reach the audio engine as a stop.
    sound->stopLoopEffect("never-started.mp3");
    EXPECT_EQ(audioCount("stopEffect"), 0u);

    sound->stopLoopEffect("mianmo.mp3");
    EXPECT_EQ(sound->getLoopEffectNames(), (std::vector<std::string>{"shower.mp3"}));
    EXPECT_EQ(sound->getLoopEffectIds(), (std::vector<unsigned>{showerId}));
    EXPECT_EQ(audio->activeEffects(), (std::vector<unsigned>{showerId}));

    // Stopped, it may start again.
    sound->playLoopEffect("mianmo.mp3");
    // The count runs from the start of the test: one from the first pair of requests and one from
    // this restart.
    EXPECT_EQ(audioCount("playEffect", "mianmo.mp3"), 2u);
}

TEST_F(GameSoundManagerTest, StopAllForgetsTheLoops) {
    sound->playLoopEffect("fenpu.wav");
    sound->stopAllEffect();
    EXPECT_TRUE(sound->getLoopEffectNames().empty());
    EXPECT_TRUE(sound->getLoopEffectIds().empty());
    EXPECT_TRUE(audio->activeEffects().empty());
    // Starts again only because stopAllEffect also emptied the name list; a leftover name would
    // make this request a duplicate.
    sound->playLoopEffect("fenpu.wav");
    EXPECT_EQ(audioCount("playEffect", "fenpu.wav"), 2u);
}

TEST_F(GameSoundManagerTest, PauseFlagKeepsEverythingFromStarting) {
    sound->pauseSound();
    sound->playBgSound("start.mp3");
    sound->playEffect("jump.mp3");
    sound->playLoopEffect("shower.mp3");
    EXPECT_EQ(audioCount("playBackgroundMusic"), 0u);
    EXPECT_EQ(audioCount("playEffect"), 0u);
    // A loop refused during the pause must not be listed, or it would count as running and could
    // not be started later.
    EXPECT_TRUE(sound->getLoopEffectNames().empty());
    sound->resumeSound();
    EXPECT_FALSE(sound->getIsPauseSound());
    // Resuming asks the engine to resume music even though no music was started here.
    EXPECT_EQ(audioCount("resumeBackgroundMusic"), 1u);
}

TEST_F(GameSoundManagerTest, ForegroundResumesMusicButNotEffects) {
    GameApplication app;
    sound->playBgSound("egg.mp3");
    sound->playLoopEffect("shower.mp3");
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    EXPECT_TRUE(audio->areEffectsPaused());

    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
    // Returning to the foreground leaves effects paused, including the loop started above; only
    // the music and the Director go on.
    EXPECT_TRUE(audio->areEffectsPaused());
    EXPECT_EQ(audioCount("resumeAllEffects"), 0u);
}

TEST_F(GameSoundManagerTest, ListenerSeesEveryOperationAndTheSwitchVolume) {
    std::vector<std::string> seen;
    // The value is added for "volume" alone. With an empty name and value 0 the entry becomes
    // "volume::0", and stopAllEffect, which has no name either, ends in a bare colon.
    GameSoundManager::setListener([&seen](const std::string& op, const std::string& name, float value) {
        seen.push_back(op + ":" + name +
                       (op == "volume" ? ":" + std::to_string(static_cast<int>(value)) : ""));
    });
    sound->playBgSound("card.mp3");
    sound->playEffect("jump.mp3");
    sound->playLoopEffect("shower.mp3");
    sound->stopLoopEffect("shower.mp3");
    sound->stopAllEffect();
    sound->setSoundVolume(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"playBgSound:card.mp3", "playEffect:jump.mp3",
                                              "playLoopEffect:shower.mp3", "stopLoopEffect:shower.mp3",
                                              "stopAllEffect:", "volume::0"}));
    // One setSoundVolume call sets both the music and the effects volume.
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
}

}  // namespace
