#pragma once
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The splash: "Default.png" for 1.5 s, then the start scene.
class LogoMediator : public engine::Layer {
public:
    static engine::RefPtr<LogoMediator> create();
    static engine::RefPtr<engine::Scene> createScene();

    void onEnter() override;
    void onExit() override;
    bool init() override;

    void onRun();
    void endCallBack();
};
