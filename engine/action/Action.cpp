/*
 * Converts elapsed time into the progress handed to update(). Starting sets the target and resets
 * the run, and stopping clears the target.
 */
#include "engine/action/Action.h"

namespace engine {
namespace {
// Thirty ticks of 1/60 s must finish a 0.5 s action despite float rounding.
constexpr double kEpsilon = 1e-5;
}

void Action::startWithTarget(Node* target) { target_ = target; }
void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
}

bool ActionInterval::isDone() const { return elapsed_ + kEpsilon >= duration_; }

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = duration_ > 0 ? static_cast<float>(elapsed_ / duration_) : 1.0f;
    // Same test as isDone(), so the step that finishes the action also applies exactly 1, even
    // when rounding leaves elapsed_ just short.
    if (elapsed_ + kEpsilon >= duration_) t = 1.0f;
    update(t < 0 ? 0 : (t > 1 ? 1 : t));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    done_ = true;
    update(1);
}

}  // namespace engine
