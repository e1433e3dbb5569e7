/*
 * Holds an off-screen picture that nodes are drawn into, shown through an inner sprite. begin()
 * binds the texture on the current renderer; end() releases it and reads the pixels back into the
 * texture's kept copy. visitNode() and clear() work inside such a pair or on their own. Storage
 * may be trimmed to the part that shows: stored_ tells where that part lies in the full width_ x
 * height_ picture, and keepWhole() restores full storage before anything new is drawn.
 */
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
    // The product is taken in 64 bits, so two large sides cannot overflow int before the limit is
    // checked.
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels) {
        Log::warning("render target: refused size " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    texture_ = Texture::createRenderTarget(width, height);
    if (!texture_) return false;
    texture_->setKeepsCopy(true);
    width_ = width;
    height_ = height;
    stored_ = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    // Stored bottom row first: its own sprite turns it the right way up.
    sprite_ = Sprite::createWithTexture(texture_.get());
    sprite_->setFlippedY(true);
    // Centred like any sprite, so code that takes the picture out places it by its middle.
    sprite_->setAnchorPoint({0.5f, 0.5f});
    setContentSize(texture_->getContentSize());
    // The sprite is not added as a child: centred here, it covers the content rectangle, and
    // draw() draws it by hand.
    sprite_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

RenderTarget::~RenderTarget() {
    // Closes a begin() left open, so the renderer does not go on drawing into this texture.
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

// keepWhole() comes first because it may replace texture_, and the replacement is what must be
// marked and bound. A second begin() before end() does nothing. drawingOn_ stays null when there
// is no renderer or it refuses the target, yet drawing_ is true all the same, so end() must still
// follow.
void RenderTarget::begin() {
    if (drawing_) return;
    keepWhole();
    drawing_ = true;
    texture_->markDrawnInto();
    drawingOn_ = Director::getInstance()->getRenderer();
    if (drawingOn_ && !drawingOn_->beginTarget(texture_.get())) drawingOn_ = nullptr;
}

void RenderTarget::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

// Outside begin() and end() the target is bound just for the clear, and the kept copy is filled
// from pixels made here, without a readback.
void RenderTarget::clear(float r, float g, float b, float a) {
    // Stored premultiplied, as drawing into it leaves it.
    const float alpha = std::clamp(a, 0.0f, 1.0f);
    // Half-transparent red (1, 0, 0, 0.5) becomes (128, 0, 0, 128).
    const Color4B color(toByte(r * alpha), toByte(g * alpha), toByte(b * alpha), toByte(alpha));
    // Does nothing while drawing, as begin() has already made the storage whole; the bound texture
    // is not swapped.
    keepWhole();
    texture_->markDrawnInto();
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
    // Relies on Color4B being four bytes in the pixels' own channel order.
    for (size_t i = 0; i < px.size(); i += 4) std::memcpy(&px[i], &color, 4);
    if (!renderer) {
        // No renderer: keep the picture on the CPU; a backend uploads it when one appears.
        texture_->mutableCpuPixels() = px;
        texture_->markAllDirty();
    }
    if (!drawing_) texture_->keepCopy(px);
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
    PackedPixels stored = renderer->readTexturePacked(texture_.get());
    if (stored.empty()) return;
    texture_->keepCopy(std::move(stored));
}

// Shrinks storage to the box of pixels with non-zero alpha. It reads the kept copy, so it needs
// one, and it leaves alone a picture being drawn or already trimmed.
void RenderTarget::keepOnlyWhatShows() {
    const Rect whole(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    if (drawing_ || stored_ != whole || !texture_->hasKeptCopy()) return;
    const std::vector<uint8_t> px = texture_->keptCopy();
    int x0 = width_, x1 = 0, y0 = height_, y1 = 0;
    for (int y = 0; y < height_; ++y) {
        const uint8_t* alpha = px.data() + static_cast<size_t>(y) * width_ * 4 + 3;
        int first = -1, last = -1;
        for (int x = 0; x < width_; ++x)
            if (alpha[static_cast<size_t>(x) * 4]) last = x, first = first < 0 ? x : first;
        if (first < 0) continue;
        // Ends are exclusive: columns 10 to 19 give x0 = 10 and x1 = 20, which the margin below
        // widens to 9 and 21, 12 pixels.
        x0 = std::min(x0, first), x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y), y1 = y + 1;
    }
    if (x0 >= x1) {
        // Nothing shows: one transparent pixel stands for it.
        x0 = y0 = 0, x1 = y1 = 1;
    } else {
        // Linear filtering reads one pixel beyond what shows: that pixel stays, transparent.
        x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
        x1 = std::min(width_, x1 + 1), y1 = std::min(height_, y1 + 1);
    }
    if (x0 == 0 && y0 == 0 && x1 == width_ && y1 == height_) return;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> part(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(part.data() + static_cast<size_t>(y) * w * 4,
                    px.data() + (static_cast<size_t>(y0 + y) * width_ + x0) * 4, static_cast<size_t>(w) * 4);
    RefPtr<Texture> stored = Texture::createRenderTarget(w, h);
    stored->setKeepsCopy(true);
    stored->setAntiAlias(texture_->isAntiAlias());
    stored->keepCopy(part);
    store(std::move(stored), Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                                  static_cast<float>(h)));
}

// Rebuilds the full picture, transparent around the stored part, or transparent throughout when a
// trimmed texture's copy does not have the expected size.
std::vector<uint8_t> RenderTarget::wholeKeptPixels() const {
    const std::vector<uint8_t> part = texture_->keptCopy();
    const int w = texture_->getPixelsWide(), h = texture_->getPixelsHigh();
    if (w == width_ && h == height_) return part;
    std::vector<uint8_t> whole(static_cast<size_t>(width_) * height_ * 4);
    if (part.size() != static_cast<size_t>(w) * h * 4) return whole;
    const int x0 = static_cast<int>(stored_.minX()), y0 = static_cast<int>(stored_.minY());
    // With width_ 100 and the part at (9, 5), its first row goes to byte (5 * 100 + 9) * 4 = 2036.
    for (int y = 0; y < h; ++y)
        std::memcpy(whole.data() + (static_cast<size_t>(y0 + y) * width_ + x0) * 4,
                    part.data() + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
    return whole;
}

// Undoes the trimming. The pixels are gathered before store() runs, because wholeKeptPixels()
// needs the old texture_ and stored_ to place them.
void RenderTarget::keepWhole() {
    if (texture_->getPixelsWide() == width_ && texture_->getPixelsHigh() == height_) return;
    RefPtr<Texture> whole = Texture::createRenderTarget(width_, height_);
    whole->setKeepsCopy(true);
    whole->setAntiAlias(texture_->isAntiAlias());
    whole->keepCopy(wholeKeptPixels());
    store(std::move(whole), Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
}

// Changes texture, rectangle and sprite together, as they must agree. A trimmed texture goes in as
// a frame with the full size and its offset, so the picture shows where it did before.
void RenderTarget::store(RefPtr<Texture> texture, const Rect& stored) {
    texture_ = std::move(texture);
    stored_ = stored;
    if (stored_.size.width == width_ && stored_.size.height == height_) {
        sprite_->setTexture(texture_.get());
        return;
    }
    const Size whole(static_cast<float>(width_), static_cast<float>(height_));
    sprite_->setSpriteFrame(
        SpriteFrame::createTrimmed(texture_.get(), Rect(Vec2(), texture_->getContentSize()), whole, stored_.origin).get());
}

// On its own it opens and closes the drawing without clearing, so the node lands over what is
// there; inside begin() and end() several calls share one target. The identity transform leaves
// out the node's ancestors: its position counts in this picture's space.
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
    if (stored->width() != width_ || stored->height() != height_) {
        // Trimmed: the stored part, where it lies in the whole picture.
        RefPtr<Image> whole = Image::create(width_, height_);
        const int x0 = static_cast<int>(stored_.minX()), y0 = static_cast<int>(stored_.minY());
        for (int y = 0; y < stored->height(); ++y)
            std::memcpy(whole->data() + (static_cast<size_t>(y0 + y) * width_ + x0) * 4,
                        stored->data() + static_cast<size_t>(y) * stored->width() * 4,
                        static_cast<size_t>(stored->width()) * 4);
        stored = whole;
    }
    // Storage is bottom row first; images are top row first.
    const size_t stride = static_cast<size_t>(stored->width()) * 4;
    std::vector<uint8_t> row(stride);
    uint8_t* d = stored->data();
    // Swaps rows from both ends inward: of 5 rows, 0 and 4, then 1 and 3 trade places, and row 2
    // stays.
    for (int top = 0, bottom = stored->height() - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), d + top * stride, stride);
        std::memcpy(d + top * stride, d + bottom * stride, stride);
        std::memcpy(d + bottom * stride, row.data(), stride);
    }
    return stored;
}

bool RenderTarget::saveToFile(const std::string& path) const { return newImage()->savePNG(path); }

// Applies the sprite's own visibility, transform and opacity, so changes made to it show here too.
// Opacities multiply as int before the division: 128 and 128 give 16384 / 255 = 64.
void RenderTarget::draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) {
    if (!sprite_->isVisible()) return;
    sprite_->draw(renderer, nodeToWindow * sprite_->getNodeToParentTransform(),
                  static_cast<uint8_t>(displayedOpacity * sprite_->getOpacity() / 255));
}

}  // namespace engine
