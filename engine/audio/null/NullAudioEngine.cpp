/*
 * Logs each playback request and updates a small model of what would be sounding. The log keeps
 * arguments as they were given, while the model holds the resulting state, so the two can differ.
 */
#include "engine/audio/null/NullAudioEngine.h"

#include <algorithm>

namespace engine {
namespace {
float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// The reference points into calls_, so fill it in before the next record call, which may move the
// entries.
NullAudioEngine::Call& NullAudioEngine::record(const std::string& op) {
    calls_.push_back(Call{});
    calls_.back().op = op;
    return calls_.back();
}

void NullAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Call& c = record("playBackgroundMusic");
    c.file = file;
    c.loop = loop;
    music_ = file;
    // An empty name is logged like any other but counts as no music.
    musicPlaying_ = !file.empty();
    musicPaused_ = false;
}

void NullAudioEngine::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    musicPlaying_ = false;
    musicPaused_ = false;
}

void NullAudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Without music there is nothing to pause, so the flag stays off.
    if (musicPlaying_) musicPaused_ = true;
}

void NullAudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    musicPaused_ = false;
}

bool NullAudioEngine::isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }

void NullAudioEngine::setBackgroundMusicVolume(float volume) {
    record("setBackgroundMusicVolume").value = volume;
    // A volume of 1.5 is logged as 1.5 but kept as 1.
    musicVolume_ = clampVolume(volume);
}

unsigned NullAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The unsigned counter wraps from its maximum to 0, and the second increment then makes it 1.
    if (++lastId_ == 0) ++lastId_;  // 0 is never an id
    Call& c = record("playEffect");
    c.file = file;
    c.id = lastId_;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    // One-shot effects never enter loops_, so they get an id but are not active.
    if (loop) loops_[lastId_] = file;
    return lastId_;
}

void NullAudioEngine::stopEffect(unsigned id) {
    record("stopEffect").id = id;
    // Erasing an unknown or one-shot id does nothing.
    loops_.erase(id);
}

void NullAudioEngine::stopAllEffects() {
    record("stopAllEffects");
    loops_.clear();
}

void NullAudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    effectsPaused_ = true;
}

void NullAudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    effectsPaused_ = false;
}

void NullAudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect").file = file;
    // Repeated requests are all logged, but the list keeps one entry per file, in order of first
    // request.
    if (std::find(preloaded_.begin(), preloaded_.end(), file) == preloaded_.end()) preloaded_.push_back(file);
}

void NullAudioEngine::setEffectsVolume(float volume) {
    record("setEffectsVolume").value = volume;
    effectsVolume_ = clampVolume(volume);
}

std::vector<unsigned> NullAudioEngine::activeEffects() const {
    std::vector<unsigned> ids;
    // The map is sorted by id, which gives the ascending order.
    for (const auto& [id, file] : loops_) ids.push_back(id);
    return ids;
}

}  // namespace engine
