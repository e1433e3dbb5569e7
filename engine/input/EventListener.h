#pragma once
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool registered_ = false;
};

// One-by-one touch listener. A began handler that returns true claims the touch and gets its
// moves and end; a swallowing listener that claims a touch hides it from the listeners below.
class TouchListener : public EventListener {
public:
    static RefPtr<TouchListener> create();
    bool init() { return true; }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

// Key releases; the back key is kKeyBack.
class KeyListener : public EventListener {
public:
    static constexpr int kKeyBack = 6;
    static RefPtr<KeyListener> create();
    bool init() { return true; }

    std::function<void(int keyCode)> onKeyReleased;
};

}  // namespace engine
