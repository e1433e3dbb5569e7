#pragma once
#include <cstddef>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Node;

// Runs every node's actions once per tick, in the order they were added. Actions of nodes off
// stage wait. Stopping or adding actions, or removing the node, from inside an action is safe.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void tick(float dt);
    void clear();

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    int depth_ = 0;
    void compact();
};

}  // namespace engine
