#pragma once
// One finger (or two) on the real event dispatcher, for game tests built on gametest::GameTest.
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/GameTestSupport.h"

namespace gametest {

// World centre of a node's content rectangle.
inline engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->getWorldBoundingBox();
    return {box.midX(), box.midY()};
}

struct Finger {
    int id = 0;
    engine::EventDispatcher* dispatcher() const { return engine::Director::getInstance()->getEventDispatcher(); }
    void down(const engine::Vec2& p) const { dispatcher()->touchBegan(id, p); }
    void move(const engine::Vec2& p) const { dispatcher()->touchMoved(id, p); }
    void up(const engine::Vec2& p) const { dispatcher()->touchEnded(id, p); }
    void cancel(const engine::Vec2& p) const { dispatcher()->touchCancelled(id, p); }
    // Down, a tick, up, a tick: the release has been answered when it returns. The point is a
    // copy: callers pass node positions, and the touch may remove that node.
    void tap(engine::Vec2 p) const {
        down(p);
        engine::Director::getInstance()->tick(kDt);
        up(p);
        engine::Director::getInstance()->tick(kDt);
    }
};

// Pictures of a given size under asset names, in the texture cache for as long as this lives, so
// sprites made "from the file" have a size without any file on disk. Use with an asset root
// where the names do not exist (GameTest::writeAsset gives one).
struct FakePictures {
    std::vector<std::string> names;
    void add(const std::string& name, int width, int height) {
        engine::RefPtr<engine::Image> image = engine::Image::create(width, height);
        for (size_t i = 3; i < image->dataLength(); i += 4) image->data()[i] = 255;
        engine::TextureCache::getInstance()->addImage(image, name);
        names.push_back(name);
    }
    ~FakePictures() {
        for (const std::string& name : names) engine::TextureCache::getInstance()->removeTextureForKey(name);
    }
};

}  // namespace gametest
