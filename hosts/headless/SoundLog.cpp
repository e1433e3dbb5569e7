/*
 * Hands the sound front a lambda that holds `this`, so the destructor has to unhook it before the
 * entries go.
 */
#include "hosts/headless/SoundLog.h"

#include "engine/scene/Director.h"
#include "game/app/GameSoundManager.h"

SoundLog::SoundLog() {
    GameSoundManager::setListener([this](const std::string& op, const std::string& name, float value) {
        entries_.push_back({engine::Director::getInstance()->getTotalTime(), op, name, value});
    });
}

SoundLog::~SoundLog() { GameSoundManager::setListener(nullptr); }
