#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    for (const Entry& e : entries_)
        if (!e.removed && e.action.get() == action) return;  // already running
    entries_.push_back(Entry{action, target, false, inTick_ || depth_ > 0});
    // Start at once so the action measures from where the node is now.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_) {
        if (!e.removed && e.action.get() == action) {
            e.removed = true;
            e.action->stop();
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed && entries_[i].target == target) {
            entries_[i].removed = true;
            RefPtr<Action> a = entries_[i].action;
            a->stop();
        }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed && entries_[i].target == target && entries_[i].action->getTag() == tag) {
            entries_[i].removed = true;
            RefPtr<Action> a = entries_[i].action;
            a->stop();
            break;
        }
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.removed && e.target == target; }));
}

void ActionManager::tick(float dt) {
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].fresh || !entries_[i].target->isRunning()) continue;
        // Hold both: the step may remove the node or stop this action.
        RefPtr<Node> target(entries_[i].target);
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    --depth_;
    inTick_ = false;
    for (Entry& e : entries_) e.fresh = false;
    compact();
}

void ActionManager::compact() {
    if (depth_ > 0) return;
    // Letting an action go may free the last owner of a node, whose destructor comes back here:
    // take the finished actions out first and release them once the list is settled.
    std::vector<RefPtr<Action>> finished;
    for (Entry& e : entries_)
        if (e.removed) finished.push_back(std::move(e.action));
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManager::clear() {
    inTick_ = false;
    std::vector<Entry> old;
    old.swap(entries_);
    for (Entry& e : old)
        if (!e.removed) e.action->stop();
}

}  // namespace engine
