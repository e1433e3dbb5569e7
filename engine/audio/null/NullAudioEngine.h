#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// Plays nothing and records every call, in order, for tests and the headless runner's dump.
// It also keeps the state a real backend would have: the music track and whether it plays, and
// the looping effects that are still on (a one-shot effect counts as finished at once).
class NullAudioEngine : public AudioEngine {
public:
    struct Call {
        std::string op;    // the method's name: "playEffect", "stopBackgroundMusic", ...
        std::string file;  // file argument, if any
        unsigned id = 0;   // effect id returned or taken, if any
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
        float value = 0;   // volume argument, if any
    };

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    const std::string& backgroundMusic() const { return music_; }
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    // Ids of effects still sounding (looping ones that were not stopped), ascending.
    std::vector<unsigned> activeEffects() const;
    bool isEffectActive(unsigned id) const { return loops_.count(id) != 0; }
    bool areEffectsPaused() const { return effectsPaused_; }
    const std::vector<std::string>& preloaded() const { return preloaded_; }

private:
    Call& record(const std::string& op);

    std::vector<Call> calls_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    bool effectsPaused_ = false;
    unsigned lastId_ = 0;
    std::map<unsigned, std::string> loops_;
    std::vector<std::string> preloaded_;
};

}  // namespace engine
