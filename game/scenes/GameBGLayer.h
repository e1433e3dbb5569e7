#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

namespace engine {
class SkeletonAnimation;
}

// The room's background (tag 1110 of the room host): a layout and, in the show and egg rooms, a
// looping skeleton animation.
class GameBGLayer : public engine::Layer {
public:
    static engine::RefPtr<GameBGLayer> create(int house);
    // Skeleton `name` (.json + .atlas) at a design point of the 768 x 1024 space, whose centre is
    // the parent's origin. `still` queues no animation (the caller sets one); otherwise the
    // animation named like the skeleton loops.
    static engine::SkeletonAnimation* createSkeleton(engine::Node* parent, const std::string& name,
                                                     const engine::Vec2& designPoint, bool still);

    ~GameBGLayer() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch);

    static int _houseIndex;
    // The background built last (null when none is alive).
    static GameBGLayer* gameBGLayer;

private:
    static engine::RefPtr<GameBGLayer> create();
    void addLayout(const char* file, int scaleMode, bool tagged);
    void addSkeletonHolder(const char* skeleton, const char* animation);
    bool listenerAdded_ = false;
};
