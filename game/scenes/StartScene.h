#pragma once
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class SkeletonAnimation;
class SkeletonBone;
class Sprite;
struct RegionAttachment;
}  // namespace engine

// The title: the "kaichang" animation and its start button, which opens the room selection.
class StartScene : public engine::Layer {
public:
    static engine::RefPtr<StartScene> create();
    // noStart: reached from the menu's home button (the banner is hidden at once).
    static engine::RefPtr<engine::Scene> createScene(bool noStart);

    ~StartScene() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    virtual void onKeyReleased(int keyCode);

    void initAnimation(engine::Node* root);
    // When the title skeleton cannot be loaded or its start button cannot show: a button of our
    // own in the slot's place (the picture from the title's atlas when that is readable, else a
    // drawn disc), working at once.
    void addFallbackStartButton();
    void update1(float dt);
    void update2(float dt);

    engine::SkeletonAnimation* kaichangSkeleton = nullptr;
    const engine::RegionAttachment* anjianAttachment = nullptr;
    engine::SkeletonBone* bone33 = nullptr;
    engine::Node* rootNode = nullptr;
    engine::Sprite* fallbackStartButton = nullptr;

    // The sound switch of the menu.
    static bool isSound;
    // 1 while the start button may be pressed.
    static int isTouchedState;
    static bool _isNoStart;
};
