#pragma once
// One finger (or two) on the real event dispatcher, for game tests built on gametest::GameTest.
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace gametest {

struct Finger {
    int id = 0;
    engine::EventDispatcher* dispatcher() const { return engine::Director::getInstance()->getEventDispatcher(); }
    void down(const engine::Vec2& p) const { dispatcher()->touchBegan(id, p); }
    void move(const engine::Vec2& p) const { dispatcher()->touchMoved(id, p); }
    void up(const engine::Vec2& p) const { dispatcher()->touchEnded(id, p); }
    void cancel(const engine::Vec2& p) const { dispatcher()->touchCancelled(id, p); }
};

// World centre of a node's content rectangle.
inline engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->getWorldBoundingBox();
    return {box.midX(), box.midY()};
}

}  // namespace gametest
