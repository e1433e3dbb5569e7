#pragma once
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"

namespace engine {
class Node;
class SdlRenderer;
}  // namespace engine

// The desktop's renderer: the game draws into a picture of its own W x H points, which each frame
// is shown scaled to fit the window with bars on the spare sides, and the host's overlay is drawn
// over the game. Everything else goes straight to the window's renderer.
//
// The game's window is that picture, one point to a pixel: its frame can be kept as a picture of
// its own (canCopyWindow), copied on the GPU from one picture to the other, pixel for pixel.
class LetterboxRenderer : public engine::Renderer {
public:
    LetterboxRenderer(engine::SdlRenderer& window, engine::Size game);
    ~LetterboxRenderer() override;

    // Drawn over the game, in game points, each frame (not owned).
    void setOverlay(engine::Node* overlay) { overlay_ = overlay; }
    // The window's size in its own points (SDL's window size), on every resize.
    void setWindowSize(engine::Size size);

    void beginFrame(const engine::Color4B& clear) override;
    void endFrame() override;
    void drawTriangles(engine::Texture* texture, const engine::Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, engine::BlendMode blend) override;
    void pushClipRect(const engine::Rect& rect) override;
    void popClipRect() override;
    bool beginTarget(engine::Texture* target) override;
    void endTarget() override;
    void clearTarget(const engine::Color4B& color) override;
    engine::Size getTargetSize() const override;
    engine::RefPtr<engine::Image> readTexture(engine::Texture* target) override;
    bool canCopyWindow() const override { return inFrame_; }
    void copyWindowInto(engine::Texture* target, const engine::Rect& part) override;
    void captureNextFrame() override;
    engine::RefPtr<engine::Image> takeCapturedFrame() override;
    // The last frame's game picture (overlay included), W x H, top row first, without the bars.
    engine::RefPtr<engine::Image> gameFrame() const;

private:
    engine::SdlRenderer& window_;
    engine::Size game_;
    engine::Size windowSize_;
    engine::RefPtr<engine::Texture> frame_;
    engine::Node* overlay_ = nullptr;
    bool inFrame_ = false;
    int resetsSeen_ = 0;  // the window renderer's, as last passed on to the Director
};
