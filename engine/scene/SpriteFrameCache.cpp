/*
 * Keeps sprite frames by name, together with a record of which names each atlas file brought in.
 * Loading fills both maps, and the record lets a loaded file be skipped and its frames be removed
 * together. Frames added one by one are recorded under no file. The clean-up of unused frames
 * reads reference counts, so it has to know how many references the two caches hold themselves.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/image/AtlasFile.h"
#include "engine/image/TextureCache.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasFile) {
    if (isSpriteFramesWithFileLoaded(atlasFile)) return true;
    AtlasFile atlas;
    if (!AtlasFile::load(atlasFile, atlas)) return false;
    std::set<std::string>& names = framesOfFile_[atlasFile];
    for (const AtlasFile::Page& page : atlas.pages) {
        Texture* texture = TextureCache::getInstance()->addImage(page.image);  // warns when missing
        if (!texture) continue;
        if (page.size.width > 0 && page.size != texture->getContentSize())
            Log::warning("atlas " + atlasFile + ": page " + page.image + " is not the size the atlas says");
        for (const auto& [name, rect] : page.regions) {
            // A name already in the cache now gives the new frame; sprites showing the old one
            // keep it through their own reference.
            frames_[name] = SpriteFrame::create(texture, rect, name);
            names.insert(name);
        }
    }
    return !names.empty();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& atlasFile) const {
    return framesOfFile_.count(atlasFile) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::requireSpriteFrame(const std::string& name) const {
    SpriteFrame* frame = getSpriteFrameByName(name);
    if (!frame) Log::missingAsset(name, "sprite frame");
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& atlasFile) {
    auto it = framesOfFile_.find(atlasFile);
    if (it == framesOfFile_.end()) return;
    for (const std::string& name : it->second) frames_.erase(name);
    framesOfFile_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // References the cache itself makes: one per frame it keeps, and each frame's on its page.
    std::map<const Texture*, int> cacheRefs;
    for (const auto& [name, frame] : frames_)
        if (frame->getTexture()) ++cacheRefs[frame->getTexture()];
    // A frame is in use when someone else holds it or holds its page, such as a sprite given the
    // texture directly. With three cached frames on a page the caches account for 3 + 1 = 4
    // references, so a fifth means the page is in use.
    auto unused = [&](const SpriteFrame* frame) {
        const Texture* page = frame->getTexture();
        // The texture cache holds the page once more.
        return frame->referenceCount() == 1 && (!page || page->referenceCount() <= cacheRefs[page] + 1);
    };
    std::set<std::string> inSheets;
    for (auto it = framesOfFile_.begin(); it != framesOfFile_.end();) {
        bool used = false;
        for (const std::string& name : it->second) {
            inSheets.insert(name);
            auto f = frames_.find(name);
            if (f != frames_.end() && !unused(f->second.get())) used = true;
        }
        // One frame in use keeps its whole sheet, so a file that counts as loaded does not lose
        // part of its frames here.
        if (used) {
            ++it;
            continue;
        }
        for (const std::string& name : it->second) frames_.erase(name);
        it = framesOfFile_.erase(it);
    }
    // Frames outside the sheets are judged one by one; names in kept sheets are passed over even
    // when unused.
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (!inSheets.count(it->first) && unused(it->second.get()))
            it = frames_.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    framesOfFile_.clear();
}

}  // namespace engine
