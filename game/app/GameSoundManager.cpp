/*
 * Passes the rooms' sound requests to the audio engine, with a pause flag that blocks new music
 * and effects from starting. Play, stop and volume requests reach the listener before the flag is
 * tested, so a blocked request is still reported. Running loops are kept in two parallel lists,
 * name and engine id at the same index, so entries are added and removed in pairs.
 */
#include "game/app/GameSoundManager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioEngine.h"

namespace {
GameSoundManager::Listener& listener() {
    static GameSoundManager::Listener l;
    return l;
}
}  // namespace

void GameSoundManager::setListener(Listener l) { listener() = std::move(l); }

void GameSoundManager::notify(const char* op, const std::string& name, float value) {
    if (listener()) listener()(op, name, value);
}

GameSoundManager* GameSoundManager::getInstance() {
    // Created on first use and not deleted, so the pointer stays valid until the process ends.
    static GameSoundManager* instance = new GameSoundManager();
    return instance;
}

void GameSoundManager::playBgSound(const std::string& name) {
    notify("playBgSound", name);
    if (getIsPauseSound()) return;
    engine::AudioEngine::get()->playBackgroundMusic(name, true);
}

void GameSoundManager::playEffect(const std::string& name) {
    notify("playEffect", name);
    if (getIsPauseSound()) return;
    engine::AudioEngine::get()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

void GameSoundManager::playLoopEffect(const std::string& name) {
    notify("playLoopEffect", name);
    if (getIsPauseSound()) return;
    // A name already listed is not started again: two requests for one loop leave one entry, and a
    // single stop ends it.
    if (std::find(loopEffectNames.begin(), loopEffectNames.end(), name) != loopEffectNames.end()) return;
    const unsigned id = engine::AudioEngine::get()->playEffect(name, true, 1.0f, 0.0f, 1.0f);
    loopEffectNames.push_back(name);
    loopEffectIds.push_back(id);
}

void GameSoundManager::stopLoopEffect(const std::string& name) {
    notify("stopLoopEffect", name);
    const auto it = std::find(loopEffectNames.begin(), loopEffectNames.end(), name);
    if (it == loopEffectNames.end()) return;
    const auto i = it - loopEffectNames.begin();
    // The id is read before the erases, which shift later entries down into this index.
    const unsigned id = loopEffectIds[i];
    loopEffectNames.erase(it);
    loopEffectIds.erase(loopEffectIds.begin() + i);
    engine::AudioEngine::get()->stopEffect(id);
}

void GameSoundManager::stopAllEffect() {
    notify("stopAllEffect", {});
    // Names left here would make playLoopEffect refuse to start those loops again.
    loopEffectNames.clear();
    loopEffectIds.clear();
    engine::AudioEngine::get()->stopAllEffects();
}

void GameSoundManager::pauseSound() {
    setIsPauseSound(true);
    engine::AudioEngine::get()->pauseBackgroundMusic();
}

void GameSoundManager::resumeSound() {
    setIsPauseSound(false);
    engine::AudioEngine::get()->resumeBackgroundMusic();
}

void GameSoundManager::setSoundVolume(float volume) {
    notify("volume", {}, volume);
    engine::AudioEngine::get()->setBackgroundMusicVolume(volume);
    engine::AudioEngine::get()->setEffectsVolume(volume);
}

void GameSoundManager::DidEnterBackground() {
    engine::AudioEngine::get()->pauseBackgroundMusic();
    engine::AudioEngine::get()->pauseAllEffects();
}

void GameSoundManager::WillEnterForeground() {
    // Music paused through pauseSound stays silent when the game comes back.
    if (getIsPauseSound()) return;
    engine::AudioEngine::get()->resumeBackgroundMusic();
}
