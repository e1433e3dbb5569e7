#include "game/app/GameApplication.h"

bool GameApplication::applicationDidFinishLaunching() { return true; }
void GameApplication::applicationDidEnterBackground() {}
void GameApplication::applicationWillEnterForeground() {}
engine::GLContextAttributes GameApplication::glContextAttributes() const { return {8, 8, 8, 8, 24, 8}; }
