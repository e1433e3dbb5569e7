#pragma once
#include <cstddef>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Node;

// Runs every node's actions once per tick, in the order they were added. Actions of nodes off
// stage wait. Stopping or adding actions, or removing the node, from inside an action is safe.
// An action added while a tick is under way (by a scheduled callback, an update or another
// action) takes its first step on the next tick, so an action and a timer of the same length
// started together end together.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // The director opens a tick before its callbacks run; tick() steps the actions and closes it.
    void beginTick() { inTick_ = true; }
    void tick(float dt);
    void clear();

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool removed = false;
        bool fresh = false;  // added during the tick under way: waits for the next one
    };
    std::vector<Entry> entries_;
    int depth_ = 0;
    bool inTick_ = false;
    void compact();
};

}  // namespace engine
