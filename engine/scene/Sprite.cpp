/*
 * Shows a rectangle of a texture as one quad. Changes of picture go through show(), which clamps
 * the rectangle, sets the content size and drops what was remembered about the last picture;
 * setSpriteFrame() then adds a trimmed frame's size and offset on top. draw() works from that
 * state: it places the stored part, gives up early when nothing would show in the target, and
 * picks the cheapest quad that gives the same pixels. Frames and opaque bounds are worked out on
 * demand and kept until the picture changes.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/image/Texture.h"
#include "engine/image/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

RefPtr<Sprite> Sprite::create() { return makeRef<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
    RefPtr<Sprite> s = create();
    s->initWithFile(fileName);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
    RefPtr<Sprite> s = create();
    s->setTexture(texture);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    RefPtr<Sprite> s = create();
    s->initWithTexture(texture, rect);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    RefPtr<Sprite> s = create();
    s->initWithSpriteFrame(frame);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    RefPtr<Sprite> s = create();
    SpriteFrame* frame = SpriteFrameCache::getInstance()->requireSpriteFrame(frameName);
    if (!frame) {
        // Nothing was found to show, but getFileName() still tells which frame was asked for.
        s->fileName_ = frameName;
        return s;
    }
    s->initWithSpriteFrame(frame);
    return s;
}

Sprite::~Sprite() { stopAllActions(); }

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    setTexture(fileName);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    show(texture, rect, texture ? texture->getFileName() : std::string());
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return true;
}

// The content size comes from the clamped rectangle, so asking for more than the texture holds
// gives a smaller sprite. Trimming is reset here, so a caller showing a trimmed frame must set it
// again afterwards.
void Sprite::show(Texture* texture, const Rect& rect, const std::string& fileName) {
    texture_ = texture;
    rect_ = texture ? SpriteFrame::clampToTexture(*texture, rect) : Rect();
    showingKnown_ = false;
    fileName_ = fileName;
    frame_ = nullptr;
    trimmed_ = false;
    setContentSize(rect_.size);
}

AffineTransform Sprite::partPlacement() const {
    if (!trimmed_) return AffineTransform::identity();
    // Offsets count down from the picture's top-left while node space counts up from the bottom. A
    // 20x10 part at offset (30, 5) of a 100x80 picture lands at x 30, y 80 - 5 - 10 = 65; flipped
    // it lands at x 100 - 30 - 20 = 50, or y 5.
    const float x = flippedX_ ? original_.width - offset_.x - rect_.size.width : offset_.x;
    const float y = flippedY_ ? offset_.y : original_.height - offset_.y - rect_.size.height;
    return AffineTransform::translation(x, y);
}

void Sprite::setTexture(Texture* texture) {
    show(texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect(),
         texture ? texture->getFileName() : std::string());
}

void Sprite::setTexture(const std::string& fileName) {
    Texture* texture = TextureCache::getInstance()->addImage(fileName);  // warns when missing
    // Passes the name asked for, not the texture's, so it is remembered even when there is no
    // texture.
    show(texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect(), fileName);
}

void Sprite::setTextureRect(const Rect& rect) {
    // The name outlives the new rectangle; a trimmed frame's size and offset do not, so the
    // content size becomes the rectangle's own.
    const std::string name = fileName_;
    show(texture_.get(), rect, name);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        show(nullptr, Rect(), std::string());
        return;
    }
    // The sprite may hold the last reference to this very frame, and show() lets go of it while
    // the frame is still to be read below.
    RefPtr<SpriteFrame> keep(frame);
    show(frame->getTexture(), frame->getRect(), frame->getName());
    frame_ = keep;
    if (frame->isTrimmed()) {
        trimmed_ = true;
        original_ = frame->getOriginalSize();
        offset_ = frame->getOffset();
        setContentSize(original_);
    }
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    // An unknown name leaves the present picture as it is, whereas a null frame empties the
    // sprite.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->requireSpriteFrame(frameName)) setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!frame_ && texture_)
        frame_ = trimmed_ ? SpriteFrame::createTrimmed(texture_.get(), rect_, original_, offset_, fileName_)
                          : SpriteFrame::create(texture_.get(), rect_, fileName_);
    return frame_.get();
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compared by what is shown, not by pointer or name: two frames over the same region of one
    // texture count as the same.
    return frame && texture_ && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isTrimmed() == trimmed_ && (!trimmed_ || (frame->getOriginalSize() == original_ &&
                                                            frame->getOffset() == offset_));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWindow, uint8_t displayedOpacity) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0 || displayedOpacity == 0) return;
    const AffineTransform nodeToWindow = toWindow * partPlacement();
    // The part of the rectangle that can show (the rest is fully transparent), in the node's
    // space: y up, the rectangle's top row at the top, mirrored when flipped.
    const Rect& part = showingPart();
    const float sx0 = part.minX(), sx1 = part.maxX(), sy0 = part.minY(), sy1 = part.maxY();
    if (sx0 >= sx1 || sy0 >= sy1) return;
    const float w = rect_.size.width, h = rect_.size.height;
    // Texture rows run down and node space runs up, so y is measured from the rectangle's bottom
    // edge. With the rectangle at (10, 20) sized 40x30 and a showing part from (15, 25) to (30,
    // 40), x runs 5 to 20 and y runs 10 to 25.
    float x0 = sx0 - rect_.minX(), x1 = sx1 - rect_.minX();
    float y0 = rect_.maxY() - sy1, y1 = rect_.maxY() - sy0;
    // Mirroring swaps the ends as well, keeping x0 below x1: 5 to 20 in a width of 40 becomes 20
    // to 35. The pair holds both results before either variable is overwritten.
    if (flippedX_) std::tie(x0, x1) = std::pair(w - x1, w - x0);
    if (flippedY_) std::tie(y0, y1) = std::pair(h - y1, h - y0);
    // The box around all four corners, so it also holds for a rotated or skewed sprite.
    const Rect shows = Rect::enclosing({nodeToWindow.apply({x0, y0}), nodeToWindow.apply({x1, y0}),
                                 nodeToWindow.apply({x0, y1}), nodeToWindow.apply({x1, y1})});
    const Size target = renderer.getTargetSize();
    if (shows.maxX() <= 0 || shows.maxY() <= 0 || shows.minX() >= target.width || shows.minY() >= target.height)
        return;

    // The whole quad is drawn, limited to what shows: every pixel is the one the whole quad gives.
    const float tw = static_cast<float>(texture_->getPixelsWide()), th = static_cast<float>(texture_->getPixelsHigh());
    float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
    // The first stored row is the top of the picture.
    float vTop = rect_.minY() / th, vBottom = rect_.maxY() / th;
    // The corners stay put and only the texture coordinates trade ends; partPlacement() has
    // already moved a trimmed part to its mirrored place.
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(vTop, vBottom);
    const Color3B& c = getColor();
    const Color4B color(c.r, c.g, c.b, displayedOpacity);
    // An opaque picture drawn unfaded replaces what is under it: no need to blend.
    const BlendMode blend =
        blend_ == BlendMode::Normal && displayedOpacity == 255 && texture_->isOpaque() ? BlendMode::Opaque : blend_;
    // A picture of one colour (a dimmer, a backdrop) is that colour: no texture to read.
    if (Color4B plain; plainColor(color, plain)) {
        const Vertex fill[4] = {
            {nodeToWindow.apply({0, 0}), plain, {}},
            {nodeToWindow.apply({w, 0}), plain, {}},
            {nodeToWindow.apply({0, h}), plain, {}},
            {nodeToWindow.apply({w, h}), plain, {}},
        };
        renderer.drawQuad(nullptr, fill, blend);
        return;
    }
    const Vertex quad[4] = {
        {nodeToWindow.apply({0, 0}), color, {u0, vBottom}},
        {nodeToWindow.apply({w, 0}), color, {u1, vBottom}},
        {nodeToWindow.apply({0, h}), color, {u0, vTop}},
        {nodeToWindow.apply({w, h}), color, {u1, vTop}},
    };
    // A picture that shows whole needs no limit (and batches with its neighbours).
    const bool whole = sx0 == rect_.minX() && sx1 == rect_.maxX() && sy0 == rect_.minY() && sy1 == rect_.maxY();
    if (whole)
        renderer.drawQuad(texture_.get(), quad, blend);
    else
        renderer.drawQuadWithin(texture_.get(), quad, blend, shows);
}

bool Sprite::coversTarget(const AffineTransform& nodeToTarget, uint8_t displayedOpacity, const Size& target) const {
    // Only the stored rectangle is measured, not a trimmed frame's whole content size, since the
    // rest of that picture is transparent.
    return texture_ && texture_->isOpaque() && displayedOpacity == 255 && blend_ == BlendMode::Normal &&
           rectHoldsTarget(nodeToTarget * partPlacement(), rect_.size, target);
}

const Rect& Sprite::showingPart() {
    // Needs a texture. show() clears the flag when the rectangle or texture changes; the version
    // catches changes to the texture itself.
    if (!showingKnown_ || showingVersion_ != texture_->getBoundsVersion()) {
        showing_ = texture_->getOpaqueBoundsWithin(rect_);
        showingVersion_ = texture_->getBoundsVersion();
        showingKnown_ = true;
    }
    return showing_;
}

bool Sprite::plainColor(const Color4B& tint, Color4B& out) const {
    if (!texture_->isUniform()) return false;
    const Color4B& u = texture_->getUniformColor();
    auto exact = [](uint8_t picture, uint8_t by, uint8_t& product) {
        // A channel of 200 under a tint of 128 is refused because the product would need rounding;
        // 255 under 128 gives 128, and 200 under 255 stays 200. After a refusal `out` may be
        // partly written, so use it only on true.
        if (by != 255 && picture != 0 && picture != 255) return false;
        product = picture == 0 ? 0 : picture == 255 ? by : picture;
        return true;
    };
    return exact(u.r, tint.r, out.r) && exact(u.g, tint.g, out.g) && exact(u.b, tint.b, out.b) &&
           exact(u.a, tint.a, out.a);
}

}  // namespace engine
