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

// The parts of `all` that none of `parts` covers, as rectangles that do not overlap (the parts
// lie on whole points, and so do these): a grid on the parts' edges, its uncovered cells joined
// into runs along each row and runs of the same span joined down the rows.
std::vector<Rect> uncovered(const std::vector<Rect>& parts, const Rect& all) {
    std::vector<float> xs{all.minX(), all.maxX()}, ys{all.minY(), all.maxY()};
    for (const Rect& p : parts) {
        xs.push_back(std::clamp(p.minX(), all.minX(), all.maxX()));
        xs.push_back(std::clamp(p.maxX(), all.minX(), all.maxX()));
        ys.push_back(std::clamp(p.minY(), all.minY(), all.maxY()));
        ys.push_back(std::clamp(p.maxY(), all.minY(), all.maxY()));
    }
    for (auto* v : {&xs, &ys}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    std::vector<Rect> out;
    std::vector<size_t> open, still;  // rectangles of `out` that reach the row's bottom, and its top
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        const float y0 = ys[j], y1 = ys[j + 1], cy = (y0 + y1) / 2;
        still.clear();
        for (size_t i = 0; i + 1 < xs.size();) {
            auto isFree = [&](size_t k) {
                const float cx = (xs[k] + xs[k + 1]) / 2;
                return std::none_of(parts.begin(), parts.end(), [&](const Rect& p) {
                    return cx > p.minX() && cx < p.maxX() && cy > p.minY() && cy < p.maxY();
                });
            };
            if (!isFree(i)) {
                ++i;
                continue;
            }
            size_t k = i;
            while (k + 1 < xs.size() && isFree(k)) ++k;
            const float x0 = xs[i], x1 = xs[k];
            // The same span as a rectangle of the row below: it grows up.
            auto same = std::find_if(open.begin(), open.end(), [&](size_t o) {
                const Rect& r = out[o];
                return r.minX() == x0 && r.maxX() == x1 && r.maxY() == y0;
            });
            if (same != open.end()) {
                Rect& r = out[*same];
                r = Rect(r.minX(), r.minY(), r.size.width, y1 - r.minY());
                still.push_back(*same);
            } else {
                out.push_back(Rect(x0, y0, x1 - x0, y1 - y0));
                still.push_back(out.size() - 1);
            }
            i = k;
        }
        open.swap(still);
    }
    return out;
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
    // Under what changed the picture is not needed (each part is drawn afresh from its clear).
    const std::vector<Rect> kept = uncovered(damage_, all);
    float keptArea = 0;
    for (const Rect& r : kept) keptArea += area(r);
    const float whole = fill(now, {all}, all), partly = fill(now, damage_, all) + keptArea;
    recorded_ = true;
    // From the picture only while that costs less than drawing the frame whole.
    if (!picture_ || !(partly < whole)) {
        // The frame straight into the window, whole; the picture falls behind.
        renderer.clearTarget(now.clearColor());
        now.replayAll(renderer);
        shown_ = false;
        damage_.assign(1, all);
    } else if (!shown_) {
        // About to stand still: the frame whole, then the picture taken of it.
        renderer.clearTarget(now.clearColor());
        now.replayAll(renderer);
        renderer.copyWindowInto(picture_.get(), all);
        shown_ = true;
        damage_.assign(1, all);
    } else {
        // The picture as the last frame left it where nothing changed, what changed drawn in
        // the window, and the picture brought up to date from the window.
        showPicture(renderer, kept, all);
        redraw(renderer, now);
        for (const Rect& part : damage_) renderer.copyWindowInto(picture_.get(), part);
    }
    now.releaseTextures();
    current_ = 1 - current_;
}

void StillFrame::showPicture(Renderer& renderer, const std::vector<Rect>& pieces, const Rect& all) {
    if (pieces.empty()) return;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(pieces.size() * 4);
    indices.reserve(pieces.size() * 6);
    const Color4B white(255, 255, 255, 255);
    for (const Rect& r : pieces) {
        // The picture's own pixels at their places: texture coordinates as the window's.
        const float u0 = (r.minX() - all.minX()) / all.size.width, u1 = (r.maxX() - all.minX()) / all.size.width;
        const float v0 = (r.minY() - all.minY()) / all.size.height, v1 = (r.maxY() - all.minY()) / all.size.height;
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({{r.minX(), r.minY()}, white, {u0, v0}});
        vertices.push_back({{r.maxX(), r.minY()}, white, {u1, v0}});
        vertices.push_back({{r.minX(), r.maxY()}, white, {u0, v1}});
        vertices.push_back({{r.maxX(), r.maxY()}, white, {u1, v1}});
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(first + k);
    }
    renderer.drawTriangles(picture_.get(), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()), BlendMode::Opaque);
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
        if (!matched) addCallDamage(now, call, window);
    }
    for (size_t i = 0; i < was.size(); ++i)
        if (!kept[i]) addCallDamage(before, was[i], window);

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

void StillFrame::addCallDamage(const FrameRecorder& frame, const FrameRecorder::Call& call, const Size& window) {
    static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
    const Rect& b = call.bounds;
    const int y0 = static_cast<int>(std::floor(b.minY())), y1 = static_cast<int>(std::ceil(b.maxY()));
    const int bands = std::min(kMaxBands, static_cast<int>((y1 - y0) / kBandHeight));
    const Vertex* v = frame.vertices().data() + call.firstVertex;
    const bool quad = call.vertexCount == 4 && call.indexCount == 6 &&
                      std::equal(kQuad, kQuad + 6, frame.indices().begin() + call.firstIndex);
    if (bands < 2 || !quad || (v[0].position.y == v[1].position.y && v[0].position.x == v[2].position.x)) {
        addDamage(b, window);
        return;
    }
    // Each of the quad's two triangles cut to each band is a polygon whose corners are the
    // triangle's corners inside the band and where its edges cross the band's lines: the band
    // is as wide as those, a point more each side for rounding, within the call's bounds.
    static const int kEdges[5][2] = {{0, 1}, {1, 2}, {2, 0}, {1, 3}, {3, 2}};
    for (int k = 0; k < bands; ++k) {
        const float lo = static_cast<float>(y0 + (y1 - y0) * k / bands);
        const float hi = static_cast<float>(y0 + (y1 - y0) * (k + 1) / bands);
        float x0 = 0, x1 = 0;
        bool any = false;
        auto take = [&](float x) {
            x0 = any ? std::min(x0, x) : x, x1 = any ? std::max(x1, x) : x;
            any = true;
        };
        for (int i = 0; i < 4; ++i)
            if (v[i].position.y >= lo && v[i].position.y <= hi) take(v[i].position.x);
        for (const auto& e : kEdges) {
            const Vec2 p = v[e[0]].position, q = v[e[1]].position;
            for (float line : {lo, hi})
                if ((p.y - line) * (q.y - line) < 0) take(p.x + (q.x - p.x) * (line - p.y) / (q.y - p.y));
        }
        if (!any) continue;
        addDamage(Rect::intersection(Rect(x0 - 1, lo, x1 - x0 + 2, hi - lo), b), window);
    }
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
        now.replayAll(renderer, &part);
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

}  // namespace engine
