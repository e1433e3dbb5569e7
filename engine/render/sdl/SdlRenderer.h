#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/DrawTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/VertexBatch.h"

union SDL_Event;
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
//
// SDL's SDL_RENDER_DEVICE_RESET (every texture lost) and SDL_RENDER_TARGETS_RESET (the render
// targets' lost) are answered as a new GL context is on the GLES 2 backend: what was lost is made
// again on its next use, pictures from their files or CPU copies, render targets from their CPU
// copy when they keep one.
//
// The window's frame can be kept as a picture (canCopyWindow) while one window point is one
// pixel: the part of the window that changed is read back and written into the picture's
// texture. The window's own pixels go into the picture, never pixels drawn again into a target
// (SDL draws its targets upside down from the window, and their edges and filtering come out a
// little otherwise), so a frame drawn over the picture is the frame drawn whole.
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
    PackedPixels readTexturePacked(Texture* target) override;
    bool canCopyWindow() const override;
    void copyWindowInto(Texture* target, const Rect& part) override;
    void captureNextFrame() override { captureNext_ = true; }
    RefPtr<Image> takeCapturedFrame() override;

    // Number of SDL_RenderGeometry calls since the last beginFrame (tests, benchmarks).
    int geometryCallsThisFrame() const { return geometryCalls_; }
    // Number of SDL textures made so far (tests: what a reset made again).
    int texturesMade() const { return texturesMade_; }
    // SDL's reset events taken in so far (counted at beginFrame): a renderer that draws through
    // this one tells the Director of a new one itself.
    int resetsSeen() const { return resetsSeen_; }
    // Sends out what is batched (before reading pixels back, switching targets, presenting).
    void flush();

    struct Context;  // shared with the textures' GPU objects, so they outlive nothing they need

private:
    // Rows of a render target read back at once (readTexture).
    static constexpr int kReadRows = 64;
    // Reads a render target back kReadRows rows at a time, storage order: `rows(pixels, top,
    // count)` for each part, in order (pixels: count rows of the target's width, 4 bytes a
    // pixel, valid during the call). False, with a warning, when it cannot.
    bool readRows(Texture* target, const std::function<void(const uint8_t*, int, int)>& rows);
    SdlRenderer() = default;
    static int watchEvents(void* self, SDL_Event* event);
    SDL_Texture* prepare(Texture* texture);
    // Adds triangles to the batch, drawn under `scissor` (pixels) or, when it has none, the
    // target's clip.
    struct Scissor {
        bool on = false;
        PixelRect rect;
        bool operator==(const Scissor&) const = default;
    };
    void batch(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
               BlendMode blend, const Scissor& scissor);
    void applyTarget();
    void applyClip();
    DrawTarget windowState() const;
    DrawTarget& current() { return targets_.back(); }
    const DrawTarget& current() const { return targets_.back(); }

    SDL_Window* window_ = nullptr;
    bool ownsWindow_ = false;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<Context> context_;
    Size windowPoints_;
    std::vector<DrawTarget> targets_;  // [0] is the window
    // Counted up by SDL's reset events (which may come from another thread); a texture made
    // before the count it was made under is made again.
    std::atomic<int> deviceResets_{0}, targetResets_{0};
    int resetsSeen_ = 0;
    bool watching_ = false;
    int texturesMade_ = 0;

    // The batch.
    VertexBatch batch_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    bool batchPremultiplied_ = false;
    Scissor batchScissor_;  // in force on the SDL renderer while on; else the target's clip is
    int geometryCalls_ = 0;

    // SDL could not copy the window once: the picture may not hold it, so frames are drawn whole.
    bool copyFailed_ = false;

    bool captureNext_ = false;
    RefPtr<Image> captured_;

    // The GL driver's flush, for GL-based SDL renderers (null otherwise).
    void (*glFlush_)() = nullptr;
};

}  // namespace engine
