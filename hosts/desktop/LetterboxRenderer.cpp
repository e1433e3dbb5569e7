#include "hosts/desktop/LetterboxRenderer.h"

#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Node.h"
#include "hosts/desktop/Letterbox.h"

LetterboxRenderer::LetterboxRenderer(engine::SdlRenderer& window, engine::Size game)
    : window_(window), game_(game), windowSize_(game) {
    frame_ = engine::Texture::createRenderTarget(static_cast<int>(game.width), static_cast<int>(game.height));
    window_.setWindowPointSize(windowSize_);
}

LetterboxRenderer::~LetterboxRenderer() = default;

void LetterboxRenderer::setWindowSize(engine::Size size) {
    windowSize_ = size;
    window_.setWindowPointSize(size);
}

void LetterboxRenderer::beginFrame(const engine::Color4B& clear) {
    window_.beginFrame(engine::Color4B(0, 0, 0, 255));  // the bars
    inFrame_ = frame_ && window_.beginTarget(frame_.get());
    if (inFrame_) window_.clearTarget(clear);
}

void LetterboxRenderer::endFrame() {
    if (inFrame_) {
        if (overlay_) overlay_->visit(*this, engine::AffineTransform::identity(), 255);
        window_.endTarget();
        inFrame_ = false;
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
void LetterboxRenderer::captureNextFrame() { window_.captureNextFrame(); }
engine::RefPtr<engine::Image> LetterboxRenderer::takeCapturedFrame() { return window_.takeCapturedFrame(); }
