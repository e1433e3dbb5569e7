/*
 * Applies a new position first, then notifies the owner, which can so read the new offset.
 */
#include "engine/widget/ScrollContainer.h"

#include "engine/widget/ScrollView.h"

namespace engine {

RefPtr<ScrollContainer> ScrollContainer::create() { return makeRef<ScrollContainer>(); }

void ScrollContainer::setPosition(const Vec2& p) {
    Node::setPosition(p);
    if (owner_) owner_->containerMoved();
}

}  // namespace engine
