/*
 * Changes node properties from a progress value t and builds larger actions out of smaller ones.
 * startWithTarget() records the node's state, update() computes the new value from that record,
 * and stop() clears target_. Sequence, Spawn, Repeat and the eases drive their parts through
 * update() instead of step(), so the parts' own elapsed time stands still; RepeatForever steps its
 * inner action. A part's update may stop the whole composite, so Sequence, Spawn and Repeat look
 * at target_ again before going on.
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {
// Slack in seconds. Composites rebuild the time from a float t, which may fall just short of a
// boundary: a part ending at 0.5 s also counts as ended at 0.499995 s.
constexpr double kEpsilon = 1e-5;

float lerp(float a, float b, float t) { return a + (b - a) * t; }
// The cast drops the fraction, so 0 to 255 at t = 0.5 gives 127. The fades and tints therefore set
// their end value directly once t reaches 1.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
}
float totalDuration(const std::vector<RefPtr<Action>>& actions) {
    float d = 0;
    for (const auto& a : actions) d += a->getDuration();
    return d;
}
}  // namespace

// --- MoveTo / MoveBy ---
// Moves compose with whatever else moves the node meanwhile (a finger, another move): each step
// adds its own progress to where the node is now instead of overwriting the position.

void PositionTrack::start(const Vec2& at) {
    origin = at;
    drift = Vec2();
    last = at;
}
// Whatever moved the node since the last call shows up as the gap between its position and last,
// and joins drift for good. If last was (10, 0), the node is now at (13, 0) and own is (20, 0),
// drift grows by 3 and the node goes to (23, 0).
void PositionTrack::place(Node* target, const Vec2& own) {
    drift += target->getPosition() - last;
    last = own + drift;
    target->setPosition(last);
}

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) { return makeRef<MoveTo>(duration, position); }
bool MoveTo::init(float duration, const Vec2& position) {
    setDuration(duration);
    end_ = position;
    return true;
}
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    track_.start(target->getPosition());
}
void MoveTo::update(float t) {
    if (!target_) return;
    const Vec2& from = track_.origin;
    // The test is for exactly 1, not for 1 or more, because an ease may pass a t above 1 and the
    // move must then overshoot. The node lands on end_ plus any drift gathered on the way.
    track_.place(target_, t == 1.0f ? end_ : Vec2(lerp(from.x, end_.x, t), lerp(from.y, end_.y, t)));
}
RefPtr<Action> MoveTo::clone() const { return create(duration_, end_); }

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) { return makeRef<MoveBy>(duration, delta); }
bool MoveBy::init(float duration, const Vec2& delta) {
    setDuration(duration);
    delta_ = delta;
    return true;
}
// The origin is read again at each start, so a repeated move carries on from where the previous
// round left the node.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    track_.start(target->getPosition());
}
void MoveBy::update(float t) {
    if (target_) track_.place(target_, track_.origin + delta_ * t);
}
RefPtr<Action> MoveBy::clone() const { return create(duration_, delta_); }

// --- ScaleTo / ScaleBy ---

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return makeRef<ScaleTo>(duration, scale, scale); }
RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) { return makeRef<ScaleTo>(duration, sx, sy); }
bool ScaleTo::init(float duration, float sx, float sy) {
    setDuration(duration);
    endX_ = sx;
    endY_ = sy;
    return true;
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}
RefPtr<Action> ScaleTo::clone() const { return create(duration_, endX_, endY_); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) { return makeRef<ScaleBy>(duration, factor, factor); }
RefPtr<ScaleBy> ScaleBy::create(float duration, float fx, float fy) { return makeRef<ScaleBy>(duration, fx, fy); }
bool ScaleBy::init(float duration, float fx, float fy) {
    setDuration(duration);
    fx_ = fx;
    fy_ = fy;
    return true;
}
// The end scale is known only now, since it depends on the node's scale at the start. ScaleTo must
// record startX_ and startY_ first. Repeating compounds: a factor of 2 run twice from scale 1
// gives 2, then 4.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * fx_;
    endY_ = startY_ * fy_;
}
RefPtr<Action> ScaleBy::clone() const { return create(duration_, fx_, fy_); }

// --- RotateTo / RotateBy ---

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) { return makeRef<RotateTo>(duration, degrees); }
bool RotateTo::init(float duration, float degrees) {
    setDuration(duration);
    end_ = degrees;
    return true;
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Dropping whole turns first keeps the difference small, and the two corrections then choose
    // the shorter way round for an end angle within one turn. From 350 to 10 the difference is
    // -340, which becomes 20, so the node turns forward through 360.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = end_ - start_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) {
    // Snaps to end_ only when the path really ends there, which hides float rounding. In the 350
    // to 10 case the path ends at 370, the same facing, and the rotation stays 370.
    if (target_) target_->setRotation(t >= 1 && std::fabs(start_ + diff_ - end_) < 1e-3f ? end_ : start_ + diff_ * t);
}
RefPtr<Action> RotateTo::clone() const { return create(duration_, end_); }

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) { return makeRef<RotateBy>(duration, degrees); }
bool RotateBy::init(float duration, float degrees) {
    setDuration(duration);
    delta_ = degrees;
    return true;
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}
RefPtr<Action> RotateBy::clone() const { return create(duration_, delta_); }

// --- JumpBy / JumpTo ---

RefPtr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return makeRef<JumpBy>(duration, delta, height, jumps);
}
bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    setDuration(duration);
    delta_ = delta;
    height_ = height;
    // At least one hop, so a count of zero or less still gives an arc.
    jumps_ = std::max(1, jumps);
    return true;
}
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    track_.start(start_);
}
void JumpBy::update(float t) {
    if (!target_) return;
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    if (t >= 1) frac = 0;  // every hop lands
    // A parabola that is 0 at both ends of a hop and reaches height_ in its middle, added to the
    // straight path. With 2 jumps, t = 0.25 gives frac 0.5 and 4 * 0.5 * 0.5 = 1, the full height;
    // t = 0.5 gives frac 0, a landing.
    const float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    track_.place(target_, start_ + Vec2(delta_.x * t, y));
}
RefPtr<Action> JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

RefPtr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return makeRef<JumpTo>(duration, position, height, jumps);
}
bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    return JumpBy::init(duration, Vec2(), height, jumps);
}
// JumpBy works with an offset, so the fixed end point is turned into one here. The base call must
// come first because it sets start_.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}
RefPtr<Action> JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

// --- fades and tints ---

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return makeRef<FadeTo>(duration, opacity); }
bool FadeTo::init(float duration, uint8_t opacity) {
    setDuration(duration);
    to_ = opacity;
    return true;
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}
// From 100 to 255 at t = 0.5 the sum is 177.5 and the opacity becomes 177. An eased t above 1
// holds at to_ and does not go past it.
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(t >= 1 ? to_ : lerpByte(from_, to_, t));
}
RefPtr<Action> FadeTo::clone() const { return create(duration_, to_); }

RefPtr<FadeIn> FadeIn::create(float duration) {
    RefPtr<FadeIn> a(new FadeIn());
    a->init(duration, 255);
    return a;
}
RefPtr<Action> FadeIn::clone() const { return create(duration_); }

RefPtr<FadeOut> FadeOut::create(float duration) {
    RefPtr<FadeOut> a(new FadeOut());
    a->init(duration, 0);
    return a;
}
RefPtr<Action> FadeOut::clone() const { return create(duration_); }

RefPtr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return makeRef<TintTo>(duration, Color3B(r, g, b));
}
bool TintTo::init(float duration, const Color3B& to) {
    setDuration(duration);
    to_ = to;
    return true;
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setColor(to_);
        return;
    }
    target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}
RefPtr<Action> TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }

RefPtr<DelayTime> DelayTime::create(float duration) { return makeRef<DelayTime>(duration); }
bool DelayTime::init(float duration) {
    setDuration(duration);
    return true;
}
RefPtr<Action> DelayTime::clone() const { return create(duration_); }

// --- instants ---

RefPtr<Show> Show::create() { return makeRef<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
RefPtr<Action> Show::clone() const { return create(); }

RefPtr<Hide> Hide::create() { return makeRef<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
RefPtr<Action> Hide::clone() const { return create(); }

RefPtr<RemoveSelf> RemoveSelf::create() { return makeRef<RemoveSelf>(); }
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(true);
}
RefPtr<Action> RemoveSelf::clone() const { return create(); }

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) { return makeRef<CallFunc>(std::move(fn)); }
bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
}
void CallFunc::update(float) {
    if (fn_) {
        // The call may stop this very action; keep the function alive while it runs.
        auto fn = fn_;
        fn();
    }
}
// The clone gets its own copy of the function object, though anything captured by reference or
// pointer is still shared with the original.
RefPtr<Action> CallFunc::clone() const { return create(fn_); }

// --- Sequence ---

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<Action>> actions) {
    return create(std::vector<RefPtr<Action>>(actions));
}
RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<Action>>& actions) { return makeRef<Sequence>(actions); }
// Null parts are skipped. ends_ holds the running end time of each part: durations 0.5, 0 and 1
// give 0.5, 0.5 and 1.5. The list keeps the actions passed in and does not clone them.
bool Sequence::init(const std::vector<RefPtr<Action>>& actions) {
    for (const auto& a : actions)
        if (a) actions_.push_back(a);
    float end = 0;
    for (const auto& a : actions_) {
        end += a->getDuration();
        ends_.push_back(end);
    }
    setDuration(totalDuration(actions_));
    return true;
}
// No part starts here. update() starts each one when its turn comes, so it measures from the state
// the earlier parts left behind.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}
void Sequence::stop() {
    // Only the part under way needs stopping: earlier ones were stopped as they ended and later
    // ones have not started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}
// One call may finish several parts, so a long tick skips none. With ends 0.5, 0.5 and 1.5 and t =
// 0.5, now is 0.75: the first part and the instant both get update(1), then the third gets (0.75 -
// 0.5) / 1 = 0.25.
void Sequence::update(float t) {
    const double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
    while (target_ && current_ < actions_.size()) {
        RefPtr<Action> part = actions_[current_];
        const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double end = ends_[current_];
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (t >= 1 || now + kEpsilon >= end) {
            part->update(1);
            if (!target_) return;  // the part ended the whole sequence (e.g. removed its node)
            part->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        const double span = end - begin;
        part->update(span > 0 ? static_cast<float>((now - begin) / span) : 1.0f);
        break;
    }
}
// Parts are cloned too, because they hold a target and start values that two running sequences
// must not share.
RefPtr<Action> Sequence::clone() const {
    std::vector<RefPtr<Action>> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

// --- Spawn ---

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<Action>> actions) {
    return create(std::vector<RefPtr<Action>>(actions));
}
RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<Action>>& actions) { return makeRef<Spawn>(actions); }
bool Spawn::init(const std::vector<RefPtr<Action>>& actions) {
    float d = 0;
    for (const auto& a : actions)
        if (a) {
            actions_.push_back(a);
            d = std::max(d, a->getDuration());
        }
    setDuration(d);
    return true;
}
// Unlike a sequence, all parts start together and record the same initial state. finished_ is
// reset first so that each part runs again after a restart.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}
void Spawn::stop() {
    // finished_ is empty until the first start, so the size check keeps parts that never started
    // from being stopped. Marking them all finished afterwards makes a second stop() leave them
    // alone.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}
// The duration is that of the longest part, and each part scales the shared time by its own. With
// parts of 0.2 s and 1 s at now = 0.5, the first gets 1 and is stopped, the second gets 0.5.
void Spawn::update(float t) {
    const double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        RefPtr<Action> part = actions_[i];
        const double d = part->getDuration();
        const bool ends = t >= 1 || now + kEpsilon >= d;
        part->update(ends ? 1.0f : static_cast<float>(now / d));
        if (!target_) return;
        if (ends) {
            part->stop();
            finished_[i] = true;
        }
    }
}
RefPtr<Action> Spawn::clone() const {
    std::vector<RefPtr<Action>> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

// --- Repeat / RepeatForever ---

RefPtr<Repeat> Repeat::create(Action* action, unsigned times) { return makeRef<Repeat>(action, times); }
bool Repeat::init(Action* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    // Zero repeats count as one.
    times_ = std::max(1u, times);
    setDuration(action->getDuration() * static_cast<float>(times_));
    return true;
}
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}
void Repeat::stop() {
    // completed_ equals times_ once the last round has ended, and that round has already stopped
    // the inner action.
    if (completed_ < times_) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}
// Each finished round is brought to 1, stopped and restarted before the next one gets progress.
// For an inner action of 0.5 s run 3 times, t = 0.5 means now = 0.75: round one ends, and round
// two gets (0.75 - 0.5) / 0.5 = 0.5.
void Repeat::update(float t) {
    const double d = inner_->getDuration();
    const double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
    while (target_ && completed_ < times_) {
        const double end = (completed_ + 1) * d;
        if (t >= 1 || now + kEpsilon >= end) {
            inner_->update(1);
            if (!target_) return;
            inner_->stop();
            ++completed_;
            if (completed_ < times_) inner_->startWithTarget(target_);
            continue;
        }
        // Not reached with an inner duration of 0: both now and end are then 0, so the branch
        // above completes every round before this division.
        inner_->update(static_cast<float>((now - completed_ * d) / d));
        break;
    }
}
// The temporary clone lives until the end of this statement, long enough for init() to store it in
// inner_.
RefPtr<Action> Repeat::clone() const { return create(inner_->clone().get(), times_); }

RefPtr<RepeatForever> RepeatForever::create(Action* action) { return makeRef<RepeatForever>(action); }
bool RepeatForever::init(Action* action) {
    if (!action) return false;
    inner_ = action;
    return true;
}
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}
void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}
// Uses step() because the inner action's elapsed time is needed to tell when a round ends and by
// how much it ran over. The local reference keeps the inner action alive if its step stops this
// one.
void RepeatForever::step(float dt) {
    RefPtr<Action> inner = inner_;
    inner->step(dt);
    if (!target_ || !inner->isDone()) return;
    // Stays 0 for an inner action that is not an ActionInterval, which keeps no elapsed time. An
    // interval of 0.5 s stepped to 0.51 leaves 0.01 for the next round. It must be read before the
    // restart sets elapsed time back to 0.
    double over = 0;
    if (auto* interval = dynamic_cast<ActionInterval*>(inner.get()))
        over = interval->getElapsed() - interval->getDuration();
    inner->stop();
    inner->startWithTarget(target_);
    // Carry the time left over into the next round so a loop keeps its period.
    if (over > kEpsilon && inner->getDuration() > 0) inner->step(static_cast<float>(over));
}
RefPtr<Action> RepeatForever::clone() const { return create(inner_->clone().get()); }

// --- easing ---

bool EaseAction::init(Action* inner) {
    if (!inner) return false;
    inner_ = inner;
    setDuration(inner->getDuration());
    return true;
}
void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}
void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}
// The end is passed as exactly 1 whatever the curve returns, so the inner action can apply its
// exact final value.
void EaseAction::update(float t) { inner_->update(t >= 1 ? 1.0f : ease(t)); }

namespace {
constexpr float kOvershoot = 1.70158f;
}

RefPtr<EaseBackIn> EaseBackIn::create(Action* inner) { return makeRef<EaseBackIn>(inner); }
// Pulls back before going forward: at t = 0.5 the result is about -0.088, so the inner action
// receives progress below 0.
float EaseBackIn::ease(float t) const { return t * t * ((kOvershoot + 1) * t - kOvershoot); }
RefPtr<Action> EaseBackIn::clone() const { return create(inner_->clone().get()); }

RefPtr<EaseBackOut> EaseBackOut::create(Action* inner) { return makeRef<EaseBackOut>(inner); }
// The mirror image of EaseBackIn: at t = 0.5 it gives about 1.088, past the goal, and then settles
// back to 1.
float EaseBackOut::ease(float t) const {
    const float u = t - 1;
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}
RefPtr<Action> EaseBackOut::clone() const { return create(inner_->clone().get()); }

RefPtr<EaseElasticOut> EaseElasticOut::create(Action* inner, float period) {
    return makeRef<EaseElasticOut>(inner, period);
}
bool EaseElasticOut::init(Action* inner, float period) {
    // The period is a divisor in ease(), so zero and negative values fall back to 0.3.
    period_ = period > 0 ? period : 0.3f;
    return EaseAction::init(inner);
}
float EaseElasticOut::ease(float t) const {
    if (t <= 0 || t >= 1) return t;
    // A shift of a quarter period makes the sine -1 at t = 0, so the curve begins at 0. With
    // period 0.3, t = 0.15 gives a sine of 1 and a decay of about 0.354, hence 1.354. Some decay
    // is left near t = 1, which is why the ends are returned directly above.
    const float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * static_cast<float>(M_PI) / period_) + 1;
}
RefPtr<Action> EaseElasticOut::clone() const { return create(inner_->clone().get(), period_); }

}  // namespace engine
