#include "hosts/headless/GameLaunch.h"

#include "engine/base/Application.h"

#if __has_include("game/app/GameApplication.h")
#include "game/app/GameApplication.h"
#define VEXORINE_HAVE_GAME 1
#endif

bool GameLaunch::launch() {
#ifdef VEXORINE_HAVE_GAME
    // Made once and never destroyed, like the one on a device: scenes may still reach it at exit.
    if (!engine::Application::getInstance()) new GameApplication();
#endif
    engine::Application* app = engine::Application::getInstance();
    return app && app->applicationDidFinishLaunching();
}

void GameLaunch::enterBackground() {
    if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void GameLaunch::enterForeground() {
    if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}
