#pragma once
#include <memory>
#include <string>

namespace engine {

// Music and sound effects. One backend per folder: sdl_mixer/ plays for real, null/ records
// what was asked (tests and the headless runner).
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // --- background music (one track at a time) ---
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1
    virtual float getBackgroundMusicVolume() const = 0;

    // --- effects ---
    // Returns an id (never 0) that stopEffect takes.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1
    virtual float getEffectsVolume() const = 0;

    // The engine in use (a null backend until a host installs one).
    static AudioEngine* get();
    static void set(std::unique_ptr<AudioEngine> engine);
};

}  // namespace engine
