#pragma once
#include "engine/base/RefPtr.h"

namespace engine {

class Node;

// Something a node does over time. Instant actions have a duration of 0 and finish on the tick
// they start; interval actions map elapsed time to progress 0..1 through update().
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called when the action begins on its target.
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t) { (void)t; }
    virtual float getDuration() const { return 0; }
    // A fresh copy, not started (sequences and repeats restart their parts on it).
    virtual RefPtr<Action> clone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a duration; progress = elapsed / duration.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getDuration() const override { return duration_; }
    double getElapsed() const { return elapsed_; }

protected:
    void setDuration(float d) { duration_ = d > 0 ? d : 0; }
    float duration_ = 0;
    double elapsed_ = 0;
    bool started_ = false;
};

// Finishes on the tick it starts.
class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

protected:
    bool done_ = false;
};

}  // namespace engine
