/*
 * Actions that change a node over time or at once, plus containers that drive other actions. An
 * interval action records what it needs from the node in startWithTarget, and update then works
 * from the progress t, so startWithTarget has to come before the first update. That start data
 * lives in the action's own fields, so one object can follow only one run at a time and clone is
 * the way to get another. Sequence, Spawn, Repeat, RepeatForever and the eases hold their parts in
 * RefPtr and pass start, stop and progress down to them.
 */
#pragma once
// The stock actions. Each is made with create(...) and run with node->runAction(action).
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// Where a position action has put its node: a move made meanwhile by anything else (`drift`)
// is kept and carried along, so moves compose instead of overwriting each other.
struct PositionTrack {
    Vec2 origin;  // the node's position when the action started
    Vec2 drift;   // what others moved it by since
    // Comparing the node's real position with this shows what others did. If the action last put
    // the node at (10, 0) and it is now at (10, 5), the drift grows by (0, 5), and a next own
    // position of (20, 0) puts the node at (20, 5).
    Vec2 last;    // where the action put it last
    void start(const Vec2& at);
    // Puts the node at `own` (where this action alone would have it) plus the drift.
    void place(Node* target, const Vec2& own);
};

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    // Absolute end for this action alone. With the drift added, a node that something else pushed
    // by (0, 5) on the way finishes at end_ + (0, 5), not at end_.
    Vec2 end_;
    PositionTrack track_;
};

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    // An offset, not a place: the end is only known once startWithTarget has seen where the node
    // is, so the same delta gives a different end on each run that begins elsewhere.
    Vec2 delta_;
    PositionTrack track_;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    // The axes are kept apart so that they can scale by different amounts. There is no counterpart
    // of PositionTrack here, so a scale set by others during the run is not carried along.
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float fx, float fy);
    bool init(float duration, float fx, float fy);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;

private:
    // Kept beside the inherited end scale because that end depends on the node: factor 1.5 on a
    // node at scale 2 ends at 3, on a node at scale 1 at 1.5. A clone needs these factors, not an
    // end worked out for one particular node.
    float fx_ = 1, fy_ = 1;
};

// Turns to an angle by the shorter way round.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    // diff_ is the signed turn from start_. Going from 350 to 10 degrees it is +20, not -340.
    float end_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    // A relative turn has its direction in the sign of delta_, so there is no end angle for which
    // a shorter way would have to be chosen.
    float start_ = 0, delta_ = 0;
};

// Hops `jumps` times of `height` while moving by `delta`.
class JumpBy : public ActionInterval {
public:
    static RefPtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    Vec2 start_, delta_;
    PositionTrack track_;
    float height_ = 0;
    // The duration covers all the hops together: 1.2 seconds with 3 jumps leaves 0.4 seconds a hop
    // on average.
    int jumps_ = 1;
};

// Adds no update of its own and relies on the one in JumpBy, which works with an offset. The
// offset therefore has to be derived from end_ at the start: a node at (30, 0) with end_ (100, 0)
// needs a delta of (70, 0).
class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;

private:
    Vec2 end_;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    uint8_t from_ = 255, to_ = 255;
};

// Differs from FadeTo only in how it is created. clone is overridden as well so that a copy keeps
// this type.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    RefPtr<Action> clone() const override;
};

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<Action> clone() const override;
};

class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, const Color3B& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    // The init of this class takes a colour, while create takes three channels. from_ belongs to a
    // single run, to_ to the action itself.
    Color3B from_, to_;
};

// Overrides neither startWithTarget nor update: its only effect is its duration, which holds back
// whatever follows it in a Sequence.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    bool init(float duration);
    RefPtr<Action> clone() const override;
};

// The work of an instant action is done in update, so a container has to update it too; starting
// it is not enough.
class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    bool init() { return true; }
    void update(float t) override;
    RefPtr<Action> clone() const override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    bool init() { return true; }
    void update(float t) override;
    RefPtr<Action> clone() const override;
};

// Removes the target from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create();
    bool init() { return true; }
    void update(float t) override;
    RefPtr<Action> clone() const override;
};

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    // Whatever the function captured lives as long as this action. Plain pointers in it must stay
    // valid until the action has run, and a captured RefPtr to something that owns the action
    // would keep both alive.
    std::function<void()> fn_;
};

// Runs its actions one after the other; time left over by one goes on to the next.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<Action>> actions);
    static RefPtr<Sequence> create(const std::vector<RefPtr<Action>>& actions);
    bool init(const std::vector<RefPtr<Action>>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    std::vector<RefPtr<Action>> actions_;
    // Parts of 1, 0.5 and 2 seconds give 1, 1.5 and 3.5. At t = 0.4 the sequence is at 1.4
    // seconds, so the second part is current and 0.8 done.
    std::vector<float> ends_;  // cumulative end time of each part
    size_t current_ = 0;
    // Tells a part that has merely been reached from one already started. Starting a part late
    // matters: a MoveBy must read the position that the parts before it left behind.
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<Action>> actions);
    static RefPtr<Spawn> create(const std::vector<RefPtr<Action>>& actions);
    bool init(const std::vector<RefPtr<Action>>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    std::vector<RefPtr<Action>> actions_;
    // Runs parallel to actions_, one flag per action. A 1-second action beside a 2-second one is
    // complete at t = 0.5 and must not be driven again after that.
    std::vector<bool> finished_;
};

// Runs its action `times` times.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(Action* action, unsigned times);
    bool init(Action* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    // One object serves all the runs, so it is started anew for each. A relative action such as
    // MoveBy thus goes on from where the previous run ended.
    RefPtr<Action> inner_;
    unsigned times_ = 1;
    // With a 2-second action and times_ 3, t = 0.5 is 3 seconds in: one run completed, the second
    // half done.
    unsigned completed_ = 0;
};

// Derives from Action rather than ActionInterval because it has no finite duration to measure
// progress against; it is driven by elapsed seconds through step.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(Action* action);
    bool init(Action* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    RefPtr<Action> clone() const override;

private:
    RefPtr<Action> inner_;
};

// Shapes the progress of an interval action.
class EaseAction : public ActionInterval {
public:
    bool init(Action* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Maps linear progress to the progress the inner action sees. Back and elastic curves are
    // known for leaving 0..1 on the way, so an inner action can be handed values outside that
    // range.
    virtual float ease(float t) const = 0;

protected:
    RefPtr<Action> inner_;
};

class EaseBackIn : public EaseAction {
public:
    static RefPtr<EaseBackIn> create(Action* inner);
    float ease(float t) const override;
    RefPtr<Action> clone() const override;
};

class EaseBackOut : public EaseAction {
public:
    static RefPtr<EaseBackOut> create(Action* inner);
    float ease(float t) const override;
    RefPtr<Action> clone() const override;
};

class EaseElasticOut : public EaseAction {
public:
    static RefPtr<EaseElasticOut> create(Action* inner, float period = 0.3f);
    // Hides the one-argument init of EaseAction. A clone has to pass period_ on as well, or the
    // copy would fall back to the default.
    bool init(Action* inner, float period);
    float ease(float t) const override;
    RefPtr<Action> clone() const override;

private:
    float period_ = 0.3f;
};

}  // namespace engine
