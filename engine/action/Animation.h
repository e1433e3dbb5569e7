#pragma once
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// A frame animation: sprite frames shown one after another, `delayPerUnit` seconds each, played
// `loops` times; optionally the sprite gets back the frame it had before when the animation ends.
class Animation : public Ref {
public:
    static RefPtr<Animation> create();
    static RefPtr<Animation> create(const std::vector<RefPtr<SpriteFrame>>& frames, float delayPerUnit,
                                    unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<RefPtr<SpriteFrame>>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture of a file (through the texture cache); a missing file adds nothing.
    void addSpriteFrameWithFile(const std::string& fileName);
    // A frame of the sprite-frame cache; an unknown name adds nothing ("missing asset:" warning).
    void addSpriteFrameWithName(const std::string& frameName);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    float getDelayPerUnit() const { return delay_; }
    // 0 counts as 1.
    void setLoops(unsigned loops) { loops_ = loops ? loops : 1; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }

    // Seconds of one loop.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

}  // namespace engine
