#pragma once
#include "engine/base/Application.h"

// The game's application object: the host makes one and drives launch, background and foreground.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    // Seeds the shared random generator, sets the 1/60 s frame interval and runs the logo.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // RGBA 8/8/8/8, depth 24, stencil 8.
    engine::GLContextAttributes glContextAttributes() const override;
};
