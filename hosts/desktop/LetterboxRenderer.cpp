/*
 * Draws the game at its own size into an off-screen picture, then places that picture, scaled, in
 * the window between black bars. beginFrame opens the picture as the drawing target, the game's
 * drawing calls pass through to the window's renderer and land in it, and endFrame adds the
 * overlay, closes it and draws it into the window. inFrame_ records that the picture is open, and
 * the steps that rely on it test it first. The picture can also be copied during a frame or read
 * back as an image.
 */
#include "hosts/desktop/LetterboxRenderer.h"

#include <cstring>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/render/Letterbox.h"

using engine::Letterbox;

// Until setWindowSize is called the window is taken to be as large as the game. The reset count is
// read here so that resets from before this object are not mistaken for a new loss.
LetterboxRenderer::LetterboxRenderer(engine::SdlRenderer& window, engine::Size game)
    : window_(window), game_(game), windowSize_(game) {
    frame_ = engine::Texture::createRenderTarget(static_cast<int>(game.width), static_cast<int>(game.height));
    window_.setWindowPointSize(windowSize_);
    resetsSeen_ = window_.resetsSeen();
}

LetterboxRenderer::~LetterboxRenderer() = default;

// Kept here for endFrame's placement and passed on for the window's own coordinates; the two must
// agree or the picture lands in the wrong place.
void LetterboxRenderer::setWindowSize(engine::Size size) {
    windowSize_ = size;
    window_.setWindowPointSize(size);
}

void LetterboxRenderer::beginFrame(const engine::Color4B& clear) {
    window_.beginFrame(engine::Color4B(0, 0, 0, 255));  // the bars
    // SDL lost its device or its targets: the game's picture and what was kept of it went too.
    if (window_.resetsSeen() != resetsSeen_) {
        // Stored before the director is told, so one loss is announced once. The director is told
        // only if it is drawing through this renderer.
        resetsSeen_ = window_.resetsSeen();
        if (engine::Director::getInstance()->getRenderer() == this) engine::Director::getInstance()->rendererContextLost();
    }
    // False when there is no picture or it cannot be opened; endFrame then just finishes the
    // window, which shows nothing but the bar colour.
    inFrame_ = frame_ && window_.beginTarget(frame_.get());
    if (inFrame_) window_.clearTarget(clear);
}

void LetterboxRenderer::endFrame() {
    if (inFrame_) {
        // Drawn while the picture is still the target, so the overlay uses game points, scales
        // with the game and appears in gameFrame() too.
        if (overlay_) overlay_->visit(*this, engine::AffineTransform::identity(), 255);
        window_.endTarget();
        inFrame_ = false;
        // A 768x1024 game in a 1000x512 window is halved to 384x512 and starts at x = 308, leaving
        // equal bars left and right.
        const engine::Rect r = Letterbox(game_, windowSize_).gameRect();
        const engine::Color4B white(255, 255, 255, 255);
        // The picture is stored bottom row first: texture row 0 is the bottom edge.
        const engine::Vertex corners[4] = {
            {{r.minX(), r.minY()}, white, {0, 0}},
            {{r.maxX(), r.minY()}, white, {1, 0}},
            {{r.minX(), r.maxY()}, white, {0, 1}},
            {{r.maxX(), r.maxY()}, white, {1, 1}},
        };
        window_.drawQuad(frame_.get(), corners, engine::BlendMode::Normal);
    }
    window_.endFrame();
}

// Copies what the current frame has drawn so far, so it works only between beginFrame and
// endFrame. The target must match the picture's pixel size. Opening it is the last condition
// tested, so an early return leaves no target open.
void LetterboxRenderer::copyWindowInto(engine::Texture* target, const engine::Rect& part) {
    if (!inFrame_ || !target || target->getPixelsWide() != frame_->getPixelsWide() ||
        target->getPixelsHigh() != frame_->getPixelsHigh() || !window_.beginTarget(target))
        return;
    // The clip picks out the part while the quad still covers the full picture, so every pixel
    // keeps its place whichever part is asked for.
    window_.pushClipRect(part);
    // One pixel onto the same pixel, unfiltered, replacing what is there; both pictures are stored
    // bottom row first.
    const bool smooth = frame_->isAntiAlias();
    frame_->setAntiAlias(false);
    const float w = static_cast<float>(frame_->getPixelsWide()), h = static_cast<float>(frame_->getPixelsHigh());
    const engine::Color4B white(255, 255, 255, 255);
    const engine::Vertex corners[4] = {
        {{0, 0}, white, {0, 0}}, {{w, 0}, white, {1, 0}}, {{0, h}, white, {0, 1}}, {{w, h}, white, {1, 1}}};
    window_.drawQuad(frame_.get(), corners, engine::BlendMode::Opaque);
    window_.popClipRect();
    window_.endTarget();
    // Put back because endFrame draws this same texture scaled, where smoothing shows.
    frame_->setAntiAlias(smooth);
}

// Lands in whichever target is open: the game's picture during a frame, or another texture between
// beginTarget and endTarget.
void LetterboxRenderer::drawTriangles(engine::Texture* texture, const engine::Vertex* vertices, int vertexCount,
                                      const int* indices, int indexCount, engine::BlendMode blend) {
    window_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

void LetterboxRenderer::pushClipRect(const engine::Rect& rect) { window_.pushClipRect(rect); }
void LetterboxRenderer::popClipRect() { window_.popClipRect(); }
bool LetterboxRenderer::beginTarget(engine::Texture* target) { return window_.beginTarget(target); }
void LetterboxRenderer::endTarget() { window_.endTarget(); }
void LetterboxRenderer::clearTarget(const engine::Color4B& color) { window_.clearTarget(color); }
engine::Size LetterboxRenderer::getTargetSize() const { return window_.getTargetSize(); }
engine::RefPtr<engine::Image> LetterboxRenderer::readTexture(engine::Texture* target) {
    return window_.readTexture(target);
}
// Taken by the window's renderer, so it includes the bars; gameFrame() gives the game's picture
// without them.
void LetterboxRenderer::captureNextFrame() { window_.captureNextFrame(); }
engine::RefPtr<engine::Image> LetterboxRenderer::takeCapturedFrame() { return window_.takeCapturedFrame(); }

// Null when the picture was never created; an image without pixels is returned as it is, before
// any row is touched.
engine::RefPtr<engine::Image> LetterboxRenderer::gameFrame() const {
    if (!frame_) return nullptr;
    engine::RefPtr<engine::Image> img = frame_->newImage();
    if (!img || img->empty()) return img;
    // The picture is stored bottom row first; an image is top row first.
    const size_t row = static_cast<size_t>(img->width()) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends inwards. With 5 rows, 0 trades with 4 and 1 with 3, and row 2
    // stays where it is.
    for (int top = 0, bottom = img->height() - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = img->data() + row * static_cast<size_t>(top);
        uint8_t* b = img->data() + row * static_cast<size_t>(bottom);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return img;
}
