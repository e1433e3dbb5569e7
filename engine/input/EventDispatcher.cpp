/*
 * Delivers touches and key releases to listeners tied to nodes of the running scene, top-most node
 * first. A touch is offered on touchBegan, and the listeners that accept it are kept under its id
 * and alone receive its moves and its end or cancel. Handlers may add or remove listeners, or
 * destroy nodes, in the middle of a dispatch. Dispatch therefore runs over copies that hold
 * references, and the registered flag tells whether a listener still counts.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Drawing order of every node on stage: children below zero, the node, the rest.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    if (!node) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by local z order, since it stops at the first that is
    // not negative. A node with children at -1 and 0 gives the ranks 0 for the first child, 1 for
    // itself and 2 for the second.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(children[i].get(), order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) collectDrawOrder(children[i].get(), order, next);
}

bool isLive(const EventListener* l) { return l->isEnabled() && l->getNode() && l->getNode()->isRunning(); }

}  // namespace

void EventDispatcher::addListener(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->registered_ = true;
    listeners_.push_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener) return;
    // A touch in flight may still hold this listener among its claims; finishTouch passes over it
    // because of this flag.
    listener->registered_ = false;
    dropUnregistered();
}

void EventDispatcher::dropUnregistered() {
    // A listener's handlers may hold the last reference to a node whose destructor comes back
    // here: take the listeners out first and let them go once the list is settled.
    std::vector<RefPtr<EventListener>> dropped;
    for (auto& l : listeners_)
        if (!l->registered_) dropped.push_back(std::move(l));
    std::erase_if(listeners_, [](const RefPtr<EventListener>& l) { return !l; });
}

void EventDispatcher::removeListenersForNode(Node* node) {
    for (auto& l : listeners_)
        if (l->node_ == node) {
            l->registered_ = false;
            l->node_ = nullptr;
        }
    // Touches in flight forget the listeners that went.
    std::vector<RefPtr<TouchListener>> claimed;
    for (auto& [id, active] : active_)
        for (auto& l : active.claimedBy)
            if (!l->registered_) claimed.push_back(std::move(l));
    for (auto& [id, active] : active_)
        std::erase_if(active.claimedBy, [](const RefPtr<TouchListener>& l) { return !l; });
    // `claimed` still holds its references here and lets go on return, when both the touches and
    // the listener list are settled.
    dropUnregistered();
}

bool EventDispatcher::hasListeners(const Node* node) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l->node_ == node; });
}

std::vector<RefPtr<EventListener>> EventDispatcher::listenersInTouchOrder() const {
    std::unordered_map<const Node*, int> order;
    int next = 0;
    collectDrawOrder(Director::getInstance()->getRunningScene(), order, next);
    std::vector<std::pair<int, size_t>> ranked;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        auto it = order.find(listeners_[i]->node_);
        if (it != order.end()) ranked.emplace_back(it->second, i);
    }
    // Top-most node first; several listeners on one node in the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<RefPtr<EventListener>> result;
    for (const auto& [rank, index] : ranked) result.push_back(listeners_[index]);
    return result;
}

void EventDispatcher::touchBegan(int id, const Vec2& location) {
    ActiveTouch& active = active_[id];
    active.touch = Touch{id, location, location, location};
    active.claimedBy.clear();
    // A snapshot: listeners added while this touch is dispatched take part from the next one.
    const auto listeners = listenersInTouchOrder();
    std::vector<RefPtr<TouchListener>> claimed;
    // Handlers get this local copy, because one of them may end the touch and so erase the map
    // entry `active` refers to.
    Touch touch = active.touch;
    for (const auto& l : listeners) {
        auto* tl = dynamic_cast<TouchListener*>(l.get());
        // Checked just before each call, as an earlier handler in this loop may have removed or
        // disabled the listener.
        if (!tl || !tl->registered_ || !isLive(tl) || !tl->onTouchBegan) continue;
        // A copy keeps the running function alive if it replaces or clears its own slot on the
        // listener.
        auto handler = tl->onTouchBegan;
        if (handler(&touch)) {
            claimed.push_back(tl);
            // Swallowing counts only for a listener that accepted the touch; one that returns
            // false lets it through to those below.
            if (tl->isSwallowTouches()) break;
        }
    }
    // Looked up afresh: if a handler ended the touch or called clear(), the claims are discarded.
    auto it = active_.find(id);
    if (it == active_.end()) return;
    it->second.touch = touch;
    it->second.claimedBy = std::move(claimed);
    // Listeners removed after accepting were out of removeListenersForNode's reach in the local
    // list, so they are weeded out here.
    std::erase_if(it->second.claimedBy, [](const RefPtr<TouchListener>& l) { return !l->registered_; });
}

void EventDispatcher::touchMoved(int id, const Vec2& location) { finishTouch(id, location, Phase::Moved); }
void EventDispatcher::touchEnded(int id, const Vec2& location) { finishTouch(id, location, Phase::Ended); }
void EventDispatcher::touchCancelled(int id, const Vec2& location) { finishTouch(id, location, Phase::Cancelled); }

void EventDispatcher::finishTouch(int id, const Vec2& location, Phase phase) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    it->second.touch.previousLocation = it->second.touch.location;
    it->second.touch.location = location;
    Touch touch = it->second.touch;
    const std::vector<RefPtr<TouchListener>> claimed = it->second.claimedBy;
    // Erased before the handlers run, so a handler that begins a new touch with the same id keeps
    // its fresh entry.
    if (phase != Phase::Moved) active_.erase(it);
    for (const auto& tl : claimed) {
        if (!tl->registered_ || !tl->isEnabled()) continue;
        std::function<void(Touch*)> handler = phase == Phase::Moved   ? tl->onTouchMoved
                                              : phase == Phase::Ended ? tl->onTouchEnded
                                                                      : tl->onTouchCancelled;
        if (handler) handler(&touch);
    }
}

void EventDispatcher::keyReleased(int keyCode) {
    // Nothing swallows a key: all live key listeners with a handler get it, top-most first.
    for (const auto& l : listenersInTouchOrder()) {
        auto* kl = dynamic_cast<KeyListener*>(l.get());
        if (!kl || !kl->registered_ || !isLive(kl) || !kl->onKeyReleased) continue;
        auto handler = kl->onKeyReleased;
        handler(keyCode);
    }
}

void EventDispatcher::clear() {
    std::vector<RefPtr<EventListener>> dropped;
    // Both containers are emptied by swapping, so destructors that call back in find no listeners
    // or touches left.
    dropped.swap(listeners_);
    for (auto& l : dropped) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    std::map<int, ActiveTouch> touches;
    touches.swap(active_);
}

}  // namespace engine
