#pragma once
#include "engine/scene/Node.h"

namespace engine {

class ScrollView;

// The moving layer of a scroll view. It tells its scroll view whenever it is moved, whether by
// a drag or by a move action, so the view can lay out cells and report the scroll.
class ScrollContainer : public Node {
public:
    static RefPtr<ScrollContainer> create();

    void setPosition(const Vec2& p) override;
    using Node::setPosition;

    // Set by the scroll view that owns it; cleared when that view goes.
    void setOwner(ScrollView* owner) { owner_ = owner; }
    ScrollView* getOwner() const { return owner_; }

    const char* typeName() const override { return "ScrollContainer"; }

private:
    ScrollView* owner_ = nullptr;
};

}  // namespace engine
