#pragma once
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/image/PackedPixels.h"

namespace engine {

class Image;
class Texture;

// How a draw call mixes into what is there. Normal: straight-alpha "over"; Additive: adds
// colour × alpha (particles that ask for it); Opaque: replaces what is there, which for a source
// that is fully opaque wherever it is drawn gives Normal's pixels for less work.
enum class BlendMode { Normal, Additive, Opaque };

// One corner of a triangle: a position in the current target's points (origin bottom-left, y up),
// a colour that multiplies the texture (or is the colour, without one), and a texture coordinate
// (0..1; (0, 0) is the left end of the texture's first stored row).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// What the scene graph draws through. One backend per folder (sdl/ today); nodes only see this.
//
// Drawing goes to the current target: the window between beginFrame and endFrame, or a render
// target's texture between beginTarget and endTarget (these nest, and work outside a frame too).
// Positions are points; the renderer maps them to the target's pixels (scale = pixel size / point
// size). The window is flipped (its top pixel row is the top of the picture); a render target is
// not, so its texture is stored bottom row first.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame on the window: clears it to `clear`.
    virtual void beginFrame(const Color4B& clear) = 0;
    // Ends the frame and shows it.
    virtual void endFrame() = 0;

    // Triangles, three indices each, into `vertices`. A null texture draws plain colour.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendMode blend) = 0;
    // A quad given as corners bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture* texture, const Vertex (&corners)[4], BlendMode blend) {
        static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(texture, corners, 4, kQuad, 6, blend);
    }
    // A quad that can change the target only inside `shows` (a rectangle of the current target's
    // points): the texture is fully transparent wherever the quad lies outside it. The picture is
    // exactly drawQuad's; a backend may leave the pixels outside unfilled.
    virtual void drawQuadWithin(Texture* texture, const Vertex (&corners)[4], BlendMode blend, const Rect& shows) {
        (void)shows;
        drawQuad(texture, corners, blend);
    }

    // Limits drawing to a rectangle in the current target's points, intersected with the clip
    // already in force; pop restores the previous one. Each target keeps its own clip stack.
    virtual void pushClipRect(const Rect& rect) = 0;
    virtual void popClipRect() = 0;

    // Redirects drawing into a render-target texture (Texture::isRenderTarget) of point size =
    // pixel size; what it holds stays. False (and nothing redirected) for anything else.
    virtual bool beginTarget(Texture* target) = 0;
    // Back to the target before the matching beginTarget.
    virtual void endTarget() = 0;
    // Fills the whole current target with a colour (ignores clipping and blending).
    virtual void clearTarget(const Color4B& color) = 0;
    // Size of the current target in points.
    virtual Size getTargetSize() const = 0;
    // A render-target texture's pixels in storage order (first stored row first); empty image on failure.
    virtual RefPtr<Image> readTexture(Texture* target) = 0;
    // The same pixels packed, for a copy kept of them (Texture::keepCopy); empty on failure. A
    // renderer that reads a few rows at a time packs them as they come, and never holds the
    // picture whole.
    virtual PackedPixels readTexturePacked(Texture* target) {
        RefPtr<Image> img = readTexture(target);
        return img->empty() ? PackedPixels() : PackedPixels(img->data(), img->dataLength() / 4);
    }

    // Whether copyWindowInto works: the window's pixels can be copied as they are into a picture
    // of the window's size (one point to a pixel), so the frame can be kept as a picture of itself.
    virtual bool canCopyWindow() const { return false; }
    // Copies what the window holds now inside `part` (window points) into the same place of a
    // render target of the window's size. Only within a frame, with the window current.
    virtual void copyWindowInto(Texture* target, const Rect& part) {
        (void)target;
        (void)part;
    }

    // Keeps a copy of the next frame as drawn (read just before it is shown, top row first);
    // takeCapturedFrame hands it over once (null when none was captured).
    virtual void captureNextFrame() = 0;
    virtual RefPtr<Image> takeCapturedFrame() = 0;
};

}  // namespace engine
