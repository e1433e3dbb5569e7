/*
 * Makes a scene whose content size is the Director's window size, read while it is initialised.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() { return makeRef<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
