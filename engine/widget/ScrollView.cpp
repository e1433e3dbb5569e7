/*
 * Scrolls a container node inside a view rectangle by finger, by code or by a timed slide. Touches
 * become offsets that go through setContentOffset to the container, whose move calls
 * containerMoved and so tells the delegate. Releasing a moving drag starts a per-tick
 * deceleration, which ends by sliding back within bounds if needed. A slide is a tagged action on
 * the container and deceleration a keyed schedule on the view, so each can be stopped separately.
 */
#include "engine/widget/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
const char* const kDecelerateKey = "scrollview.decelerate";

// Within [lo, hi] when lo <= hi; a container smaller than its view has min > max, and then it
// rests at the minimum offset (its start edge at the view's start edge).
float clampAxis(float v, float minV, float maxV) { return std::max(minV, std::min(maxV, v)); }
}  // namespace

RefPtr<ScrollView> ScrollView::create(const Size& viewSize) { return makeRef<ScrollView>(viewSize); }

bool ScrollView::init(const Size& viewSize) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    container_ = ScrollContainer::create();
    container_->setAnchorPoint(Vec2(0, 0));
    container_->setOwner(this);
    addChild(container_);
    setViewSize(viewSize);

    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    return true;
}

// The container is reference counted and may outlive the view, so its back pointer is cleared.
// container_ is null if Node::init() failed.
ScrollView::~ScrollView() {
    if (container_) container_->setOwner(nullptr);
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContainerSize(const Size& size) { container_->setContentSize(size); }

// The direct path stops a running slide first, or the slide would overwrite the new position on
// its next step. Without bouncing the offset is clamped; the animated path takes it as given.
void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    container_->stopActionByTag(kScrollActionTag);
    container_->setPosition(bounceable_ ? offset : clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    container_->stopActionByTag(kScrollActionTag);
    RefPtr<MoveTo> move = MoveTo::create(duration, offset);
    move->setTag(kScrollActionTag);
    container_->runAction(move);
}

// The offset at which the container's far edge meets the view's: a 300 high view over 1000 of
// content gives -700 at zoom 1 and -200 at zoom 0.5.
Vec2 ScrollView::minContainerOffset() const {
    const Size& c = container_->getContentSize();
    const float z = getZoomScale();
    return Vec2(viewSize_.width - c.width * z, viewSize_.height - c.height * z);
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(clampAxis(offset.x, lo.x, hi.x), clampAxis(offset.y, lo.y, hi.y));
}

void ScrollView::relocateContainer(bool animated) {
    const Vec2 target = clampOffset(getContentOffset());
    // Starting a slide to where the container already is would report a running action for nothing.
    if (target == getContentOffset()) return;
    setContentOffset(target, animated);
}

// The container reports moves, not scaling, so the scroll callback is sent by hand, after the zoom
// one.
void ScrollView::setZoomScale(float scale) {
    if (scale <= 0 || scale == getZoomScale()) return;
    container_->setScale(scale);
    if (delegate_) delegate_->scrollViewDidZoom(this);
    onScroll();
}

// Clearing the flags makes later move and end events of a touch in progress return early.
void ScrollView::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (!on) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

void ScrollView::setSwallowTouches(bool on) { listener_->setSwallowTouches(on); }

// True just while the per-tick schedule runs; a slide does not count.
bool ScrollView::isDecelerating() const { return isScheduled(kDecelerateKey); }

// A hidden ancestor hides this view too, so the whole parent chain is checked. Container parts
// beyond the view rectangle take no touches.
bool ScrollView::isTouchInside(const Vec2& worldPoint) const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!touchEnabled_ || !touch || !isTouchInside(touch->getLocation())) return false;
    unschedule(kDecelerateKey);  // a finger catches a decelerating list; a slide goes on until it drags
    // Kept in the view's space, not the container's, so scrolling the container does not shift the
    // points being compared.
    touchStart_ = lastTouch_ = convertToNodeSpace(touch->getLocation());
    scrollDistance_ = Vec2();
    dragging_ = true;
    touchMoved_ = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_ || !touch) return;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // lastTouch_ stays at the start until the threshold is reached, so the first drag step covers
    // the whole distance since the touch began.
    if (!touchMoved_ && p.distance(touchStart_) < kDragThreshold) return;
    if (!touchMoved_) container_->stopActionByTag(kScrollActionTag);
    touchMoved_ = true;
    Vec2 delta = p - lastTouch_;
    lastTouch_ = p;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (direction_ == Direction::Vertical) delta.x = 0;

    const Vec2 current = getContentOffset();
    Vec2 next = current + delta;
    if (bounceable_) {
        // Past an edge the container follows the finger at half speed.
        const Vec2 inside = clampOffset(next);
        // Each axis is tested alone: with an upper limit of 0, a container at 0 dragged by 10
        // would reach 10, is clamped to 0, and so moves to 5.
        if (inside.x != next.x) next.x = current.x + delta.x * 0.5f;
        if (inside.y != next.y) next.y = current.y + delta.y * 0.5f;
    }
    // The full finger step, not the halved one, is kept as the starting speed for decelerate.
    scrollDistance_ = delta;
    setContentOffset(next);
}

