#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A renderer that keeps what a frame draws into the window as a list instead of drawing it, so
// the frame can be compared with the one before and only what changed drawn again. Whatever is
// drawn into a render target meanwhile goes straight on to the real renderer, as it would
// without the recorder.
//
// A clear of the window drops what was recorded before it: the clear hides it all.
class FrameRecorder : public Renderer {
public:
    // One draw into the window, as it was asked for.
    struct Call {
        bool within = false;  // drawQuadWithin (then `shows` holds), or drawTriangles
        BlendMode blend = BlendMode::Normal;
        RefPtr<Texture> texture;   // null: plain colour
        uint64_t stamp = 0;        // the texture's content stamp when drawn (0 without one)
        bool antiAlias = true;
        bool clipped = false;
        Rect clip;                 // the clip in force (window points), when clipped
        Rect shows;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
        Rect bounds;               // window points it can change: never empty
        uint64_t hash = 0;
    };

    // Starts a frame's list on `real`, whose current target is the window of `window` points.
    void begin(Renderer& real, const Size& window);
    // Ends recording (what is recorded stays until the next begin).
    void end() { real_ = nullptr; }

    const std::vector<Call>& calls() const { return calls_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // The colour of the last clear of the window.
    const Color4B& clearColor() const { return clear_; }
    // Whether two calls (of this list or another) draw exactly the same pixels the same way.
    static bool sameDraw(const FrameRecorder& a, const Call& x, const FrameRecorder& b, const Call& y);
    // Draws a recorded call on `into`, as it was asked for (the caller sets the clip).
    void replay(Renderer& into, const Call& call) const;
    // Draws the recorded calls on `into` in order, each under its clip (only those whose bounds
    // reach `part`, when given).
    void replayAll(Renderer& into, const Rect* part = nullptr) const;
    // Lets the textures go, keeping the rest for a comparison with the next frame.
    void releaseTextures();

    void beginFrame(const Color4B& clear) override;
    void endFrame() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    void drawQuadWithin(Texture* texture, const Vertex (&corners)[4], BlendMode blend, const Rect& shows) override;
    void pushClipRect(const Rect& rect) override;
    void popClipRect() override;
    bool beginTarget(Texture* target) override;
    void endTarget() override;
    void clearTarget(const Color4B& color) override;
    Size getTargetSize() const override;
    // As the real renderer's, while recording.
    bool canCopyWindow() const override { return real_ && real_->canCopyWindow(); }
    RefPtr<Image> readTexture(Texture* target) override;
    PackedPixels readTexturePacked(Texture* target) override;
    void captureNextFrame() override;
    RefPtr<Image> takeCapturedFrame() override;

private:
    void record(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                BlendMode blend, const Rect* shows);

    Renderer* real_ = nullptr;
    Size window_;
    int depth_ = 0;                // render targets begun on the real renderer
    std::vector<Rect> clips_;      // the window's, already intersected
    Color4B clear_;
    std::vector<Call> calls_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
