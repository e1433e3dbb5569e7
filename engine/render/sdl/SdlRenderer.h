#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// The Renderer on SDL2's renderer (OpenGL or GLES2, whichever SDL picks). Headless runs use
// SDL_VIDEODRIVER=offscreen, which renders through Mesa's EGL.
//
// Consecutive triangles with the same texture, blend mode and clip go out as one
// SDL_RenderGeometry call.
//
// Render targets hold premultiplied colour (what "over" blending into a transparent surface gives),
// so their textures are drawn with premultiplied blending and read back un-premultiplied.
class SdlRenderer : public Renderer {
public:
    // A renderer on an existing window (not owned). Null, with a warning, when SDL refuses.
    static std::unique_ptr<SdlRenderer> create(SDL_Window* window, bool vsync = false);
    // Opens a hidden window of w x h pixels with a renderer on it, initialising SDL's video if
    // needed (tests, the headless runner, benchmarks). Null, with a warning, when SDL refuses.
    static std::unique_ptr<SdlRenderer> createHidden(int width, int height);
    ~SdlRenderer() override;

    // The window's size in points. Until set, the Director's window size is used.
    void setWindowPointSize(const Size& size) { windowPoints_ = size; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SDL_Window* sdlWindow() const { return window_; }

    void beginFrame(const Color4B& clear) override;
    void endFrame() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    // Fills only the pixels `shows` touches (a scissor on the full quad, so every pixel drawn is
    // the one drawQuad gives).
    void drawQuadWithin(Texture* texture, const Vertex (&corners)[4], BlendMode blend, const Rect& shows) override;
    void pushClipRect(const Rect& rect) override;
    void popClipRect() override;
    bool beginTarget(Texture* target) override;
    void endTarget() override;
    void clearTarget(const Color4B& color) override;
    Size getTargetSize() const override;
    RefPtr<Image> readTexture(Texture* target) override;
    void captureNextFrame() override { captureNext_ = true; }
    RefPtr<Image> takeCapturedFrame() override;

    // Number of SDL_RenderGeometry calls since the last beginFrame (tests, benchmarks).
    int geometryCallsThisFrame() const { return geometryCalls_; }
    // Sends out what is batched (before reading pixels back, switching targets, presenting).
    void flush();

    struct Context;  // shared with the textures' GPU objects, so they outlive nothing they need

private:
    SdlRenderer() = default;
    struct TargetState {
        Texture* texture = nullptr;  // null: the window
        Size points;
        float pixelsPerPointX = 1, pixelsPerPointY = 1;
        int pixelHeight = 0;
        bool flipY = true;
        std::vector<Rect> clips;  // in points, already intersected
    };
    SDL_Texture* prepare(Texture* texture);
    // Adds triangles to the batch, drawn under `scissor` (pixels) or, when it has none, the
    // target's clip.
    struct Scissor {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Scissor&) const = default;
    };
    void batch(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
               BlendMode blend, const Scissor& scissor);
    void applyTarget();
    void applyClip();
    TargetState windowState() const;
    TargetState& current() { return targets_.back(); }
    const TargetState& current() const { return targets_.back(); }

    SDL_Window* window_ = nullptr;
    bool ownsWindow_ = false;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<Context> context_;
    Size windowPoints_;
    std::vector<TargetState> targets_;  // [0] is the window

    // The batch.
    struct BatchVertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    std::vector<BatchVertex> batchVertices_;
    std::vector<int> batchIndices_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    bool batchPremultiplied_ = false;
    Scissor batchScissor_;  // in force on the SDL renderer while on; else the target's clip is
    int geometryCalls_ = 0;

    bool captureNext_ = false;
    RefPtr<Image> captured_;

    // The GL driver's flush, for GL-based SDL renderers (null otherwise).
    void (*glFlush_)() = nullptr;
};

}  // namespace engine
