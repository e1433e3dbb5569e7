/*
 * Turns the progress of the action into a frame index and gives that frame to the sprite when the
 * index changes. startWithTarget must run first, since it finds the sprite that update and stop
 * work on.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

RefPtr<Animate> Animate::create(Animation* animation) { return makeRef<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    // Fixed here: frames added to the animation later are shown, but do not lengthen this action.
    setDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    original_ = sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->getSpriteFrame() : nullptr;
    // Matches no index, so the first update sets a frame.
    shown_ = -1;
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const int n = static_cast<int>(frames.size());
    // Progress across all loops; the last frame stays at the very end.
    const double units = static_cast<double>(t) * animation_->getLoops() * n;
    // The small addend absorbs float error: with ten frames and one loop, t = 0.7 gives about
    // 6.9999999 units, which must select frame 7, not 6. The remainder wraps later loops back to
    // frame 0.
    int index = t >= 1.0f ? n - 1 : static_cast<int>(std::floor(units + 1e-6)) % n;
    index = std::clamp(index, 0, n - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite_->setSpriteFrame(frames[index].get());
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame()) sprite_->setSpriteFrame(original_.get());
    // With the sprite cleared, a second stop or a late update changes nothing.
    sprite_ = nullptr;
    original_ = nullptr;
    ActionInterval::stop();
}

RefPtr<Action> Animate::clone() const { return create(animation_.get()); }

}  // namespace engine
