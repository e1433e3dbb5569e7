#pragma once
#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

// Delivers touches and keys to listeners bound to nodes. The node drawn on top is asked first;
// listeners of nodes off stage are paused; a listener goes away with its node.
class EventDispatcher {
public:
    // Binds a listener to a node at scene-graph priority.
    void addListener(EventListener* listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);
    bool hasListeners(const Node* node) const;

    // Host input: one call per event, in window points.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    void keyReleased(int keyCode);

    void clear();

private:
    enum class Phase { Moved, Ended, Cancelled };
    std::vector<RefPtr<EventListener>> listenersInTouchOrder() const;
    void finishTouch(int id, const Vec2& location, Phase phase);
    void dropUnregistered();

    std::vector<RefPtr<EventListener>> listeners_;
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimedBy;
    };
    std::map<int, ActiveTouch> active_;
};

}  // namespace engine
