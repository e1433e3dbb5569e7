/*
 * Plays short generated sounds through the SDL_mixer engine and checks what it reports about them:
 * which ids are playing, whether music is on, and which files it warned about. Each test gets a
 * temporary asset folder with one good WAV and two damaged files, and a log listener that collects
 * the missing asset lines. The tests skip themselves when no audio device opens. The last one
 * reads the same kinds of sound from a zip archive in place of the folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/sdl_mixer/SdlMixerAudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/base/TestZip.h"

namespace {

namespace fs = std::filesystem;

// Both helpers write the low byte first, as WAV requires: put16 of 0x2000 appends 00, then 20.
void put16(std::string& s, uint16_t v) { s += char(v & 0xFF); s += char(v >> 8); }
void put32(std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF); }

// A mono 16-bit PCM WAV of `samples` samples of a square wave.
std::string wav(int samples) {
    std::string data;
    // The level flips every 50 samples, so a period is 100 samples, or 220.5 Hz at the rate below.
    // As signed values the two levels are 8192 and -8192.
    for (int i = 0; i < samples; ++i) put16(data, (i / 50) % 2 ? 0x2000 : 0xE000);
    std::string s = "RIFF";
    // The RIFF size leaves out its own eight leading bytes: 36 for the rest of the header plus the
    // data, so 22050 samples give 44136.
    put32(s, 36 + static_cast<uint32_t>(data.size()));
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, 22050);
    // Bytes per second: one channel of two-byte samples.
    put32(s, 22050 * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("vexorine-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        write("beep.wav", wav(22050));
        // The full header is 44 bytes long.
        write("broken.wav", wav(22050).substr(0, 30));  // cut inside the header
        write("noise.mp3", "this is not an mp3 file at all");
        oldRoot_ = engine::FileSystem::assetRoot();
        engine::FileSystem::setAssetRoot(dir_.string());
        // The listener captures this, so TearDown must remove it before the fixture goes. Other
        // log lines are ignored.
        listener_ = engine::Log::addListener([this](engine::Log::Level, const std::string& line) {
            if (line.rfind("missing asset:", 0) == 0) warnings_.push_back(line);
        });
        // Silences only the printing; the listener still has to receive the lines.
        engine::Log::setPrintEnabled(false);
    }
    void TearDown() override {
        engine::Log::removeListener(listener_);
        engine::Log::setPrintEnabled(true);
        engine::FileSystem::setAssetRoot(oldRoot_);
        fs::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    fs::path dir_;
    std::string oldRoot_;
    int listener_ = 0;
    std::vector<std::string> warnings_;
};

TEST_F(SdlMixerTest, LoopingEffectsPlayUntilStoppedById) {
    engine::SdlMixerAudioEngine audio;
    if (!audio.isOpen()) GTEST_SKIP() << "no audio device (set SDL_AUDIODRIVER=dummy)";
    const unsigned a = audio.playEffect("beep.wav", true);
    const unsigned b = audio.playEffect("beep.wav", true, 1.0f, 0.5f, 0.5f);
    ASSERT_NE(a, 0u);
    // The same file played twice needs two ids, or stopping one loop would stop both.
    ASSERT_NE(a, b);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));

    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));

    audio.pauseAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(b));  // paused, not stopped
    audio.resumeAllEffects();
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(b));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SdlMixerTest, BadSoundsWarnOnceAndStillGiveIds) {
    engine::SdlMixerAudioEngine audio;
    if (!audio.isOpen()) GTEST_SKIP() << "no audio device (set SDL_AUDIODRIVER=dummy)";
    for (const char* name : {"nothere.mp3", "broken.wav", "noise.mp3"}) {
        const unsigned id = audio.playEffect(name);
        EXPECT_NE(id, 0u) << name;
        EXPECT_FALSE(audio.isEffectPlaying(id)) << name;
        audio.playEffect(name);  // the second try does not warn again
        audio.stopEffect(id);
    }
    // Three names tried twice each, one warning per name.
    EXPECT_EQ(warnings_.size(), 3u);

    audio.playBackgroundMusic("nothere.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Music warns for itself, although the same name already failed as an effect.
    EXPECT_EQ(warnings_.size(), 4u);
}

TEST_F(SdlMixerTest, MusicPausesResumesAndStops) {
    engine::SdlMixerAudioEngine audio;
    if (!audio.isOpen()) GTEST_SKIP() << "no audio device (set SDL_AUDIODRIVER=dummy)";
    audio.playBackgroundMusic("beep.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    // Paused music reports as not playing, unlike a paused effect, which keeps its id alive.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(3.0f);
    // Volumes above 1 are clamped to 1.
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

}  // namespace

namespace {

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// SDL_mixer is handed the bytes, not a path: music and effects play from an archived pack, and the
// pack's MP3s are recognised without a file name to go by.
TEST_F(SdlMixerTest, MusicAndEffectsPlayFromAnArchivedPack) {
    engine::SdlMixerAudioEngine audio;
    if (!audio.isOpen()) GTEST_SKIP() << "no audio device (set SDL_AUDIODRIVER=dummy)";
    const fs::path mp3 = fs::path(VEXORINE_ASSET_DIR) / "card.mp3";
    if (!fs::is_regular_file(mp3)) GTEST_SKIP() << "build the pack first (target assets)";
    enginetest::writeFile((dir_ / "pack.zip").string(),
                          enginetest::makeZip({{"assets/card.mp3", fileBytes(mp3), true},
                                               {"assets/beep.wav", wav(22050), false}}));
    // Set after the engine was made, so files must be looked up when they are played. TearDown's
    // setAssetRoot puts the old folder back.
    ASSERT_TRUE(engine::FileSystem::setAssetArchive((dir_ / "pack.zip").string(), "assets/"));
    audio.playBackgroundMusic("card.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    const unsigned beep = audio.playEffect("beep.wav", true);
    EXPECT_TRUE(audio.isEffectPlaying(beep));
    audio.playBackgroundMusic("beep.wav", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(warnings_.empty());
}
