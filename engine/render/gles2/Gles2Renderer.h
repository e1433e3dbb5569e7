#pragma once
#include <memory>
#include <vector>

#include "engine/render/DrawTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/VertexBatch.h"

namespace engine {

// The Renderer on whatever OpenGL ES 2.0 context is current on the calling thread (an Android GL
// view's, or one the headless runner makes). It owns no window and no context and never changes
// which one is current: the host makes its context current before every call.
//
// It draws the window into the host's framebuffer (0 unless setSurface names another), the game's
// W x H points fitted into the surface as the desktop window is (centred, aspect kept, the bars
// black), and render targets into framebuffers of its own. Only what GLES 2.0 has: GLSL ES 1.00,
// RGBA/UNSIGNED_BYTE textures without mipmaps, CLAMP_TO_EDGE, any size up to GL_MAX_TEXTURE_SIZE;
// a larger picture or target is kept smaller on the GPU, with one warning.
//
// Batching, clipping, blending and render targets (premultiplied colour, stored bottom row first)
// are the SDL backend's, and so are the pixels of the frames on Mesa.
//
// GL state: every frame sets what it needs, so the host may change anything between frames. After
// endFrame (and after work on render targets outside a frame) it leaves the host's framebuffer
// bound, the viewport the whole surface, blending and the scissor test off, no program, no
// buffer and no texture bound on unit 0, which is active, vertex attribute arrays 0-2 off.
class Gles2Renderer : public Renderer {
public:
    // Null, with one warning, when no usable GLES 2 context is current.
    static std::unique_ptr<Gles2Renderer> create();
    // Deletes what it made in the current context (which must be the one it drew on, or a new one
    // announced with contextLost).
    ~Gles2Renderer() override;

    // The game's window in points. Until set, the Director's window size is used.
    void setWindowPointSize(const Size& points);
    // The host surface's size in pixels and its framebuffer (0: the default one).
    void setSurface(int pixelsWide, int pixelsHigh, unsigned framebuffer = 0);
    // A new context is current: every GL name held is dropped without being deleted (they died
    // with the old context); what the next frame needs is made again.
    void contextLost();

    // The largest texture side used: GL_MAX_TEXTURE_SIZE, or less when limited (tests).
    int maxTextureSize() const { return maxTextureSize_; }
    void limitTextureSize(int side);
    // Draw calls since the last beginFrame, and textures made so far (tests, benchmarks).
    int drawCallsThisFrame() const { return drawCalls_; }
    int texturesMade() const { return texturesMade_; }
    // Sends out what is batched.
    void flush();

    // While the window is drawn one point to a pixel (a surface of another size fits it scaled).
    bool canCopyWindow() const override;
    void copyWindowInto(Texture* target, const Rect& part) override;
    void beginFrame(const Color4B& clear) override;
    void endFrame() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    // Fills only the pixels `shows` touches (a scissor on the full quad).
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

    struct Context;  // the GL names of one context, shared with the textures' GPU objects

private:
    Gles2Renderer() = default;
    struct TextureData;
    struct Scissor {
        bool on = false;
        PixelRect rect;
        bool operator==(const Scissor&) const = default;
    };

    // Makes the programs and buffers when this context has none yet. False when it cannot.
    bool ensureContext();
    // Puts the GL state drawing needs in place (once per frame, or per piece of work outside one).
    void claimState();
    // Leaves the state documented above, when no frame is under way.
    void releaseStateOutsideFrame();
    TextureData* prepare(Texture* texture);
    void batch(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
               BlendMode blend, const Scissor& scissor);
    void drawUnindexed(const Vertex* vertices, int vertexCount, const int* indices, int indexCount, bool premultiplied);
    void applyTarget();
    void applyScissor(const Scissor& scissor);
    void applyBlend(BlendMode blend, bool premultiplied);
    void bindTexture(unsigned texture);
    // A rectangle of the current target's pixels (rows as the target counts them) in GL's.
    PixelRect toGl(const PixelRect& r) const;
    DrawTarget windowState() const;
    // Where the window sits on the surface, in GL's pixels.
    PixelRect viewport() const;
    DrawTarget& current() { return targets_.back(); }
    const DrawTarget& current() const { return targets_.back(); }

    std::shared_ptr<Context> context_;
    Size windowPoints_;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    unsigned surfaceFramebuffer_ = 0;
    int maxTextureSize_ = 0, glMaxTextureSize_ = 0;
    std::vector<DrawTarget> targets_;  // [0] is the window
    bool inFrame_ = false;
    bool stateClaimed_ = false;
    // What is in force on the GL while the state is claimed (0 / -1: not known).
    unsigned program_ = 0, boundTexture_ = 0;
    int blendState_ = -1;

    VertexBatch batch_;
    std::vector<unsigned short> batchIndices_;
    std::vector<float> glVertices_;  // the batch's indices as GLES 2 takes them
    TextureData* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    bool batchPremultiplied_ = false;
    Scissor pendingScissor_;  // the batch's
    Scissor batchScissor_;    // in force on the GL (a rectangle of -1s: not known)
    int drawCalls_ = 0;
    int texturesMade_ = 0;

    bool captureNext_ = false;
    RefPtr<Image> captured_;
};

}  // namespace engine
