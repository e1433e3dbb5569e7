#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// A bone of a posed skeleton. Its local values are what animations key and what code may change
// (a bone that no playing animation keys keeps what code gave it). The world transform maps the
// bone's space into the skeleton node's space; the skeleton refreshes it on every update.
class SkeletonBone {
public:
    SkeletonBone(const SkeletonData::BoneData& data, SkeletonBone* parent) : data_(&data), parent_(parent) {
        setToSetupPose();
    }

    const std::string& getName() const { return data_->name; }
    SkeletonBone* getParent() const { return parent_; }
    const SkeletonData::BoneData& getData() const { return *data_; }

    float getX() const { return x_; }
    float getY() const { return y_; }
    float getRotation() const { return rotation_; }  // degrees, clockwise
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setX(float v) { x_ = v; }
    void setY(float v) { y_ = v; }
    void setPosition(const Vec2& p) { x_ = p.x, y_ = p.y; }
    void setRotation(float degrees) { rotation_ = degrees; }
    void setScaleX(float v) { scaleX_ = v; }
    void setScaleY(float v) { scaleY_ = v; }
    void setToSetupPose();

    AffineTransform getLocalTransform() const;
    // Bone space -> skeleton node space, as of the last refresh.
    const AffineTransform& getWorldTransform() const { return world_; }
    // The bone's origin in the skeleton node's space.
    Vec2 getWorldPosition() const { return Vec2(world_.tx, world_.ty); }
    // Parents must be refreshed first (bones are kept parents first).
    void updateWorldTransform();

private:
    const SkeletonData::BoneData* data_;
    SkeletonBone* parent_;
    float x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1;
    AffineTransform world_;
};

}  // namespace engine
