/*
 * Connects the application's life cycle to the engine: launch prepares the director and opens the
 * first scene, and moves to and from the background pause and resume both animation and sound.
 */
#include "game/app/GameApplication.h"

#include <ctime>

#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/ADManager.h"
#include "game/app/GameSoundManager.h"
#include "game/scenes/LogoMediator.h"

bool GameApplication::applicationDidFinishLaunching() {
    // The host owns the window; the director only needs the clock and the first scene.
    auto* director = engine::Director::getInstance();
    // Seeded before the first scene is created, so random choices made there differ between
    // launches in different seconds.
    engine::Random::seed(static_cast<long>(std::time(nullptr)));
    director->setAnimationInterval(1.0 / 60);
    // Registered ahead of the first scene; a banner report that comes before the game scene exists
    // just stores the menu offset.
    ADManager::registerHostCallbacks();
    director->replaceScene(LogoMediator::createScene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    GameSoundManager::DidEnterBackground();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    GameSoundManager::getInstance()->WillEnterForeground();
}

engine::GLContextAttributes GameApplication::glContextAttributes() const { return {8, 8, 8, 8, 24, 8}; }
