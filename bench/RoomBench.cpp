// Every room of the game, entered through the game's own flow on the runner's host (offscreen
// SDL renderer, or the GLES 2 backend on the runner's EGL context; the real asset pack): the CPU time of one frame (tick + draw, then a one-pixel
// read-back so the rasteriser has finished) while idle and while a scripted stroke paints, beside
// an empty frame (clear only) of the same run. CPU time of the whole process, so the renderer's
// own threads count and other work on the machine does not; medians over a fixed number of frames.
//
//   vexorine-bench --rooms [WxH] [--detail] [--only=ROOM,...] [--renderer sdl|gles2]
//                        (768x1024 by default; LP_NUM_THREADS=1 for one renderer thread)
//
// prints `room NAME WxH idle_ms=… busy_ms=… area=… ref_ms=…` per room, area being what the idle
// frame draws into the window, in window areas, and ref_ms what one window of picture cost just
// before (the same machine can be a third slower from one minute to the next); --detail adds the pictures that cover the most, --only
// measures only the rooms named (the others are still passed through on the way).
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchScript.h"
#include "bench/SummaryRegistry.h"
#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ForwardingRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/scenes/GameScene.h"
#include "game/state/HouseType.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/RunnerOptions.h"
#include "hosts/headless/ScriptRunner.h"

using namespace engine;

namespace {

constexpr int kFrames = 120;
constexpr int kFinger = 0;

// Adds up the window area the triangles cover (clipped to the window, to the clip in force and
// to what each quad can show), in window areas. Draws into render targets are not counted.
class AreaCounter : public ForwardingRenderer {
public:
    explicit AreaCounter(Renderer& inner) : ForwardingRenderer(inner) {}
    double windowAreas() const { return area_; }
    // Draw calls into the window.
    int draws() const { return draws_; }
    // Window areas by picture file ("(colour)" for plain colour, "(render target)").
    const std::map<std::string, double>& byPicture() const { return byPicture_; }

    void beginFrame(const Color4B& clear) override {
        area_ = 0;
        draws_ = 0;
        byPicture_.clear();
        window_ = inner().getTargetSize();
        clips_.assign(1, Rect(Vec2(), window_));
        inner().beginFrame(clear);
    }
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override {
        count(texture, vertices, vertexCount, indices, indexCount, clips_.back());
        inner().drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    }
    void drawQuadWithin(Texture* texture, const Vertex (&corners)[4], BlendMode blend, const Rect& shows) override {
        static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
        const Rect within = Rect::intersection(clips_.back(), shows);
        if (!within.isEmpty()) count(texture, corners, 4, kQuad, 6, within);
        inner().drawQuadWithin(texture, corners, blend, shows);
    }
    void pushClipRect(const Rect& rect) override {
        if (depth_ == 0) clips_.push_back(Rect::intersection(clips_.back(), rect));
        inner().pushClipRect(rect);
    }
    void popClipRect() override {
        if (depth_ == 0 && clips_.size() > 1) clips_.pop_back();
        inner().popClipRect();
    }
    bool beginTarget(Texture* target) override {
        const bool ok = inner().beginTarget(target);
        if (ok) ++depth_;
        return ok;
    }
    void endTarget() override {
        if (depth_ > 0) --depth_;
        inner().endTarget();
    }

private:
    void count(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
               const Rect& within) {
        if (depth_ != 0 || window_.width <= 0 || window_.height <= 0) return;
        ++draws_;
        double area = 0;
        for (int i = 0; i + 2 < indexCount; i += 3) {
            const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
            area += clippedArea({vertices[a].position, vertices[b].position, vertices[c].position}, within) /
                    (window_.width * window_.height);
        }
        area_ += area;
        const std::string name = !texture ? "(colour)"
                                 : texture == Director::getInstance()->getStillFrame().picture() ? "(the frame's picture)"
                                 : texture->isRenderTarget() ? "(render target)"
                                 : texture->getFileName().empty() ? "(picture)"
                                                                  : texture->getFileName();
        byPicture_[name] += area;
    }
    // The triangle cut to the rectangle (one half-plane at a time), then the shoelace formula.
    static double clippedArea(std::vector<Vec2> poly, const Rect& within) {
        const float edges[4] = {within.minX(), within.maxX(), within.minY(), within.maxY()};
        for (int e = 0; e < 4 && !poly.empty(); ++e) {
            auto inside = [&](const Vec2& p) {
                const float v = e < 2 ? p.x : p.y;
                return e % 2 == 0 ? v >= edges[e] : v <= edges[e];
            };
            std::vector<Vec2> out;
            for (size_t i = 0; i < poly.size(); ++i) {
                const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
                if (inside(p)) out.push_back(p);
                if (inside(p) != inside(q)) {
                    const float pv = e < 2 ? p.x : p.y, qv = e < 2 ? q.x : q.y;
                    const float t = (edges[e] - pv) / (qv - pv);
                    out.push_back(p + (q - p) * t);
                }
            }
            poly = std::move(out);
        }
        double twice = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
            twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
        }
        return std::abs(twice) / 2;
    }

