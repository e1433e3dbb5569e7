/*
 * Keeps a tree of reference-counted nodes and walks it for stage changes, transforms and drawing.
 * Parents own their children through children_, while parent_ is a plain back pointer, nulled when
 * the link is cut. Entering, leaving and drawing loop over a copy of the child list, since
 * handlers may edit the tree. Timers and actions live in the Director's scheduler and action
 * manager, registered under the node. For a frame the Director may run findCover, findVeil and
 * visit, so the three must agree on order, visibility and opacity.
 */
#include "engine/scene/Node.h"

#include <cmath>

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/action/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodePicture.h"
#include "engine/schedule/Scheduler.h"

namespace engine {
namespace {
// One counter for all parents: a later add or reorder gets a larger number, and only the order
// counts, not the gaps.
uint64_t g_arrivalCounter = 0;
}

RefPtr<Node> Node::create() { return makeRef<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children may outlive us (someone else holds them): they must not point back.
    for (auto& child : children_) child->parent_ = nullptr;
    // A node can die without cleanup() having run, for example after a removal with cleanup off,
    // so what is still registered for it goes here.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAll(this);
    director->getEventDispatcher()->removeListenersForNode(this);
}

// --- hierarchy ---

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    // insertChild checks for null too, but the tag is written before it is called.
    if (!child) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    if (!child || child == this) return;
    // A node that has a parent stays where it is; to move it, remove it from the old parent first.
    if (child->parent_) {
        Log::warning("addChild: node already has a parent");
        return;
    }
    // Held until the end of the call: an onEnter handler may take the child out again and drop the
    // list's reference.
    RefPtr<Node> hold(child);
    child->parent_ = this;
    child->localZOrder_ = z;
    child->arrival_ = ++g_arrivalCounter;
    children_.push_back(hold);
    childrenDirty_ = true;
    // Comes last, so the handlers find the child linked and ordered. Under a parent off stage, the
    // child enters later, with the parent's own onEnter.
    if (running_) child->onEnter();
}

void Node::removeFromParent(bool cleanup) {
    // The parent may hold the last reference, so the node can be gone when this returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            // The list has changed after this call, so the loop must not go on.
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    // Keep the child alive until we are done with it, even if it is removing itself from
    // inside its own callback.
    RefPtr<Node> child = children_[index];
    // Exit and cleanup run while parent_ is still set, so handlers can reach the parent. Without
    // cleanup, the child's timers and actions stay registered.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // The exit handlers may have changed the list: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // A handler may have removed the child already; then nothing is left to erase.
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> old;
    // Emptying the list first means that a child added by an exit handler lands in the new list
    // and stays.
    old.swap(children_);
    for (auto& child : old) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A new number puts the child in front of siblings with the same z, even when its z does not
    // change. With A (1) and B (2) both at z 0, reordering A to 0 gives it 3, and the order
    // becomes B, A.
    child->arrival_ = ++g_arrivalCounter;
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        // Without a parent there is nothing to sort; addChild(child) uses this value later.
        localZOrder_ = z;
    }
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    // This is the live list, so a caller that adds or removes children while looping must copy it
    // first.
    return children_;
}

Node* Node::getChildByName(const std::string& name) const {
    // Direct children only, in draw order: of several with the same name, the rearmost is
    // returned.
    for (const auto& child : getChildren())
        if (child->name_ == name) return child.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : getChildren())
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

// --- geometry ---

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchorPts = getAnchorPointInPoints();
    // The anchor sits at `position`, except for nodes placed by their bottom-left corner,
    // whose anchor sits at position + anchor offset.
    const Vec2 at = ignoreAnchorForPosition_ ? position_ + anchorPts : position_;
    // The rightmost factor acts first: shift by the anchor, scale, turn, then move. With anchor
    // offset (50, 25), position (200, 100), scale 2 and no rotation, the node's origin goes to
    // (-50, -25), (-100, -50) and ends at (100, 50).
    AffineTransform t = AffineTransform::translation(at.x, at.y);
    if (rotation_ != 0) t = t * AffineTransform::rotationClockwise(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) t = t * AffineTransform::scaling(scaleX_, scaleY_);
    if (anchorPts.x != 0 || anchorPts.y != 0) t = t * AffineTransform::translation(-anchorPts.x, -anchorPts.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so it acts after everything below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // Only the node's own content size counts; children reaching outside it are left out.
    return getNodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- stage ---

void Node::onEnter() {
    running_ = true;
    // Children added by an onEnter handler enter on their own; iterate over a snapshot.
    std::vector<RefPtr<Node>> snapshot = children_;
    // An earlier sibling's handler may have removed this child or already brought it on stage;
    // both are skipped.
    for (auto& child : snapshot)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this && child->running_) child->onExit();
    // Cleared after the children have left, so their handlers still see this node as running.
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    std::vector<RefPtr<Node>> snapshot = children_;
    // Unlike onExit, this reaches children that are not running too.
    for (auto& child : snapshot) child->cleanup();
}

// --- time ---

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay) {
    Director::getInstance()->getScheduler()->schedule(this, key, std::move(callback), interval, repeat, delay);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay) {
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAll(this); }

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
// No target is passed, so the action need not be one of this node's.
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- drawing ---

Node::DrawMask Node::s_mask;

