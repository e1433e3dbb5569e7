/*
 * Sets a new layer up at the Director's window size, read once, when init runs.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

RefPtr<Layer> Layer::create() { return makeRef<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
