/*
 * Fills the frame list of an animation from ready frames, picture files or cached frame names,
 * leaving out what is null or cannot be found.
 */
#include "engine/action/Animation.h"

#include "engine/image/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

RefPtr<Animation> Animation::create() { return makeRef<Animation>(); }

RefPtr<Animation> Animation::create(const std::vector<RefPtr<SpriteFrame>>& frames, float delayPerUnit,
                                    unsigned loops) {
    return makeRef<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<RefPtr<SpriteFrame>>& frames, float delayPerUnit, unsigned loops) {
    // A skipped null takes no time either: five entries, two of them null, at 0.1 seconds last
    // 0.3.
    for (const auto& f : frames)
        if (f) frames_.push_back(f);
    // Going through the setters applies their limits: a delay of -1 becomes 0.
    setDelayPerUnit(delayPerUnit);
    setLoops(loops);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& fileName) {
    Texture* texture = TextureCache::getInstance()->addImage(fileName);  // warns when missing
    if (texture) frames_.push_back(SpriteFrame::create(texture, fileName));
}

void Animation::addSpriteFrameWithName(const std::string& frameName) {
    // An unknown name arrives as null and is dropped by the check in addSpriteFrame.
    addSpriteFrame(SpriteFrameCache::getInstance()->requireSpriteFrame(frameName));
}

}  // namespace engine
