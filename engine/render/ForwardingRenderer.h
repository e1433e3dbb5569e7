/*
 * Passes each call on to the wrapped renderer with the same arguments and returns its result
 * unchanged, with no state but the reference. A subclass overrides the calls it cares about and
 * goes on through inner() or the base method. Calls the inner renderer makes on itself don't come
 * back through the wrapper.
 */
#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// A renderer that hands every call to another: the base of wrappers that watch or change a few
// calls (measures, tests) and leave the rest to the real one.
class ForwardingRenderer : public Renderer {
public:
    // Only a reference is kept, so the inner renderer must outlive this object.
    explicit ForwardingRenderer(Renderer& inner) : inner_(inner) {}

    void beginFrame(const Color4B& clear) override { inner_.beginFrame(clear); }
    void endFrame() override { inner_.endFrame(); }
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override {
        inner_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    }
    // Goes on as a quad, not through drawTriangles(), so the inner renderer still gets `shows`. A
    // wrapper that watches all drawing has to override both.
    void drawQuadWithin(Texture* texture, const Vertex (&corners)[4], BlendMode blend, const Rect& shows) override {
        inner_.drawQuadWithin(texture, corners, blend, shows);
    }
    void pushClipRect(const Rect& rect) override { inner_.pushClipRect(rect); }
    void popClipRect() override { inner_.popClipRect(); }
    bool beginTarget(Texture* target) override { return inner_.beginTarget(target); }
    void endTarget() override { inner_.endTarget(); }
    void clearTarget(const Color4B& color) override { inner_.clearTarget(color); }
    Size getTargetSize() const override { return inner_.getTargetSize(); }
    RefPtr<Image> readTexture(Texture* target) override { return inner_.readTexture(target); }
    PackedPixels readTexturePacked(Texture* target) override { return inner_.readTexturePacked(target); }
    bool canCopyWindow() const override { return inner_.canCopyWindow(); }
    void copyWindowInto(Texture* target, const Rect& part) override { inner_.copyWindowInto(target, part); }
    void captureNextFrame() override { inner_.captureNextFrame(); }
    RefPtr<Image> takeCapturedFrame() override { return inner_.takeCapturedFrame(); }

protected:
    Renderer& inner() { return inner_; }

private:
    Renderer& inner_;
};

}  // namespace engine
