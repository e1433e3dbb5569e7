/*
 * Draws a node through a texture that is repainted only when the node's recorded draw calls
 * change. Two recorders take turns: each frame fills one and compares it with the other, which
 * holds the previous list. On a match the stored texture goes out as one quad; otherwise the list
 * is first replayed into it, shifted so that its box starts at (0, 0). A false result means the
 * node has put nothing in the window.
 */
#include "engine/scene/NodePicture.h"

#include <algorithm>
#include <cmath>

#include "engine/image/Image.h"
#include "engine/render/ForwardingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Hands every draw on moved by whole points: the recorded content into its picture.
class Shifted : public ForwardingRenderer {
public:
    Shifted(Renderer& inner, const Vec2& by) : ForwardingRenderer(inner), by_(by) {}

    // Moves a copy, since the recorder's own vertices are compared again next frame; moved_ is
    // reused between calls.
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override {
        moved_.assign(vertices, vertices + vertexCount);
        for (Vertex& v : moved_) v.position = v.position + by_;
        inner().drawTriangles(texture, moved_.data(), vertexCount, indices, indexCount, blend);
    }
    void drawQuadWithin(Texture* texture, const Vertex (&corners)[4], BlendMode blend, const Rect& shows) override {
        Vertex moved[4] = {corners[0], corners[1], corners[2], corners[3]};
        for (Vertex& v : moved) v.position = v.position + by_;
        inner().drawQuadWithin(texture, moved, blend, Rect(shows.origin + by_, shows.size));
    }
    // Clips move with the vertices, or they would cut the shifted content in the wrong place.
    void pushClipRect(const Rect& rect) override { inner().pushClipRect(Rect(rect.origin + by_, rect.size)); }

private:
    Vec2 by_;
    std::vector<Vertex> moved_;
};

}  // namespace

bool NodePicture::draw(Node& node, Renderer& renderer, const AffineTransform& toWindow, uint8_t opacity) {
    const Node::DrawMask& mask = Node::drawMask();
    // No state has changed yet, so after frames drawn the usual way the last list still matches
    // the picture.
    if (!renderer.canCopyWindow() || mask.hiddenUntil || mask.last) return false;
    // The content is recorded about a point far enough in that none of it is cut off (a node
    // reaches about a window from its origin), on a whole point: moving the node changes nothing
    // of the list.
    const Size window = renderer.getTargetSize();
    // Doubles up to at least the window's longer side: 1280 x 720 gives 2048, and a 4096 x 4096
    // recording.
    float span = 256;
    while (span < std::max(window.width, window.height)) span *= 2;
    AffineTransform placed = toWindow;
    placed.tx = span;
    placed.ty = span;
    FrameRecorder& now = frames_[current_];
    now.begin(renderer, Size(2 * span, 2 * span));
    node.visitAs(now, placed, opacity);
    now.end();

    const bool any = !now.calls().empty();
    Rect box = any ? now.calls().front().bounds : Rect();
    for (const FrameRecorder::Call& call : now.calls()) box = Rect::uniting(box, call.bounds);
    // An empty list counts as shown. The old picture stays, but a later list with calls cannot
    // match an empty one, so it is painted afresh.
    bool shown = true;
    if (any) {
        const float x0 = std::floor(box.minX()), y0 = std::floor(box.minY());
        const float x1 = std::ceil(box.maxX()), y1 = std::ceil(box.maxY());
        // Cut off at the recording's edge: not a picture of the whole node.
        const bool whole = x0 > 0 && y0 > 0 && x1 < 2 * span && y1 < 2 * span;
        const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
        const bool fresh = recorded_ && picture_ && !picture_->isContentLost() &&
                           paintedAt_ == Director::getInstance()->contextLosses() && picture_->getPixelsWide() == w &&
                           picture_->getPixelsHigh() == h && sameAsLast(now);
        shown = whole && (fresh || paint(renderer, now, Vec2(-x0, -y0), w, h));
        // Takes the span out again: with tx 100.4, span 2048 and x0 2028, the left edge is 100 -
        // 2048 + 2028 = 80.
        if (shown) {
            // On whole pixels, where the content would be drawn to within half a pixel.
            const float px = std::round(toWindow.tx) - span + x0, py = std::round(toWindow.ty) - span + y0;
            const float qx = px + static_cast<float>(w), qy = py + static_cast<float>(h);
            // Opacity is already in the recording; applying it here would fade the node twice.
            const Color4B white(255, 255, 255, 255);
            const Vertex quad[4] = {{{px, py}, white, {0, 0}},
                                    {{qx, py}, white, {1, 0}},
                                    {{px, qy}, white, {0, 1}},
                                    {{qx, qy}, white, {1, 1}}};
            renderer.drawQuad(picture_.get(), quad, BlendMode::Normal);
        }
    }
    // Only after paint, which replays the list; the calls stay for the next frame's comparison.
    now.releaseTextures();
    recorded_ = shown;
    current_ = 1 - current_;
    return shown;
}

bool NodePicture::sameAsLast(const FrameRecorder& now) const {
    // current_ is flipped only at the end of draw, so the other slot is still the previous frame.
    const FrameRecorder& last = frames_[1 - current_];
    if (last.calls().size() != now.calls().size()) return false;
    for (size_t i = 0; i < now.calls().size(); ++i)
        if (!FrameRecorder::sameDraw(last, last.calls()[i], now, now.calls()[i])) return false;
    return true;
}

// A failure here makes draw clear recorded_, so the next frame paints again instead of reusing a
// picture that does not match its list.
bool NodePicture::paint(Renderer& renderer, const FrameRecorder& now, const Vec2& shift, int width, int height) {
    if (!picture_ || picture_->getPixelsWide() != width || picture_->getPixelsHigh() != height ||
        picture_->isContentLost()) {
        picture_ = Texture::createRenderTarget(width, height);
        if (!picture_) return false;
        // Shown one pixel to a pixel.
        picture_->setAntiAlias(false);
    }
    if (!renderer.beginTarget(picture_.get())) return false;
    // The texture is reused while its size fits, so the previous picture has to be wiped first.
    renderer.clearTarget(Color4B(0, 0, 0, 0));
    Shifted shifted(renderer, shift);
    now.replayAll(shifted);
    renderer.endTarget();
    picture_->markDrawnInto();
    paintedAt_ = Director::getInstance()->contextLosses();
    ++timesDrawn_;
    return true;
}

}  // namespace engine
