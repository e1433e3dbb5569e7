/*
 * Keeps window draws as a list of calls whose vertices and indices lie in two shared arrays, each
 * call holding its offsets. depth_ steers what comes in: at 0 draws and clips are recorded, above
 * 0 they go to the real renderer, because a render target is being drawn. begin() has to come
 * first, as it sets that renderer and the window size that record() cuts bounds with. Afterwards
 * sameDraw() compares calls between lists, and replay() and replayAll() draw them again.
 */
#include "engine/render/FrameRecorder.h"

#include <cstring>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"

namespace engine {
namespace {

// FNV-1a, enough to tell calls apart before they are compared in full.
uint64_t mix(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const uint8_t*>(data);
    // The running hash comes in as `h`, so record() can chain several pieces into one value.
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Padding bytes could differ between equal vertices and make the same draw look changed; a change
// of size stops the build here.
static_assert(sizeof(Vertex) == 20, "vertices are compared as bytes");

}  // namespace

// Resets the depth and clips too, so a push or target left open in the last frame can't leak into
// this one. Until a clear is recorded, the clear colour is opaque black.
void FrameRecorder::begin(Renderer& real, const Size& window) {
    real_ = &real;
    window_ = window;
    depth_ = 0;
    clips_.clear();
    clear_ = Color4B(0, 0, 0, 255);
    calls_.clear();
    vertices_.clear();
    indices_.clear();
}

void FrameRecorder::record(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount, BlendMode blend, const Rect* shows) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3) return;
    // Drops an unfinished last triangle: 8 indices become 6. At least 3 were given, so one
    // triangle remains.
    indexCount -= indexCount % 3;
    // What it can change: its corners, cut by what it shows, the clip and the window.
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    // Takes in vertices that no index uses, so the box may be larger than what is drawn but not
    // smaller.
    for (int i = 1; i < vertexCount; ++i) {
        const Vec2& p = vertices[i].position;
        x0 = p.x < x0 ? p.x : x0, x1 = p.x > x1 ? p.x : x1;
        y0 = p.y < y0 ? p.y : y0, y1 = p.y > y1 ? p.y : y1;
    }
    Rect bounds = Rect::intersection(Rect(x0, y0, x1 - x0, y1 - y0), Rect(Vec2(), window_));
    if (shows) bounds = Rect::intersection(bounds, *shows);
    if (!clips_.empty()) bounds = Rect::intersection(bounds, clips_.back());
    // NaN corners fail every comparison and leave an empty box, as they draw nothing sure.
    if (bounds.isEmpty()) return;

    Call c;
    c.within = shows != nullptr;
    c.blend = blend;
    c.texture = texture;
    // Taken now, since the texture's content may change later. sameDraw() compares this stamp and
    // not the pointer, which lets releaseTextures() drop the textures first.
    c.stamp = texture ? texture->getContentStamp() : 0;
    c.antiAlias = texture ? texture->isAntiAlias() : true;
    c.clipped = !clips_.empty();
    if (c.clipped) c.clip = clips_.back();
    if (shows) c.shows = *shows;
    c.firstVertex = static_cast<int>(vertices_.size());
    c.vertexCount = vertexCount;
    c.firstIndex = static_cast<int>(indices_.size());
    c.indexCount = indexCount;
    c.bounds = bounds;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) {
        const int idx = indices[i];
        // Indices stay relative to the call's first vertex. One out of range becomes 0 (with 4
        // vertices, 7 does), so a replay can't read another call's vertices.
        indices_.push_back(idx >= 0 && idx < vertexCount ? idx : 0);
    }
    uint64_t h = 1469598103934665603ull;
    // The last byte packs two flags: anti-aliased without a clip is 2, with a clip 3.
    const uint8_t flags[3] = {static_cast<uint8_t>(c.within), static_cast<uint8_t>(c.blend),
                              static_cast<uint8_t>(c.antiAlias * 2 + c.clipped)};
    h = mix(h, flags, sizeof flags);
    h = mix(h, &c.stamp, sizeof c.stamp);
    if (c.clipped) h = mix(h, &c.clip, sizeof c.clip);
    if (c.within) h = mix(h, &c.shows, sizeof c.shows);
    h = mix(h, vertices_.data() + c.firstVertex, sizeof(Vertex) * static_cast<size_t>(vertexCount));
    h = mix(h, indices_.data() + c.firstIndex, sizeof(int) * static_cast<size_t>(indexCount));
    c.hash = h;
    calls_.push_back(std::move(c));
}

bool FrameRecorder::sameDraw(const FrameRecorder& a, const Call& x, const FrameRecorder& b, const Call& y) {
    // Differing hashes settle most cases cheaply, but equal ones prove nothing, so the rest is
    // compared too. The counts must match before the byte comparisons below, which use the lengths
    // of `x` for both lists.
    if (x.hash != y.hash || x.within != y.within || x.blend != y.blend || x.stamp != y.stamp ||
        x.antiAlias != y.antiAlias || x.clipped != y.clipped || x.vertexCount != y.vertexCount ||
        x.indexCount != y.indexCount)
        return false;
    if (x.clipped && !(x.clip == y.clip)) return false;
    if (x.within && !(x.shows == y.shows)) return false;
    // Each side starts at its own offset, so a draw that moved to another place in the list still
    // compares equal.
    return std::memcmp(a.vertices_.data() + x.firstVertex, b.vertices_.data() + y.firstVertex,
                       sizeof(Vertex) * static_cast<size_t>(x.vertexCount)) == 0 &&
           std::memcmp(a.indices_.data() + x.firstIndex, b.indices_.data() + y.firstIndex,
                       sizeof(int) * static_cast<size_t>(x.indexCount)) == 0;
}

