#pragma once
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/widget/ScrollContainer.h"
#include "engine/widget/ScrollViewDelegate.h"

namespace engine {

// A window of `viewSize` onto a larger container that the finger drags. The content offset is the
// container's position: the maximum offset is (0, 0) and the minimum (view size − container size)
// on each axis. A drag moves the container once the finger has left a small threshold; letting go
// of a moving drag decelerates it, and an offset out of bounds bounces back. Animated offsets run
// a MoveTo on the container (so the container reports a running action while it slides).
// Drawing is clipped to the view. The view's own content size is its view size, anchor (0, 0).
class ScrollView : public Node {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static constexpr float kDragThreshold = 7;      // points the finger moves before a drag starts
    static constexpr float kBounceDuration = 0.15f;  // seconds of an animated bounce or jump
    static constexpr float kDecelerationRate = 0.95f;  // per tick
    static constexpr int kScrollActionTag = 0x5C011;

    static RefPtr<ScrollView> create(const Size& viewSize);
    using Node::init;
    bool init(const Size& viewSize);
    ~ScrollView() override;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_.get(); }
    // The container's size (what is scrolled over).
    void setContainerSize(const Size& size);
    const Size& getContainerSize() const { return container_->getContentSize(); }

    virtual void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    Vec2 getContentOffset() const { return container_->getPosition(); }
    // At once, or animated over kBounceDuration. A jump at once ends a slide under way (slides
    // compose with other moves, and a jump means: be here).
    void setContentOffset(const Vec2& offset, bool animated = false);
    // A MoveTo of `duration` seconds on the container (0: done on the next tick).
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2(0, 0); }

    void setZoomScale(float scale);
    float getZoomScale() const { return container_->getScaleX(); }

    // Off: offsets are kept within bounds and nothing bounces.
    void setBounceable(bool on) { bounceable_ = on; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool on) { clipping_ = on; }
    bool isClippingToBounds() const { return clipping_; }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Whether a touch the view takes is hidden from the listeners below it (default true).
    void setSwallowTouches(bool on);

    // True from the touch that began in the view until it ends.
    bool isDragging() const { return dragging_; }
    // True once the finger has moved the container during the current touch.
    bool isTouchMoved() const { return touchMoved_; }
    bool isDecelerating() const;

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // The touch handlers of the view's own listener; public so owners and tests can drive them.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // The point (window points) lies in the view and the view and its ancestors are visible.
    bool isTouchInside(const Vec2& worldPoint) const;

    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWindow, uint8_t parentOpacity) override;
    // Clipped to the view, nothing inside can cover the whole target.
    Node* findCover(const AffineTransform& parentToTarget, uint8_t parentOpacity, const Size& target) override;
    const char* typeName() const override { return "ScrollView"; }

    // Called by the container whenever it moves.
    void containerMoved();

protected:
    // After every move of the container; the default reports it to the delegate.
    virtual void onScroll();
    // The offset brought back within bounds (animated or not), when it is out of them.
    void relocateContainer(bool animated);
    Vec2 clampOffset(const Vec2& offset) const;

private:
    void decelerate(float dt);
    void endDrag();

    Size viewSize_;
    RefPtr<ScrollContainer> container_;
    Direction direction_ = Direction::Both;
    ScrollViewDelegate* delegate_ = nullptr;
    RefPtr<TouchListener> listener_;
    bool touchEnabled_ = true;
    bool bounceable_ = true;
    bool clipping_ = true;

    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 touchStart_, lastTouch_;  // in the view's space
    Vec2 scrollDistance_;          // last drag step, carried on by deceleration
};

}  // namespace engine
