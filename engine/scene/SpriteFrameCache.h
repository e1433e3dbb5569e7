#pragma once
#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Sprite frames by name, filled from sprite sheets in our atlas format (engine/image/AtlasFile.h):
// every region of every page becomes a frame named after the region.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads a sheet's frames (once per file; later calls do nothing). A missing atlas or page
    // image gives one "missing asset:" warning and adds none of that page's frames. False when
    // nothing could be loaded.
    bool addSpriteFramesWithFile(const std::string& atlasFile);
    bool isSpriteFramesWithFileLoaded(const std::string& atlasFile) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame, or null (quietly: callers say what was missing and where).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The frame, or null and one "missing asset: NAME (sprite frame)" warning.
    SpriteFrame* requireSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& atlasFile);
    void removeSpriteFrames();
    // Drops every sheet none of whose frames or page pictures anything else holds (a sheet goes
    // whole, so a later addSpriteFramesWithFile loads it again), and single frames nothing holds.
    void removeUnusedSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::set<std::string>> framesOfFile_;
};

}  // namespace engine