void Node::visit(Renderer& renderer, const AffineTransform& parentToWindow, uint8_t parentOpacity) {
    if (!visible_ || s_mask.pastLast) return;
    // Integer division rounds down: 128 under 128 gives 64, and 1 under 200 gives 0, which drops
    // the whole subtree.
    const uint8_t displayed = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    // Opacity cascades: nothing under a fully faded node can show.
    if (displayed == 0) return;
    RefPtr<Node> self(this);
    const AffineTransform toWindow = parentToWindow * getNodeToParentTransform();
    // When the picture's draw returns false, the node is drawn the ordinary way.
    if (picture_ && picture_->draw(*this, renderer, toWindow, displayed)) return;
    visitAs(renderer, toWindow, displayed);
}

void Node::setDrawnAsPicture(bool on) {
    if (!on)
        picture_.reset();
    else if (!picture_)
        picture_ = std::make_unique<NodePicture>();
}

void Node::visitAs(Renderer& renderer, const AffineTransform& toWindow, uint8_t displayed) {
    RefPtr<Node> self(this);
    sortChildrenIfNeeded();
    // A snapshot: drawing must not be disturbed by nodes that change the tree while drawn.
    std::vector<RefPtr<Node>> snapshot = children_;
    size_t i = 0;
    // Children with negative z lie behind the node's own drawing; i carries on from here for those
    // in front.
    for (; i < snapshot.size() && snapshot[i]->localZOrder_ < 0; ++i)
        snapshot[i]->visit(renderer, toWindow, displayed);
    // The last node to draw was among the children behind, so this node's own drawing is left out
    // too.
    if (s_mask.pastLast) return;
    // While hiddenUntil is set, draws are skipped but children are still visited, since the
    // awaited node may be among them. Reaching it ends the hiding, and hidesIt decides whether it
    // is hidden as well. For A, B, C with hiddenUntil at B, A is skipped and C is drawn.
    if (s_mask.hiddenUntil == this) {
        s_mask.hiddenUntil = nullptr;
        if (!s_mask.hidesIt) draw(renderer, toWindow, displayed);
    } else if (!s_mask.hiddenUntil) {
        draw(renderer, toWindow, displayed);
    }
    // The walk ends after this node's own drawing: its front children and all later nodes are left
    // out.
    if (s_mask.last == this) {
        s_mask.pastLast = true;
        return;
    }
    for (; i < snapshot.size(); ++i) snapshot[i]->visit(renderer, toWindow, displayed);
}

bool Node::coversTarget(const AffineTransform& nodeToTarget, uint8_t displayedOpacity, const Size& target) const {
    (void)nodeToTarget;
    (void)displayedOpacity;
    (void)target;
    // An override may return true only when it fills the whole target opaquely, because the
    // Director then skips what is drawn before it.
    return false;
}

bool Node::rectHoldsTarget(const AffineTransform& nodeToTarget, const Size& size, const Size& target) {
    if (size.width <= 0 || size.height <= 0) return false;
    const float det = nodeToTarget.a * nodeToTarget.d - nodeToTarget.b * nodeToTarget.c;
    // A node scaled to nothing has no usable inverse and cannot cover anything.
    if (std::fabs(det) < 1e-12f) return false;
    // The target's corners in the node's space; the rectangle is convex, so they are enough.
    const AffineTransform toNode = nodeToTarget.inverse();
    // Allows for rounding, in node units: with a width of 768, a corner at 768.0005 still counts
    // as inside, one at 768.002 does not.
    constexpr float kSlack = 1e-3f;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(target.width, 0), Vec2(0, target.height), Vec2(target.width, target.height)}) {
        const Vec2 p = toNode.apply(corner);
        if (p.x < -kSlack || p.y < -kSlack || p.x > size.width + kSlack || p.y > size.height + kSlack) return false;
    }
    return true;
}

Node* Node::findCover(const AffineTransform& parentToTarget, uint8_t parentOpacity, const Size& target) {
    // The same walk as visit's.
    if (!visible_) return nullptr;
    const uint8_t displayed = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (displayed == 0) return nullptr;
    const AffineTransform toTarget = parentToTarget * getNodeToParentTransform();
    sortChildrenIfNeeded();
    // Later finds replace earlier ones, so the cover drawn last wins and the most drawing is
    // saved. If this order strayed from visit's, the cover could be missed and the Director would
    // draw the frame twice.
    Node* found = nullptr;
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        if (Node* n = children_[i]->findCover(toTarget, displayed, target)) found = n;
    if (coversTarget(toTarget, displayed, target)) found = this;
    for (; i < children_.size(); ++i)
        if (Node* n = children_[i]->findCover(toTarget, displayed, target)) found = n;
    return found;
}

void Node::findVeil(const AffineTransform& parentToTarget, uint8_t parentOpacity, const Node* cover, VeilFound& out) {
    // The same walk as visit's.
    if (!visible_) return;
    const uint8_t displayed = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (displayed == 0) return;
    const AffineTransform toTarget = parentToTarget * getNodeToParentTransform();
    sortChildrenIfNeeded();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->findVeil(toTarget, displayed, cover, out);
    // The cover hides veils found before it, so they are forgotten. The node's own veil is checked
    // afterwards, so one on the cover itself counts. Veil, cover, veil gives the second veil;
    // veil, cover gives none.
    if (this == cover) out = VeilFound{};
    if (veil_) out = VeilFound{this, toTarget, displayed};
    for (; i < children_.size(); ++i) children_[i]->findVeil(toTarget, displayed, cover, out);
}

// A plain node draws nothing itself and serves to group, place and fade its children.
void Node::draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) {
    (void)renderer;
    (void)nodeToWindow;
    (void)displayedOpacity;
}

}  // namespace engine
