#include "engine/scene/StillFrame.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

float area(const Rect& r) { return r.isEmpty() ? 0 : r.size.width * r.size.height; }

// A quad over the rectangle, corners bottom-left, bottom-right, top-left, top-right; texture
// coordinates as a render target's picture (stored bottom row first) is shown upright.
void quadOver(const Rect& r, const Color4B& color, Vertex (&out)[4]) {
    out[0] = {{r.minX(), r.minY()}, color, {0, 0}};
    out[1] = {{r.maxX(), r.minY()}, color, {1, 0}};
    out[2] = {{r.minX(), r.maxY()}, color, {0, 1}};
    out[3] = {{r.maxX(), r.maxY()}, color, {1, 1}};
}

}  // namespace

void StillFrame::reset() {
    shown_ = false;
    recorded_ = false;
    picture_ = nullptr;
    damage_.clear();
    for (FrameRecorder& f : frames_) f.releaseTextures();
}

void StillFrame::drawFrame(Renderer& renderer, const std::function<void(Renderer&)>& draw) {
    const Size window = renderer.getTargetSize();
    if (!renderer.canCopyWindow()) {
        // No picture can be taken of the window: every frame whole, as it comes.
        reset();
        draw(renderer);
        damage_.assign(1, Rect(Vec2(), window));
        return;
    }
    FrameRecorder& now = frames_[current_];
    const FrameRecorder& before = frames_[1 - current_];
    now.begin(renderer, window);
    draw(now);
    now.end();

    const int w = static_cast<int>(std::lround(window.width)), h = static_cast<int>(std::lround(window.height));
    const Rect all(0, 0, static_cast<float>(w), static_cast<float>(h));
    // A picture that went with a lost GPU context is simply made again.
    if (picture_ && picture_->isContentLost()) picture_ = nullptr;
    if (!picture_ || picture_->getPixelsWide() != w || picture_->getPixelsHigh() != h) {
        shown_ = false;
        recorded_ = false;
        picture_ = w > 0 && h > 0 ? Texture::createRenderTarget(w, h) : nullptr;
        // Shown one pixel to a pixel: read without filtering, so each pixel comes back as it was.
        if (picture_) picture_->setAntiAlias(false);
    }
    // What drawing the frame costs each way, in pixels filled: whole, or the picture and what
    // changed over it.
    const bool comparable = recorded_ && now.clearColor() == before.clearColor();
    if (comparable)
        findDamage(before, now, window);
    else
        damage_.assign(1, all);
    const float whole = fill(now, {all}, all), partly = fill(now, damage_, all) + area(all);
    recorded_ = true;
    // From the picture only while that costs less than drawing the frame whole.
    if (!picture_ || !(partly < whole)) {
        // The frame straight into the window, whole; the picture falls behind.
        renderer.clearTarget(now.clearColor());
        replay(renderer, now, all, false);
        shown_ = false;
        damage_.assign(1, all);
    } else if (!shown_) {
        // About to stand still: the frame whole, then the picture taken of it.
        renderer.clearTarget(now.clearColor());
        replay(renderer, now, all, false);
        renderer.copyWindowInto(picture_.get(), all);
        shown_ = true;
        damage_.assign(1, all);
    } else {
        // The picture as the last frame left it, what changed drawn over it in the window, and
        // the picture brought up to date from the window.
        Vertex quad[4];
        quadOver(all, Color4B(255, 255, 255, 255), quad);
        renderer.drawQuad(picture_.get(), quad, BlendMode::Opaque);
        redraw(renderer, now);
        for (const Rect& part : damage_) renderer.copyWindowInto(picture_.get(), part);
    }
    now.releaseTextures();
    current_ = 1 - current_;
}

float StillFrame::fill(const FrameRecorder& frame, const std::vector<Rect>& parts, const Rect& all) {
    float sum = 0;
    for (const Rect& part : parts) {
        // The clear, as a quad (the whole target is cleared, which fills nothing).
        if (!(part == all) && !coveredByFirst(frame, part)) sum += area(part);
        for (const FrameRecorder::Call& call : frame.calls()) sum += area(Rect::intersection(call.bounds, part));
    }
    return sum;
}