    Size window_;
    double area_ = 0;
    int draws_ = 0;
    std::map<std::string, double> byPicture_;
    int depth_ = 0;
    std::vector<Rect> clips_;  // the window's, intersected
};

double cpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A room visit: how to get there from the street, how to get the painting tool in hand (ending
// with the finger down, or nothing for a room that paints nothing), the box the stroke wanders
// in (design points), and how to get back to the street.
struct RoomPlan {
    const char* name;
    std::function<bool()> enter;
    const char* arm;
    Rect stroke;
    std::function<bool()> leave;
};

class RoomBench {
public:
    RoomBench(int width, int height, bool detail, std::string only, RunnerOptions::Backend backend)
        : width_(width), height_(height), detail_(detail), only_(std::move(only)) {
        options_.width = width;
        options_.height = height;
        options_.renderer = backend;
    }

    int run() {
        HeadlessHost host(options_);
        if (std::string why = host.start(); !why.empty()) {
            std::fprintf(stderr, "rooms: %s\n", why.c_str());
            return 1;
        }
        host_ = &host;
        renderer_ = Director::getInstance()->getRenderer();
        if (!renderer_) {
            std::printf("rooms %dx%d unavailable (no renderer)\n", width_, height_);
            return 1;
        }
        sdl_ = dynamic_cast<SdlRenderer*>(renderer_);
        if (!script("wait 6\ntap 376 378\nwait 1.5")) return 1;

        auto toStreet = [this] {
            GameScene::setLoading(GameScene::gameScene, HOUSE_SELECT, 0);
            return script("wait 1.5");
        };
        auto building = [this](const char* name, double wait) {
            return [this, name, wait] { return script(std::string("tapnode ") + name + "\nwait " + std::to_string(wait)); };
        };
        const RoomPlan plans[] = {
            {"street", [] { return true; }, "down 380 404", Rect(310, 380, 140, 50), [] { return true; }},
            {"makeup", building("guanka4", 4.6),
             "drag 560 130 240 120 0.15\nwait 0.4\ndrag 560 130 240 120 0.15\nwait 0.4\n"
             "drag 560 130 240 120 0.15\nwait 0.4\ndrag 560 130 240 120 0.15\nwait 0.4\n"
             "drag 560 130 240 120 0.15\nwait 0.4\nholdnode eye_shadow_brush2 0.5\nmove 330 300\nmove 304 420",
             Rect(304, 446, 300, 48),
             // Out through the album: the street opens its photo book with the new picture.
             [this] { return script("tapnode anniu11.png\nwait 5.8"); }},
            {"book", [] { return true; }, "", Rect(), [this] { return script("tapnode exitxiangce\nwait 1.5"); }},
            {"dressup", building("guanka5", 4.6), "down 384 600", Rect(200, 400, 368, 400), [] { return true; }},
            {"show", [this] { return script("tapnode duihao_lxy.png\nwait 3"); }, "down 384 420", Rect(200, 300, 368, 200),
             toStreet},
            {"nail", [this] { return script("tapnode guanka3\nwait 1.5\ntapnode zhijia3\nwait 0.8\ntapnode fenlei2_lxy\n"
                                            "wait 1.2\ntapnode _cunailpolishoil3_lxy.png\nwait 0.5"); },
             "down 330 520", Rect(330, 520, 110, 120), toStreet},
            {"card", [this] { return script("tapnode guanka1\nwait 2.6\ntapnode gongju5_card\nwait 1.5\n"
                                            "tapnode bi1_card.png\nwait 0.3"); },
             "down 150 450", Rect(150, 400, 450, 160), toStreet},
            {"egg", [this] { return script("tapnode guanka2\nwait 4.1\ntapnode gongju1_caidan\nwait 1.5"); },
             "down 290 460", Rect(290, 460, 180, 160), toStreet},
            {"spa",
             [this] {
                 // No door on the street: the room switch, as the runner's `room` command does it.
                 GameScene::setLoading(GameScene::gameScene, HOUSE_MASK, 0);
                 return script("wait 1.5");
             },
             "holdnode brush1_mask 0.3\nmove 384 560", Rect(300, 520, 170, 120), toStreet},
        };

        const double empty = measure([this] { emptyFrame(); });
        std::printf("room empty %dx%d idle_ms=%.2f busy_ms=%.2f area=0.00\n", width_, height_, empty, empty);
        int status = 0;
        for (const RoomPlan& plan : plans) {
            if (!plan.enter()) {
                std::fprintf(stderr, "rooms: cannot enter %s\n", plan.name);
                status = 1;
                break;
            }
            if (!only_.empty() && only_.find(std::string(",") + plan.name + ",") == std::string::npos) {
                if (!plan.leave()) return 1;
                continue;
            }
            // The machine's speed at that moment: one window of picture, for reading the figures.
            const double reference = measure([this] { referenceFrame(); });
            const double idle = measure([this] { frame(); });
            const double area = windowArea("idle", [] {});
            double busy = idle, busyArea = area;
            if (*plan.arm) {
                if (!script(plan.arm)) {
                    std::fprintf(stderr, "rooms: cannot take up the tool in %s\n", plan.name);
                    status = 1;
                    break;
                }
                int step = 0;
                Vec2 finger;
                // A finger wandering over the box, a few points a frame, as a child paints.
                auto wander = [&] {
                    const float t = static_cast<float>(step++);
                    finger = window(
                        Vec2(plan.stroke.minX() + plan.stroke.size.width * (0.5f + 0.5f * std::sin(t * 0.11f)),
                             plan.stroke.minY() + plan.stroke.size.height * (0.5f + 0.5f * std::sin(t * 0.037f))));
                    Director::getInstance()->getEventDispatcher()->touchMoved(kFinger, finger);
                };
                busy = measure([&] {
                    wander();
                    frame();
                });
                busyArea = windowArea("busy", wander);
                Director::getInstance()->getEventDispatcher()->touchEnded(kFinger, finger);
                if (!script("wait 1")) return 1;
            }
            std::printf("room %s %dx%d idle_ms=%.2f busy_ms=%.2f area=%.2f busy_area=%.2f ref_ms=%.2f\n", plan.name,
                        width_, height_, idle, busy, area, busyArea, reference);
            std::fflush(stdout);
            if (!plan.leave()) {
                std::fprintf(stderr, "rooms: cannot leave %s\n", plan.name);
                status = 1;
                break;
            }
        }
        host_ = nullptr;
        return status;
    }

private:
    // Design points to window points, as the runner's `points design` maps them.
    Vec2 window(const Vec2& design) const {
        return ScriptRunner::designToWindow(design, Size(static_cast<float>(width_), static_cast<float>(height_)));
    }

    // Plays runner script lines; coordinates are written in design points.
    bool script(const std::string& text) { return playBenchScript(*host_, text, "rooms"); }

    void sync() {
        uint8_t px[4];
        if (sdl_) {
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(sdl_->sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
        } else {
            // The GLES 2 backend leaves the surface's framebuffer bound after a frame.
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        }
    }
    void frame() {
        host_->tick();
        sync();
    }
    // A picture of the window's size, soft noise and not one colour, drawn whole once.
    void referenceFrame() {
        if (!reference_) {
            auto img = Image::create(width_, height_);
            uint32_t seed = 12345;
            for (size_t i = 0; i < img->dataLength(); ++i) {
                seed = seed * 1664525u + 1013904223u;
                img->data()[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : seed >> 24);
            }
            reference_ = Texture::create(img.get());
        }
        const float w = static_cast<float>(width_), h = static_cast<float>(height_);
        const Color4B white(255, 255, 255, 255);
        const Vertex quad[4] = {{{0, 0}, white, {0, 1}}, {{w, 0}, white, {1, 1}}, {{0, h}, white, {0, 0}}, {{w, h}, white, {1, 0}}};
        renderer_->beginFrame(Color4B(0, 0, 0, 255));
        renderer_->drawQuad(reference_.get(), quad, BlendMode::Normal);
        renderer_->endFrame();
        sync();
    }
    void emptyFrame() {
        renderer_->beginFrame(Color4B(0, 0, 0, 255));
        renderer_->endFrame();
        sync();
    }
    // The window areas a frame fills, over a few frames each after `step` (the finger's move,
    // or nothing while idle); `what` names them in the detail.
    double windowArea(const char* what, const std::function<void()>& step) {
        AreaCounter counter(*renderer_);
        Director::getInstance()->setRenderer(&counter);
        // A new renderer draws its first frame whole (and a veil's still picture is taken on the
        // second): the frames after those, as the room goes on, are what the room costs.
        constexpr int kSettle = 2, kCounted = 8;
        double sum = 0;
        for (int i = 0; i < kSettle + kCounted; ++i) {
            step();
            host_->tick();
            if (i >= kSettle) sum += counter.windowAreas();
        }
        Director::getInstance()->setRenderer(renderer_);
        if (detail_) {
            std::printf("  %s, the last frame:\n", what);
            std::vector<std::pair<double, std::string>> pictures;
            for (const auto& [name, area] : counter.byPicture()) pictures.emplace_back(area, name);
            std::sort(pictures.rbegin(), pictures.rend());
            for (size_t i = 0; i < pictures.size() && i < 12; ++i)
                std::printf("  %-40s area=%.3f\n", pictures[i].second.c_str(), pictures[i].first);
            std::printf("  %-40s %d\n", "(draw calls into the window)", counter.draws());
        }
        return sum / kCounted;
    }
    template <class F>
    double measure(F&& oneFrame) {
        for (int i = 0; i < 5; ++i) oneFrame();  // warm: uploads, first draws
        std::vector<double> times;
        for (int i = 0; i < kFrames; ++i) {
            const double start = cpuMillis();
            oneFrame();
            times.push_back(cpuMillis() - start);
        }
        return median(times);
    }

    int width_, height_;
    bool detail_;
    std::string only_;  // ",a,b," or empty for every room
    RunnerOptions options_;
    HeadlessHost* host_ = nullptr;
    Renderer* renderer_ = nullptr;
    SdlRenderer* sdl_ = nullptr;  // when the SDL backend draws
    RefPtr<Texture> reference_;
};

int roomSummary(const std::vector<std::string>& args) {
    int width = 768, height = 1024;
    bool detail = false;
    std::string only;
    RunnerOptions::Backend backend = RunnerOptions::Backend::Sdl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--renderer" && i + 1 < args.size() && RunnerOptions::parseBackend(args[i + 1], backend)) {
            ++i;
        } else if (arg == "--detail") {
            detail = true;
        } else if (arg.rfind("--only=", 0) == 0) {
            only = "," + arg.substr(7) + ",";
        } else if (!RunnerOptions::parseSize(arg, width, height)) {
            std::fprintf(stderr, "rooms: bad argument %s (WxH, --detail, --only=NAME,... or --renderer sdl|gles2)\n",
                         arg.c_str());
            return 2;
        }
    }
    return RoomBench(width, height, detail, only, backend).run();
}

const bool registered = registerSummary("--rooms", roomSummary);

}  // namespace
