#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/skeleton/SkeletonBone.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// A slot of a posed skeleton: which of its attachments shows (or none) and its colour.
class SkeletonSlot {
public:
    SkeletonSlot(const SkeletonData::SlotData& data, SkeletonBone* bone) : data_(&data), bone_(bone) {
        setToSetupPose();
    }

    const std::string& getName() const { return data_->name; }
    SkeletonBone* getBone() const { return bone_; }
    const SkeletonData::SlotData& getData() const { return *data_; }

    // The attachment shown, or null.
    const RegionAttachment* getAttachment() const { return attachment_; }
    // By name among the slot's attachments; empty or unknown hides the slot.
    void setAttachment(const std::string& name) { attachment_ = name.empty() ? nullptr : data_->findAttachment(name); }
    const Color4B& getColor() const { return color_; }
    void setColor(const Color4B& c) { color_ = c; }
    void setToSetupPose() {
        setAttachment(data_->attachment);
        color_ = data_->color;
    }

private:
    const SkeletonData::SlotData* data_;
    SkeletonBone* bone_;
    const RegionAttachment* attachment_ = nullptr;
    Color4B color_;
};

}  // namespace engine
