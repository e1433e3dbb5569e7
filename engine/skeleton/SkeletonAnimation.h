#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonBone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonSlot.h"

namespace engine {

class Texture;

// A skeleton on stage: bones posed by the animations of its tracks, slots drawing their region
// attachments from the atlas, in slot order. It advances itself every tick while on stage;
// update(0) poses it at once (the first pose shows without waiting a frame).
//
// Never null: a missing or malformed skeleton file gives an empty skeleton (no bones, no
// animations) and a "missing asset:" warning; a missing atlas or region only leaves pictures out.
class SkeletonAnimation : public Node {
public:
    // NAME.json and NAME.atlas.
    static RefPtr<SkeletonAnimation> create(const std::string& name, float scale = 1);
    static RefPtr<SkeletonAnimation> createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                    float scale = 1);
    using Node::init;
    bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);

    // The skeleton's base name ("guanka4"): its file name without ".json".
    const std::string& getSkeletonName() const { return name_; }
    const std::string& getFileName() const { return skeletonFile_; }
    bool isEmpty() const { return !data_; }

    // --- tracks (see AnimationState) ---
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const { return state_.getCurrent(track); }
    void clearTrack(int track = 0) { state_.clearTrack(track); }
    void clearTracks() { state_.clearTracks(); }
    void setStartListener(AnimationState::Listener l) { state_.setStartListener(std::move(l)); }
    void setEndListener(AnimationState::Listener l) { state_.setEndListener(std::move(l)); }
    void setCompleteListener(AnimationState::Listener l) { state_.setCompleteListener(std::move(l)); }
    void setTimeScale(float s) { state_.setTimeScale(s); }
    AnimationState& getState() { return state_; }
    bool hasAnimation(const std::string& name) const { return data_ && data_->findAnimation(name); }

    // Advances the tracks by dt, reports, poses the bones and refreshes their world transforms.
    void update(float dt) override;
    // Refreshes world transforms after code changed bones; the content size becomes the size of
    // the posed box (the area (0, 0, box width, box height) that skeleton hit tests check).
    void updateWorldTransform();

    // --- pose ---
    SkeletonBone* findBone(const std::string& name);
    SkeletonSlot* findSlot(const std::string& name);
    // An attachment of a slot by name, or null.
    const RegionAttachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    // Whether the atlas gave the attachment a picture to show (false when the atlas, its picture
    // or the region is missing or damaged).
    bool hasPicture(const RegionAttachment& attachment) const;
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    const std::vector<SkeletonBone>& getBones() const { return bones_; }
    const std::vector<SkeletonSlot>& getSlots() const { return slots_; }

    // Box around the attachments shown, in the skeleton's own space; (0, 0, 0, 0) when none.
    Rect getSkeletonBounds() const;
    // That box in the parent's space.
    Rect getBoundingBox() const override;

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) override;
    const char* typeName() const override { return "SkeletonAnimation"; }

private:
    struct Region {
        Texture* texture = nullptr;
        Rect rect;   // page pixels, origin top-left
        Rect shows;  // what of it can show (the rest is fully transparent), page pixels
    };
    void loadAtlas(const std::string& atlasFile);
    const Region* regionFor(const RegionAttachment& a) const;
    // The attachment's rectangle corners (bottom-left, bottom-right, top-left, top-right) in skeleton space.
    void corners(const SkeletonSlot& slot, Vec2 (&out)[4]) const;

    std::string name_, skeletonFile_;
    RefPtr<SkeletonData> data_;
    std::vector<SkeletonBone> bones_;
    std::vector<SkeletonSlot> slots_;
    AnimationState state_{nullptr};
    std::vector<RefPtr<Texture>> pages_;
    std::map<std::string, Region> regions_;
};

}  // namespace engine
