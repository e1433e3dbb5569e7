#include "engine/scene/Sprite.h"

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

void Sprite::show(Texture* texture, const Rect& rect, const std::string& fileName) {
    texture_ = texture;
    rect_ = texture ? SpriteFrame::clampToTexture(*texture, rect) : Rect();
    fileName_ = fileName;
    frame_ = nullptr;
    setContentSize(rect_.size);
}

void Sprite::setTexture(Texture* texture) {
    show(texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect(),
         texture ? texture->getFileName() : std::string());
}

void Sprite::setTexture(const std::string& fileName) {
    Texture* texture = TextureCache::getInstance()->addImage(fileName);  // warns when missing
    show(texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect(), fileName);
}

void Sprite::setTextureRect(const Rect& rect) {
    const std::string name = fileName_;
    show(texture_.get(), rect, name);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        show(nullptr, Rect(), std::string());
        return;
    }
    RefPtr<SpriteFrame> keep(frame);
    show(frame->getTexture(), frame->getRect(), frame->getName());
    frame_ = keep;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->requireSpriteFrame(frameName)) setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!frame_ && texture_) frame_ = SpriteFrame::create(texture_.get(), rect_, fileName_);
    return frame_.get();
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && texture_ && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0 || displayedOpacity == 0) return;
    const float tw = static_cast<float>(texture_->getPixelsWide()), th = static_cast<float>(texture_->getPixelsHigh());
    float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
    // The first stored row is the top of the picture.
    float vTop = rect_.minY() / th, vBottom = rect_.maxY() / th;
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(vTop, vBottom);
    const float w = rect_.size.width, h = rect_.size.height;
    const Color3B& c = getColor();
    const Color4B color(c.r, c.g, c.b, displayedOpacity);
    const Vertex quad[4] = {
        {nodeToWindow.apply({0, 0}), color, {u0, vBottom}},
        {nodeToWindow.apply({w, 0}), color, {u1, vBottom}},
        {nodeToWindow.apply({0, h}), color, {u0, vTop}},
        {nodeToWindow.apply({w, h}), color, {u1, vTop}},
    };
    renderer.drawQuad(texture_.get(), quad, blend_);
}

}  // namespace engine
