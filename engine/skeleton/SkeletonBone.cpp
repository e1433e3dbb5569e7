/*
 * Composes a bone's local values into its world transform on top of its parent's.
 */
#include "engine/skeleton/SkeletonBone.h"

namespace engine {

void SkeletonBone::setToSetupPose() {
    x_ = data_->x;
    y_ = data_->y;
    rotation_ = data_->rotation;
    scaleX_ = data_->scaleX;
    scaleY_ = data_->scaleY;
}

// Applied right to left: a point is scaled, rotated, then moved, so the offset itself is neither
// scaled nor turned.
AffineTransform SkeletonBone::getLocalTransform() const {
    return AffineTransform::translation(x_, y_) * AffineTransform::rotationClockwise(rotation_) *
           AffineTransform::scaling(scaleX_, scaleY_);
}

void SkeletonBone::updateWorldTransform() {
    world_ = parent_ ? parent_->getWorldTransform() * getLocalTransform() : getLocalTransform();
}

}  // namespace engine
