#pragma once
#include <functional>
#include <string>
#include <vector>

// The sound front every room plays through: music, one-shot effects and named looping effects.
class GameSoundManager {
public:
    // Sees every operation as it is asked: op is "playBgSound", "playEffect", "playLoopEffect",
    // "stopLoopEffect", "stopAllEffect" or "volume"; name is the file (empty for stopAllEffect and
    // volume); value is the volume (volume only). Called even when the pause flag keeps the sound
    // from starting. For the runner's log; null by default.
    using Listener = std::function<void(const std::string& op, const std::string& name, float value)>;
    static void setListener(Listener listener);

    static GameSoundManager* getInstance();

    virtual bool getIsPauseSound() { return isPauseSound; }
    virtual void setIsPauseSound(bool v) { isPauseSound = v; }

    void playBgSound(const std::string& name);
    void playEffect(const std::string& name);
    void playLoopEffect(const std::string& name);
    void stopLoopEffect(const std::string& name);
    void stopAllEffect();
    void pauseSound();
    void resumeSound();
    // The menu's sound switch: music and effect volume together (0 or 1).
    void setSoundVolume(float volume);

    static void DidEnterBackground();
    void WillEnterForeground();

    const std::vector<unsigned>& getLoopEffectIds() const { return loopEffectIds; }
    const std::vector<std::string>& getLoopEffectNames() const { return loopEffectNames; }

private:
    GameSoundManager() = default;
    static void notify(const char* op, const std::string& name, float value = 0);

    std::vector<unsigned> loopEffectIds;
    std::vector<std::string> loopEffectNames;
    bool isPauseSound = false;
};