void StillFrame::findDamage(const FrameRecorder& before, const FrameRecorder& now, const Size& window) {
    damage_.clear();
    const auto& was = before.calls();
    const auto& is = now.calls();
    // Calls of the frame before by hash, in order; each list is consumed from its front, since
    // matches only go forward.
    std::unordered_map<uint64_t, std::vector<int>> byHash;
    byHash.reserve(was.size());
    for (int i = 0; i < static_cast<int>(was.size()); ++i) byHash[was[i].hash].push_back(i);
    std::unordered_map<uint64_t, size_t> next;
    std::vector<bool> kept(was.size(), false);
    int last = -1;
    for (const FrameRecorder::Call& call : is) {
        bool matched = false;
        if (auto found = byHash.find(call.hash); found != byHash.end()) {
            const std::vector<int>& at = found->second;
            size_t& k = next[call.hash];
            while (k < at.size() && at[k] <= last) ++k;
            if (k < at.size() && FrameRecorder::sameDraw(before, was[at[k]], now, call)) {
                kept[at[k]] = true;
                last = at[k];
                ++k;
                matched = true;
            }
        }
        if (!matched) addDamage(call.bounds, window);
    }
    for (size_t i = 0; i < was.size(); ++i)
        if (!kept[i]) addDamage(was[i].bounds, window);

    // Parts that overlap much are one (what overlaps is drawn twice, what the union adds in vain).
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < damage_.size() && !merged; ++i)
            for (size_t j = i + 1; j < damage_.size() && !merged; ++j)
                if (area(Rect::uniting(damage_[i], damage_[j])) <= area(damage_[i]) + area(damage_[j])) {
                    damage_[i] = Rect::uniting(damage_[i], damage_[j]);
                    damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    // Too many: the two whose union grows least become one, until few enough.
    while (damage_.size() > static_cast<size_t>(kMaxParts)) {
        size_t bi = 0, bj = 1;
        float best = -1;
        for (size_t i = 0; i < damage_.size(); ++i)
            for (size_t j = i + 1; j < damage_.size(); ++j) {
                const float grow = area(Rect::uniting(damage_[i], damage_[j])) - area(damage_[i]) - area(damage_[j]);
                if (best < 0 || grow < best) best = grow, bi = i, bj = j;
            }
        damage_[bi] = Rect::uniting(damage_[bi], damage_[bj]);
        damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

void StillFrame::addDamage(const Rect& bounds, const Size& window) {
    // Whole points outward, so a part's edge never splits a pixel the call touches.
    const float x0 = std::max(0.0f, std::floor(bounds.minX())), y0 = std::max(0.0f, std::floor(bounds.minY()));
    const float x1 = std::min(window.width, std::ceil(bounds.maxX())), y1 = std::min(window.height, std::ceil(bounds.maxY()));
    if (!(x1 > x0 && y1 > y0)) return;
    damage_.push_back(Rect(x0, y0, x1 - x0, y1 - y0));
}

void StillFrame::redraw(Renderer& renderer, const FrameRecorder& now) {
    for (const Rect& part : damage_) {
        renderer.pushClipRect(part);
        if (!coveredByFirst(now, part)) {
            // The clear, as a quad: a clear would ignore the part's clip.
            Vertex quad[4];
            quadOver(part, now.clearColor(), quad);
            renderer.drawQuad(nullptr, quad, BlendMode::Opaque);
        }
        replay(renderer, now, part, true);
        renderer.popClipRect();
    }
}

bool StillFrame::coveredByFirst(const FrameRecorder& now, const Rect& part) {
    for (const FrameRecorder::Call& call : now.calls()) {
        if (Rect::intersection(call.bounds, part).isEmpty()) continue;
        // An opaque picture drawn as an upright rectangle fills its bounds whole.
        if (call.blend != BlendMode::Opaque || call.vertexCount != 4 || call.indexCount != 6) return false;
        const Vertex* v = now.vertices().data() + call.firstVertex;
        const bool upright = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
                             v[0].position.x == v[2].position.x && v[1].position.x == v[3].position.x;
        const Rect inside = Rect::intersection(call.bounds, part);
        return upright && inside == part;
    }
    return false;
}

void StillFrame::replay(Renderer& renderer, const FrameRecorder& now, const Rect& part, bool onlyThere) {
    bool clipped = false;
    Rect clip;
    for (const FrameRecorder::Call& call : now.calls()) {
        if (onlyThere && Rect::intersection(call.bounds, part).isEmpty()) continue;
        if (clipped != call.clipped || (clipped && !(clip == call.clip))) {
            if (clipped) renderer.popClipRect();
            if (call.clipped) renderer.pushClipRect(call.clip);
            clipped = call.clipped;
            clip = call.clip;
        }
        now.replay(renderer, call);
    }
    if (clipped) renderer.popClipRect();
}

}  // namespace engine
