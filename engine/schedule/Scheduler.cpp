/*
 * Runs keyed timers and then per-frame node updates, once per tick. Callbacks may schedule or drop
 * entries while the lists are being walked, so removals set a flag and compact() erases the
 * flagged entries when no tick is running, while additions go to the end, past the counts the
 * loops took. The generation counter orders schedule calls against beginTick(): a timer stamped
 * later than the number recorded there sits the coming tick out. Entries hold raw node pointers,
 * so a node has to be unscheduled before it is destroyed.
 */
#include "engine/schedule/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {
// Ticks of 1/60 s summed in floating point land a hair either side of round intervals.
constexpr double kEpsilon = 1e-5;

bool isActive(const Node* target) { return target == nullptr || target->isRunning(); }
}  // namespace

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay) {
    for (Timer& t : timers_) {
        if (!t.removed && t.target == target && t.key == key) {
            // Scheduling again replaces the interval and restarts the wait.
            t.callback = std::move(callback);
            t.interval = interval;
            t.repeat = repeat;
            t.delay = delay;
            t.useDelay = delay > 0;
            t.elapsed = 0;
            t.fired = 0;
            // A fresh stamp makes a timer rescheduled after beginTick() wait, even when the loop
            // has yet to reach it.
            t.generation = ++generation_;
            return;
        }
    }
    timers_.push_back(Timer{target, key, std::move(callback), interval, repeat, delay, 0, 0, delay > 0, false,
                            ++generation_});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Timer& t : timers_)
        if (!t.removed && t.target == target && t.key == key) t.removed = true;
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; });
}

void Scheduler::unscheduleAll(Node* target) {
    for (Timer& t : timers_)
        if (t.target == target) t.removed = true;
    for (Update& u : updates_)
        if (u.target == target) u.removed = true;
    compact();
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    for (const Update& u : updates_)
        if (!u.removed && u.target == target) return;
    updates_.push_back(Update{target});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Update& u : updates_)
        if (u.target == target) u.removed = true;
    compact();
}

void Scheduler::tick(float dt) {
    ++depth_;
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (timers_[i].removed || timers_[i].generation > tickGeneration_ || !isActive(timers_[i].target)) continue;
        // This reference is good only until the callback runs: a schedule call in there can grow
        // the vector and move its entries.
        Timer& t = timers_[i];
        t.elapsed += dt;
        const double due = t.useDelay ? t.delay : t.interval;
        // The margin lets 30 ticks of 1/60 s meet a 0.5 s interval even if their sum comes to
        // 0.4999999.
        if (t.elapsed + kEpsilon < due) continue;

        const double passed = t.elapsed;
        t.elapsed = std::max(0.0, t.elapsed - due);
        t.useDelay = false;
        ++t.fired;
        // With repeat 2 the third firing is the last: fired is then 3, which exceeds 2.
        const bool last = t.repeat != kRepeatForever && t.fired > t.repeat;
        // Marked before the callback runs, so a callback that schedules the same key gets a new
        // entry instead of reviving one about to be erased.
        if (last) t.removed = true;

        RefPtr<Node> hold(t.target);
        Callback callback = t.callback;  // the callback may replace or drop its own entry
        callback(static_cast<float>(passed));
    }

    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].removed || !isActive(updates_[i].target)) continue;
        RefPtr<Node> hold(updates_[i].target);
        hold->update(dt);
    }
    --depth_;
    // Back to the largest value, so a tick without beginTick() before it holds no timer back.
    tickGeneration_ = ~0ul;
    compact();
}

void Scheduler::compact() {
    if (depth_ > 0) return;
    // A callback may hold the last reference to a node whose destructor comes back here: take
    // the dropped callbacks out first and let them go once the lists are settled.
    std::vector<Callback> dropped;
    for (Timer& t : timers_)
        if (t.removed) dropped.push_back(std::move(t.callback));
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
    std::erase_if(updates_, [](const Update& u) { return u.removed; });
}

void Scheduler::clear() {
    for (Timer& t : timers_) t.removed = true;
    for (Update& u : updates_) u.removed = true;
    compact();
}

}  // namespace engine