void ScrollView::onTouchEnded(Touch* touch) {
    (void)touch;
    endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    (void)touch;
    endDrag();
}

void ScrollView::endDrag() {
    if (!dragging_) return;
    dragging_ = false;
    // A last step of half a unit or less counts as a standstill, as does a tap; the container then
    // just slides back if it is out of bounds.
    if (touchMoved_ && scrollDistance_.length() > 0.5f) {
        schedule(kDecelerateKey, [this](float dt) { decelerate(dt); });
    } else {
        relocateContainer(true);
    }
}

void ScrollView::decelerate(float dt) {
    (void)dt;  // the host ticks at a fixed rate; the step shrinks per tick
    if (dragging_) {
        unschedule(kDecelerateKey);
        return;
    }
    scrollDistance_ = scrollDistance_ * kDecelerationRate;
    const Vec2 next = getContentOffset() + scrollDistance_;
    const Vec2 inside = clampOffset(next);
    const bool past = !(inside == next);
    // Limits the overshoot: in a 400 wide view, more than 100 past an edge ends the deceleration.
    const bool far = std::fabs(inside.x - next.x) > viewSize_.width / 4 ||
                     std::fabs(inside.y - next.y) > viewSize_.height / 4;
    setContentOffset(next);
    // Unscheduled before the slide back starts, since another tick would call setContentOffset and
    // stop that slide.
    if (scrollDistance_.length() <= 0.5f || far || (past && !bounceable_)) {
        unschedule(kDecelerateKey);
        relocateContainer(true);
    }
}

void ScrollView::onEnter() {
    Node::onEnter();
    // Registering again is harmless; the listener is paused while the view is off stage.
    Director::getInstance()->getEventDispatcher()->addListener(listener_, this);
}

// The clip is pushed in window space and must be popped after the children are drawn, or it would
// also cut whatever is drawn next.
void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWindow, uint8_t parentOpacity) {
    if (!isVisible() || !clipping_) {
        Node::visit(renderer, parentToWindow, parentOpacity);
        return;
    }
    const AffineTransform toWindow = parentToWindow * getNodeToParentTransform();
    renderer.pushClipRect(toWindow.applyRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Node::visit(renderer, parentToWindow, parentOpacity);
    renderer.popClipRect();
}

// While clipping, children show only inside the view rectangle, so none is offered as a cover.
Node* ScrollView::findCover(const AffineTransform& parentToTarget, uint8_t parentOpacity, const Size& target) {
    return clipping_ ? nullptr : Node::findCover(parentToTarget, parentOpacity, target);
}

void ScrollView::containerMoved() { onScroll(); }

void ScrollView::onScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

}  // namespace engine
