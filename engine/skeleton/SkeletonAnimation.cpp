/*
 * Builds a skeleton node from a skeleton file and an atlas, then poses, measures and draws it.
 * init turns the loaded data into bones, slots and atlas regions; each update advances the tracks,
 * writes their values into bones and slots, and refreshes the world transforms that measuring and
 * drawing read. Bones and slots keep raw pointers into data_ and bones_, so neither may be
 * replaced or resized once init has filled them. Code that moves a bone by hand has to call
 * updateWorldTransform before the change reaches the bounds or the screen.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/image/AtlasFile.h"
#include "engine/image/Texture.h"
#include "engine/image/TextureCache.h"

namespace engine {
namespace {
// Strips one trailing ".json" and keeps any folders: "ui/hero.json" gives "ui/hero". A name that
// is nothing but ".json" comes back whole, because the size test asks for at least one character
// before the extension.
std::string baseName(const std::string& file) {
    const std::string ext = ".json";
    if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
        return file.substr(0, file.size() - ext.size());
    return file;
}
}  // namespace

RefPtr<SkeletonAnimation> SkeletonAnimation::create(const std::string& name, float scale) {
    return createWithFile(name + ".json", name + ".atlas", scale);
}

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                            const std::string& atlasFile, float scale) {
    return makeRef<SkeletonAnimation>(skeletonFile, atlasFile, scale);
}

bool SkeletonAnimation::init(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    if (!Node::init()) return false;
    skeletonFile_ = skeletonFile;
    name_ = baseName(skeletonFile);
    data_ = SkeletonData::load(skeletonFile, scale);
    // The state is built from the raw pointer that data_ owns, so data_ has to be assigned first.
    // After a failed load the pointer is null.
    state_ = AnimationState(data_.get());
    if (!data_) return true;  // an empty skeleton: the warning is out, the game goes on

    bones_.reserve(data_->getBones().size());  // bones point at their parents: no reallocation
    // SkeletonData::parse accepts a parent only if it was read earlier, so b.parent is below the
    // current index and that element already exists.
    for (const auto& b : data_->getBones())
        bones_.emplace_back(b, b.parent >= 0 ? &bones_[b.parent] : nullptr);
    for (const auto& s : data_->getSlots()) slots_.emplace_back(s, &bones_[s.bone]);
    loadAtlas(atlasFile);
    // Gives the bones valid world transforms and the node a content size before the first update.
    updateWorldTransform();
    return true;
}

// Needs data_, since the last loop reads its slots. The set of warned names is shared by both
// passes, so a region that lies outside its picture is not reported again as missing when an
// attachment asks for it.
void SkeletonAnimation::loadAtlas(const std::string& atlasFile) {
    AtlasFile atlas;
    if (!AtlasFile::load(atlasFile, atlas)) return;  // the atlas reader has said what was wrong
    std::set<std::string> warned;
    for (const auto& page : atlas.pages) {
        Texture* tex = TextureCache::getInstance()->addImage(page.image);
        if (!tex) continue;
        // Region holds a bare Texture pointer; this reference keeps the texture alive for as long
        // as the node may draw from it.
        pages_.push_back(tex);
        for (const auto& [name, rect] : page.regions) {
            // A region beyond its picture is damage: drawn, it would smear the picture's edges.
            if (!tex->holdsPart(rect)) {
                if (warned.insert(name).second)
                    Log::missingAsset("region " + name, atlasFile + ": outside " + page.image);
                continue;
            }
            // If two pages carry the same region name, the later one replaces the earlier.
            regions_[name] = Region{tex, rect, tex->getOpaqueBoundsWithin(rect)};
        }
    }
    // Regions of pages whose picture failed to load were skipped above, so those that an
    // attachment uses are reported here.
    for (const auto& slot : data_->getSlots())
        for (const auto& a : slot.attachments)
            if (!regions_.count(a.region) && warned.insert(a.region).second)
                Log::missingAsset("region " + a.region, atlasFile);
}

const SkeletonAnimation::Region* SkeletonAnimation::regionFor(const RegionAttachment& a) const {
    auto it = regions_.find(a.region);
    return it == regions_.end() ? nullptr : &it->second;
}

bool SkeletonAnimation::hasPicture(const RegionAttachment& a) const {
    const Region* r = regionFor(a);
    return r && r->texture;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    return state_.setAnimation(track, name, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return state_.addAnimation(track, name, loop, delay);
}

void SkeletonAnimation::update(float dt) {
    RefPtr<Node> keep(this);  // a listener may take the skeleton off stage
    // The order matters: apply poses from the track times that update has just moved, and the
    // world transforms are computed from the local values that apply has just written.
    state_.update(dt);
    state_.apply(bones_, slots_);
    updateWorldTransform();
}

void SkeletonAnimation::updateWorldTransform() {
    // One forward pass is enough because parents stand before their children in bones_.
    for (auto& b : bones_) b.updateWorldTransform();
    // The content rectangle (0, 0, box width, box height) is the area the game's skeleton hit test
    // checks; keeping it as the content size lets tools find that area from the node alone.
    const Rect box = getSkeletonBounds();
    // Only the size is kept, not the box's origin: a box at (-50, 0) measuring 100 x 200 gives a
    // content size of 100 x 200.
    Node::setContentSize(box.size);
}

// The pointer aims into bones_, so it is good only while this node lives. Null when no bone has
// the name.
SkeletonBone* SkeletonAnimation::findBone(const std::string& name) {
    for (auto& b : bones_)
        if (b.getName() == name) return &b;
    return nullptr;
}

SkeletonSlot* SkeletonAnimation::findSlot(const std::string& name) {
    for (auto& s : slots_)
        if (s.getName() == name) return &s;
    return nullptr;
}

// Searches the loaded data rather than the posed slot, so it also finds attachments that are not
// showing now.
const RegionAttachment* SkeletonAnimation::getAttachment(const std::string& slotName,
                                                         const std::string& attachmentName) const {
    if (!data_) return nullptr;
    const int i = data_->findSlot(slotName);
    return i < 0 ? nullptr : data_->getSlots()[i].findAttachment(attachmentName);
}

void SkeletonAnimation::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonAnimation::setBonesToSetupPose() {
    for (auto& b : bones_) b.setToSetupPose();
    updateWorldTransform();
}

// Bone transforms do not depend on slots, so none are refreshed; the content size follows at the
// next updateWorldTransform.
void SkeletonAnimation::setSlotsToSetupPose() {
    for (auto& s : slots_) s.setToSetupPose();
}

// The slot must have an attachment, which both callers check first. The matrices act from right to
// left: turn about the rectangle's own centre, shift to (x, y) in the bone, then go to skeleton
// space. A 100 x 40 attachment starts from corners at (+-50, +-20).
void SkeletonAnimation::corners(const SkeletonSlot& slot, Vec2 (&out)[4]) const {
    const RegionAttachment& a = *slot.getAttachment();
    float w = a.width, h = a.height;
    if (w <= 0 || h <= 0) {
        // No size given: the region's own.
        const Region* r = regionFor(a);
        // Each side falls back separately. Without a region a missing side becomes 0, and the
        // attachment still counts in the bounds as a line or a point.
        if (w <= 0) w = r ? r->rect.size.width : 0;
        if (h <= 0) h = r ? r->rect.size.height : 0;
    }
    const AffineTransform m = slot.getBone()->getWorldTransform() * AffineTransform::translation(a.x, a.y) *
                              AffineTransform::rotationClockwise(a.rotation);
    out[0] = m.apply(Vec2(-w / 2, -h / 2));
    out[1] = m.apply(Vec2(w / 2, -h / 2));
    out[2] = m.apply(Vec2(-w / 2, h / 2));
    out[3] = m.apply(Vec2(w / 2, h / 2));
}

Rect SkeletonAnimation::getSkeletonBounds() const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& slot : slots_) {
        if (!slot.getAttachment()) continue;
        Vec2 c[4];
        corners(slot, c);
        for (const Vec2& p : c) {
            // The first corner seeds the box. Starting from zero would pull the origin in: corners
            // between x 30 and 50 must give a width of 20, not 50.
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    return any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

Rect SkeletonAnimation::getBoundingBox() const {
    // Starts from the posed box rather than the content size, because the box may begin away from
    // (0, 0).
    return getNodeToParentTransform().applyRect(getSkeletonBounds());
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) {
    const Color3B& tint = getColor();
    for (const auto& slot : slots_) {
        const RegionAttachment* a = slot.getAttachment();
        if (!a) continue;
        const Region* r = regionFor(*a);
        if (!r || !r->texture || r->shows.size.width <= 0 || r->shows.size.height <= 0) continue;
        const Color4B& sc = slot.getColor();
        // Channels are multiplied with 255 as one: a slot alpha of 128 under an opacity of 128
        // gives 128 * 128 / 255 = 64. The node's opacity enters through alpha alone.
        const Color4B color(static_cast<uint8_t>(sc.r * tint.r / 255), static_cast<uint8_t>(sc.g * tint.g / 255),
                            static_cast<uint8_t>(sc.b * tint.b / 255),
                            static_cast<uint8_t>(sc.a * displayedOpacity / 255));
        if (color.a == 0) continue;
        Vec2 c[4];
        corners(slot, c);
        const float tw = static_cast<float>(r->texture->getPixelsWide());
        const float th = static_cast<float>(r->texture->getPixelsHigh());
        // Guards the divisions that turn page pixels into texture coordinates.
        if (tw <= 0 || th <= 0) continue;
        const float u0 = r->rect.minX() / tw, u1 = r->rect.maxX() / tw;
        // Page rows count downwards, so minY is the picture's top, while the corners come bottom
        // pair first. On a page 256 high, a region at y 64 with height 32 gets vTop 0.25 and
        // vBottom 0.375.
        const float vTop = r->rect.minY() / th, vBottom = r->rect.maxY() / th;
        const Vertex quad[4] = {
            {nodeToWindow.apply(c[0]), color, Vec2(u0, vBottom)},
            {nodeToWindow.apply(c[1]), color, Vec2(u1, vBottom)},
            {nodeToWindow.apply(c[2]), color, Vec2(u0, vTop)},
            {nodeToWindow.apply(c[3]), color, Vec2(u1, vTop)},
        };
        if (r->shows == r->rect) {
            renderer.drawQuad(r->texture, quad, BlendMode::Normal);
            continue;
        }
        // The whole quad, limited to the window box of the part that can show: the same pixels.
        auto at = [&](float px, float py) {
            // Turns a page pixel into shares of the region, then walks from the top-left corner
            // along the top edge and down the left one. With a region at x 10 and width 40, pixel
            // 30 gives fx 0.5.
            const float fx = (px - r->rect.minX()) / r->rect.size.width;
            const float fy = (py - r->rect.minY()) / r->rect.size.height;  // from the top row
            return nodeToWindow.apply(c[2] + (c[3] - c[2]) * fx + (c[0] - c[2]) * fy);
        };
        // All four corners are mapped because a turned or flipped quad can put any of them at the
        // edge of the window box.
        const Vec2 seen[4] = {at(r->shows.minX(), r->shows.minY()), at(r->shows.maxX(), r->shows.minY()),
                              at(r->shows.minX(), r->shows.maxY()), at(r->shows.maxX(), r->shows.maxY())};
        renderer.drawQuadWithin(r->texture, quad, BlendMode::Normal, Rect::enclosing(seen));
    }
}

}  // namespace engine
