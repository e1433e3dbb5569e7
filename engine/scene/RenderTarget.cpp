#include "engine/scene/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Past this many pixels (a 256 MB picture) a request is taken as a mistake, not a picture.
constexpr long long kMaxPixels = 8192LL * 8192LL;

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

RefPtr<RenderTarget> RenderTarget::create(int width, int height) { return makeRef<RenderTarget>(width, height); }

bool RenderTarget::init(int width, int height) {
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels) {
        Log::warning("render target: refused size " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    texture_ = Texture::createRenderTarget(width, height);
    if (!texture_) return false;
    texture_->setKeepsCopy(true);
    // Stored bottom row first: its own sprite turns it the right way up.
    sprite_ = Sprite::createWithTexture(texture_.get());
    sprite_->setFlippedY(true);
    // Centred like any sprite, so code that takes the picture out places it by its middle.
    sprite_->setAnchorPoint({0.5f, 0.5f});
    setContentSize(texture_->getContentSize());
    sprite_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

RenderTarget::~RenderTarget() {
    if (drawing_) end();
}

Renderer* RenderTarget::rendererOrWarn() const {
    Renderer* r = Director::getInstance()->getRenderer();
    if (!r && !warned_) {
        warned_ = true;
        Log::warning("render target: no renderer installed; nodes are not drawn into it");
    }
    return r;
}

void RenderTarget::begin() {
    if (drawing_) return;
    drawing_ = true;
    drawingOn_ = Director::getInstance()->getRenderer();
    if (drawingOn_ && !drawingOn_->beginTarget(texture_.get())) drawingOn_ = nullptr;
}

void RenderTarget::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTarget::clear(float r, float g, float b, float a) {
    // Stored premultiplied, as drawing into it leaves it.
    const float alpha = std::clamp(a, 0.0f, 1.0f);
    const Color4B color(toByte(r * alpha), toByte(g * alpha), toByte(b * alpha), toByte(alpha));
    Renderer* renderer = drawing_ ? drawingOn_ : Director::getInstance()->getRenderer();
    if (renderer) {
        if (drawing_) {
            // end() keeps what the drawing leaves.
            renderer->clearTarget(color);
            return;
        }
        if (renderer->beginTarget(texture_.get())) {
            renderer->clearTarget(color);
            renderer->endTarget();
        }
    }
    std::vector<uint8_t> px(static_cast<size_t>(getPixelsWide()) * getPixelsHigh() * 4);
    for (size_t i = 0; i < px.size(); i += 4) std::memcpy(&px[i], &color, 4);
    if (!renderer) {
        // No renderer: keep the picture on the CPU; a backend uploads it when one appears.
        texture_->mutableCpuPixels() = px;
        texture_->markAllDirty();
    }
    if (!drawing_) texture_->keepCopy(std::move(px));
}

void RenderTarget::end() {
    if (!drawing_) return;
    if (drawingOn_) drawingOn_->endTarget();
    keepCopy(drawingOn_);
    drawingOn_ = nullptr;
    drawing_ = false;
}

void RenderTarget::keepCopy(Renderer* renderer) {
    if (!renderer) {
        // Nothing was drawn: the CPU picture (a clear) is all it holds.
        if (!texture_->cpuPixels().empty()) texture_->keepCopy(texture_->cpuPixels());
        return;
    }
    RefPtr<Image> stored = renderer->readTexture(texture_.get());
    if (stored->empty()) return;
    texture_->keepCopy(std::vector<uint8_t>(stored->data(), stored->data() + stored->dataLength()));
}

void RenderTarget::visitNode(Node* node) {
    if (!node) return;
    const bool wrap = !drawing_;
    if (wrap) begin();
    // Hiding belongs to the window's frame, never to a picture drawn meanwhile.
    const DrawMask frame = Node::drawMask();
    Node::setDrawMask({});
    if (drawingOn_)
        node->visit(*drawingOn_, AffineTransform::identity(), 255);
    else
        rendererOrWarn();
    Node::setDrawMask(frame);
    if (wrap) end();
}

RefPtr<Image> RenderTarget::newImage() const {
    RefPtr<Image> stored = texture_->newImage();
    if (stored->empty()) return stored;
    // Storage is bottom row first; images are top row first.
    const size_t stride = static_cast<size_t>(stored->width()) * 4;
    std::vector<uint8_t> row(stride);
    uint8_t* d = stored->data();
    for (int top = 0, bottom = stored->height() - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), d + top * stride, stride);
        std::memcpy(d + top * stride, d + bottom * stride, stride);
        std::memcpy(d + bottom * stride, row.data(), stride);
    }
    return stored;
}

bool RenderTarget::saveToFile(const std::string& path) const { return newImage()->savePNG(path); }

void RenderTarget::draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) {
    if (!sprite_->isVisible()) return;
    sprite_->draw(renderer, nodeToWindow * sprite_->getNodeToParentTransform(),
                  static_cast<uint8_t>(displayedOpacity * sprite_->getOpacity() / 255));
}

}  // namespace engine
