#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine {

// A skeleton file as read (docs/assets.md): setup pose of bones and slots, the slots' region
// attachments and the animations. Read-only once loaded; poses live in SkeletonAnimation.
class SkeletonData : public Ref {
public:
    struct BoneData {
        std::string name;
        int parent = -1;  // index of the parent bone; parents come first
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };
    struct SlotData {
        std::string name;
        int bone = 0;
        std::string attachment;  // shown in the setup pose; empty: nothing
        Color4B color;
        std::vector<RegionAttachment> attachments;
        const RegionAttachment* findAttachment(const std::string& name) const;
    };
    struct VecKey {
        float time = 0, x = 0, y = 0;
    };
    struct AngleKey {
        float time = 0, angle = 0;
    };
    struct AttachmentKey {
        float time = 0;
        std::string name;  // empty: hide the slot
    };
    struct ColorKey {
        float time = 0;
        Color4B color;
    };
    struct BoneTimeline {
        int bone = 0;
        std::vector<VecKey> translate, scale;
        std::vector<AngleKey> rotate;
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<AttachmentKey> attachment;
        std::vector<ColorKey> color;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<BoneTimeline> bones;
        std::vector<SlotTimeline> slots;
    };

    // Reads a skeleton file (asset name). Missing or malformed: null and one "missing asset:" warning.
    // `scale` multiplies every length (bone positions, attachment offsets and sizes, translations).
    static RefPtr<SkeletonData> load(const std::string& fileName, float scale = 1);
    static RefPtr<SkeletonData> parse(const std::string& text, const std::string& fileName, float scale = 1);

    bool init() { return true; }

    const std::vector<BoneData>& getBones() const { return bones_; }
    const std::vector<SlotData>& getSlots() const { return slots_; }
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
    const std::map<std::string, Animation>& getAnimations() const { return animations_; }
    const std::string& getFileName() const { return fileName_; }

private:
    std::string fileName_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::map<std::string, Animation> animations_;
};

}  // namespace engine
