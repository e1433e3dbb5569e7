#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Node;

// Keyed callbacks and per-frame updates, owned by the director. A timer fires on the first tick
// at which its accumulated time reaches its interval (or its delay, for the first firing).
// Entries whose node is off stage are paused: they neither fire nor accumulate time. A timer
// scheduled (or scheduled again) while a tick is under way starts counting on the next tick.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;
    using Callback = std::function<void(float)>;

    // `target` may be null for callbacks that belong to no node (never paused).
    void schedule(Node* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAll(Node* target);

    // Per-frame update(dt) of a node, after the keyed callbacks.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    // The director opens a tick before anything of it runs; tick() runs the callbacks.
    void beginTick() { tickGeneration_ = generation_; }
    void tick(float dt);
    void clear();

private:
    struct Timer {
        Node* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned repeat;  // more firings after the first
        float delay;
        double elapsed = 0;
        unsigned fired = 0;
        bool useDelay;
        bool removed = false;
        unsigned long generation;
    };
    struct Update {
        Node* target;
        bool removed = false;
    };

    std::vector<Timer> timers_;
    std::vector<Update> updates_;
    unsigned long generation_ = 0;
    unsigned long tickGeneration_ = ~0ul;  // timers scheduled after this wait for the next tick
    int depth_ = 0;  // > 0 while tick() runs: removals only mark
    void compact();
};

}  // namespace engine