void FrameRecorder::replay(Renderer& into, const Call& call) const {
    const Vertex* v = vertices_.data() + call.firstVertex;
    // The quad call takes its corners as an array of exactly four, hence the copy; the stored
    // indices aren't needed for it.
    if (call.within && call.vertexCount == 4) {
        const Vertex corners[4] = {v[0], v[1], v[2], v[3]};
        into.drawQuadWithin(call.texture.get(), corners, call.blend, call.shows);
    } else {
        into.drawTriangles(call.texture.get(), v, call.vertexCount, indices_.data() + call.firstIndex, call.indexCount,
                           call.blend);
    }
}

void FrameRecorder::replayAll(Renderer& into, const Rect* part) const {
    bool clipped = false;
    Rect clip;
    for (const Call& call : calls_) {
        if (part && Rect::intersection(call.bounds, *part).isEmpty()) continue;
        // Neighbouring calls under the same clip share one push. Recorded clips are already
        // intersected, so the old one is popped before the next is pushed and they never nest.
        // Skipped calls don't touch `clip`, which thus stays what `into` really has.
        if (clipped != call.clipped || (clipped && !(clip == call.clip))) {
            if (clipped) into.popClipRect();
            if (call.clipped) into.pushClipRect(call.clip);
            clipped = call.clipped;
            clip = call.clip;
        }
        replay(into, call);
    }
    // Leaves the clip stack of `into` as it was found.
    if (clipped) into.popClipRect();
}

void FrameRecorder::releaseTextures() {
    // Replay before this, not after: a null texture means plain colour.
    for (Call& c : calls_) c.texture = nullptr;
}

// The window's own frame is begun and ended by whoever replays the list.
void FrameRecorder::beginFrame(const Color4B& clear) { clearTarget(clear); }
void FrameRecorder::endFrame() {}

void FrameRecorder::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, BlendMode blend) {
    if (depth_ > 0) {
        if (real_) real_->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    record(texture, vertices, vertexCount, indices, indexCount, blend, nullptr);
}

void FrameRecorder::drawQuadWithin(Texture* texture, const Vertex (&corners)[4], BlendMode blend, const Rect& shows) {
    if (depth_ > 0) {
        if (real_) real_->drawQuadWithin(texture, corners, blend, shows);
        return;
    }
    // Two triangles sharing the edge between corners 1 and 2, so that quads are stored and
    // compared like other draws.
    static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
    record(texture, corners, 4, kQuad, 6, blend, &shows);
}

void FrameRecorder::pushClipRect(const Rect& rect) {
    if (depth_ > 0) {
        if (real_) real_->pushClipRect(rect);
        return;
    }
    // Within a window 100 wide, pushing 10..50 and then 30..80 leaves 30..50. An empty result is
    // pushed as well to keep pops paired, and record() drops what is drawn under it.
    clips_.push_back(Rect::intersection(clips_.empty() ? Rect(Vec2(), window_) : clips_.back(), rect));
}

void FrameRecorder::popClipRect() {
    if (depth_ > 0) {
        if (real_) real_->popClipRect();
        return;
    }
    if (!clips_.empty()) clips_.pop_back();
}

bool FrameRecorder::beginTarget(Texture* target) {
    // Whoever draws into it says so (RenderTarget, a veil): beginning alone changes nothing.
    if (!real_ || !real_->beginTarget(target)) return false;
    // Counted only on success. A failed begin must not be followed by endTarget(), which inside
    // another target would end that one.
    ++depth_;
    return true;
}

void FrameRecorder::endTarget() {
    // An end without a begin is ignored, so the depth can't go below 0.
    if (depth_ == 0) return;
    --depth_;
    if (real_) real_->endTarget();
}

void FrameRecorder::clearTarget(const Color4B& color) {
    if (depth_ > 0) {
        if (real_) real_->clearTarget(color);
        return;
    }
    // Everything drawn so far is painted over.
    clear_ = color;
    // The clips stay, since their pops are still to come.
    calls_.clear();
    vertices_.clear();
    indices_.clear();
}

Size FrameRecorder::getTargetSize() const {
    if (depth_ > 0 && real_) return real_->getTargetSize();
    return window_;
}

RefPtr<Image> FrameRecorder::readTexture(Texture* target) {
    // After end() there is no real renderer to ask; the caller then gets a newly created image,
    // whereas takeCapturedFrame() gives null.
    return real_ ? real_->readTexture(target) : Image::create();
}

PackedPixels FrameRecorder::readTexturePacked(Texture* target) {
    return real_ ? real_->readTexturePacked(target) : PackedPixels();
}

void FrameRecorder::captureNextFrame() {
    if (real_) real_->captureNextFrame();
}

RefPtr<Image> FrameRecorder::takeCapturedFrame() { return real_ ? real_->takeCapturedFrame() : nullptr; }

}  // namespace engine
