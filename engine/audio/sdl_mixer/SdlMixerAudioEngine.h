#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Plays through SDL_mixer (MP3, WAV, OGG). Effects are decoded once and kept; each effect plays on
// a free mixer channel, and its id is remembered on that channel until the channel is reused.
// SDL_mixer has no pitch shifting, so the pitch argument is accepted and not applied.
// When the audio device cannot be opened the engine stays silent but keeps its bookkeeping, and
// says why only when asked (ALSA's own complaints while probing are kept quiet).
class SdlMixerAudioEngine : public AudioEngine {
public:
    static constexpr int kChannels = 32;

    SdlMixerAudioEngine();
    ~SdlMixerAudioEngine() override;

    bool isOpen() const { return open_; }
    // Why the device could not be opened ("" when it is open).
    const std::string& whyClosed() const { return whyClosed_; }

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

    // True while the effect with this id still sounds (or sits paused) on its channel.
    bool isEffectPlaying(unsigned id) const;

private:
    Mix_Chunk* chunk(const std::string& file);
    void applyChannelVolume(int channel);

    bool open_ = false;
    std::string whyClosed_;
    Mix_Music* music_ = nullptr;
    std::vector<unsigned char> musicBytes_;  // SDL_mixer streams the music from these while it plays
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned lastId_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: known to be missing (warned once)
    struct Channel {
        unsigned id = 0;
        float gain = 1;
    };
    std::vector<Channel> channels_;
};

}  // namespace engine
