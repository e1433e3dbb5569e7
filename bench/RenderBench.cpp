// A room-like frame (60 sprites of 256x256 to 768x1024, turned, tinted and faded) drawn through our
// scene graph and renderer, against the same quads sent straight through SDL_RenderGeometry on the
// same SDL renderer. Each frame ends with a one-pixel read-back so both sides pay for the GPU work.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "bench/SummaryRegistry.h"
#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kSprites = 60;
constexpr int kTextures = 10;
const Size kDesign(768, 1024);

struct RoomFrame {
    int width = 0, height = 0;
    std::unique_ptr<SdlRenderer> renderer;
    RefPtr<Scene> scene;
    std::vector<RefPtr<Texture>> textures;
    // The straight path: its own SDL textures of the same pictures and precomputed pixel quads.
    std::vector<SDL_Texture*> sdlTextures;
    // `texture` indexes both `textures` and `sdlTextures`, which buildRoom fills in the same
    // order.
    struct Quad {
        int texture;
        SDL_Vertex v[4];
    };
    std::vector<Quad> quads;

    // The body runs before the members are destroyed, so the SDL textures go while their renderer
    // still exists. The Director is cleared only if it points at this room's renderer, since
    // another size may have set its own.
    ~RoomFrame() {
        for (SDL_Texture* t : sdlTextures) SDL_DestroyTexture(t);
        if (Director::getInstance()->getRenderer() == renderer.get()) Director::getInstance()->setRenderer(nullptr);
    }
};

RefPtr<Image> picture(int w, int h, int seed) {
    auto img = Image::create(w, h);
    uint8_t* p = img->data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 4) {
            p[0] = static_cast<uint8_t>(x + seed * 40);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x ^ y);
            // Soft edges, as real pictures have.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            // Alpha climbs from 64 at the border by 8 per pixel inwards: 23 pixels in gives 248,
            // and from 24 on it is capped at 255.
            p[3] = static_cast<uint8_t>(std::min(255, 64 + edge * 8));
        }
    return img;
}

std::unique_ptr<RoomFrame> buildRoom(int width, int height) {
    // The last argument 0 keeps a video driver already chosen in the environment. This has to
    // precede the creation of the renderer, which needs the driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto room = std::make_unique<RoomFrame>();
    room->width = width;
    room->height = height;
    room->renderer = SdlRenderer::createHidden(width, height);
    if (!room->renderer) return nullptr;
    room->renderer->setWindowPointSize(kDesign);
    SDL_Renderer* sdl = room->renderer->sdlRenderer();

    for (int k = 0; k < kTextures; ++k) {
        // Sizes grow evenly in integer steps: k=0 gives 256x256, k=4 gives 483x597 and k=9 gives
        // 768x1024.
        const int w = 256 + (768 - 256) * k / (kTextures - 1), h = 256 + (1024 - 256) * k / (kTextures - 1);
        auto img = picture(w, h, k);
        room->textures.push_back(Texture::create(img.get()));
        SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, img->data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        room->sdlTextures.push_back(t);
    }

    // A room: a few layers of pictures.
    room->scene = Scene::create();
    RefPtr<Node> layers[3] = {Node::create(), Node::create(), Node::create()};
    for (auto& l : layers) room->scene->addChild(l.get());
    std::vector<RefPtr<Sprite>> sprites;
    for (int i = 0; i < kSprites; ++i) {
        // Stepping by 3 through 10 textures uses each one six times. Within a layer i advances by
        // 3, so the index runs 0, 9, 8 and so on, and neighbouring sprites never share a texture.
        auto s = Sprite::createWithTexture(room->textures[(i * 3) % kTextures].get());
        s->setPosition(static_cast<float>((i * 97) % 768), static_cast<float>((i * 151) % 1024));
        s->setRotation(static_cast<float>((i * 37) % 360 - 180));
        s->setScale(0.6f + 0.01f * static_cast<float>(i % 40));
        s->setColor(Color3B(255, static_cast<uint8_t>(200 + i % 56), static_cast<uint8_t>(150 + (i * 7) % 106)));
        // Opacity stays between 128 and 255, so no sprite vanishes and blending is needed
        // throughout.
        s->setOpacity(static_cast<uint8_t>(128 + (i * 17) % 128));
        layers[i % 3]->addChild(s.get());
        sprites.push_back(s);
    }

    // The same quads in window pixels, in drawing order.
    const float sx = static_cast<float>(width) / kDesign.width, sy = static_cast<float>(height) / kDesign.height;
    // Walking layer by layer matters because the sprites were dealt out in turn: creation order
    // would overlap the translucent pictures differently. The transforms are taken once, so later
    // changes to the scene would not reach these quads.
    for (const auto& layer : layers)
        for (const auto& child : layer->getChildren()) {
            auto* s = static_cast<Sprite*>(child.get());
            const AffineTransform t = s->getNodeToWorldTransform();
            const Size c = s->getContentSize();
            const Color3B tint = s->getColor();
            const SDL_Color colour{tint.r, tint.g, tint.b, s->getOpacity()};
            RoomFrame::Quad q;
            q.texture = static_cast<int>(std::find(room->textures.begin(), room->textures.end(),
                                                   RefPtr<Texture>(s->getTexture())) -
                                         room->textures.begin());
            const Vec2 corners[4] = {{0, 0}, {c.width, 0}, {0, c.height}, {c.width, c.height}};
            // Corners run bottom left, bottom right, top left, top right in y-up space. The
            // picture's first row is its top, so the bottom corners take v=1.
            const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
            for (int k = 0; k < 4; ++k) {
                const Vec2 p = t.apply(corners[k]);
                // Scales design points to pixels and flips y, as SDL counts rows from the top. At
                // 1536x2048 the point (100, 24) becomes (200, 2000).
                q.v[k] = SDL_Vertex{{p.x * sx, static_cast<float>(height) - p.y * sy}, colour, uv[k]};
            }
            room->quads.push_back(q);
        }
    return room;
}

// Keeps one room per size, shared by the benchmarks and the summary, so building is paid for once.
// A failed build leaves a null entry, which is tried again on the next call.
RoomFrame* room(int width, int height) {
    static std::map<std::pair<int, int>, std::unique_ptr<RoomFrame>> rooms;
    auto& r = rooms[{width, height}];
    if (!r) r = buildRoom(width, height);
    return r.get();
}

// SDL batches its draw calls, so the read-back forces the queued work to be carried out before the
// clock stops.
void sync(SDL_Renderer* sdl) {
    uint8_t px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
    benchmark::DoNotOptimize(px[0]);
}

void drawOurs(RoomFrame& r) {
    Director* director = Director::getInstance();
    // Each size has its own renderer, so the Director must be pointed at this room's before
    // drawing. The scene is visited directly, without the Director's own frame step.
    director->setRenderer(r.renderer.get());
    r.renderer->beginFrame(Color4B(0, 0, 0, 255));
    r.scene->visit(*r.renderer, AffineTransform::identity(), 255);
    r.renderer->endFrame();
    sync(r.renderer->sdlRenderer());
}

void drawStraight(RoomFrame& r) {
    static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
    SDL_Renderer* sdl = r.renderer->sdlRenderer();
    // Both paths share one SDL renderer, so the target and clear colour are set anew rather than
    // inherited from the other path's last frame.
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const auto& q : r.quads) SDL_RenderGeometry(sdl, r.sdlTextures[q.texture], q.v, 4, kQuad, 6);
    SDL_RenderPresent(sdl);
    sync(sdl);
}

void BM_RoomFrameOurs(benchmark::State& state) {
    RoomFrame* r = room(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // The room is fetched before the timing loop, so building it is not measured.
    if (!r) return state.SkipWithError("no SDL renderer");
    for (auto _ : state) drawOurs(*r);
}

void BM_RoomFrameStraightSdl(benchmark::State& state) {
    RoomFrame* r = room(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!r) return state.SkipWithError("no SDL renderer");
    for (auto _ : state) drawStraight(*r);
}

// The larger size has four times the pixels for the same 60 sprites, which separates fill cost
// from per-sprite cost.
BENCHMARK(BM_RoomFrameOurs)->Args({768, 1024})->Args({1536, 2048})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrameStraightSdl)->Args({768, 1024})->Args({1536, 2048})->Unit(benchmark::kMicrosecond);

// Median of interleaved rounds, so drift in the machine's speed hits both sides alike.
template <class F>
double microsPerFrame(F&& draw, int frames) {
    // Times the whole batch and divides, giving a mean per frame; the median over batches is taken
    // in renderSummary.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) draw();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
}

int renderSummary() {
    const std::pair<int, int> sizes[] = {{768, 1024}, {1536, 2048}};
    for (auto [w, h] : sizes) {
        RoomFrame* r = room(w, h);
        if (!r) {
            std::printf("render %dx%d unavailable (no SDL renderer)\n", w, h);
            return 1;
        }
        for (int i = 0; i < 10; ++i) drawOurs(*r), drawStraight(*r);  // warm up
        std::vector<double> ours, straight;
        // Fifteen batches of ten frames per side; once sorted, index 7 is the exact median, with
        // seven batches on either side.
        for (int round = 0; round < 15; ++round) {
            ours.push_back(microsPerFrame([&] { drawOurs(*r); }, 10));
            straight.push_back(microsPerFrame([&] { drawStraight(*r); }, 10));
        }
        std::sort(ours.begin(), ours.end());
        std::sort(straight.begin(), straight.end());
        const double o = ours[ours.size() / 2], s = straight[straight.size() / 2];
        // A ratio above 1 means the scene graph is slower: 1200 against 1000 microseconds prints
        // 1.200.
        std::printf("render %dx%d ours_us=%.0f sdl_us=%.0f ratio=%.3f\n", w, h, o, s, o / s);
    }
    return 0;
}

// The variable exists for its initializer, which registers the option during static
// initialization.
const bool registered = registerSummary("--render-summary", renderSummary);

}  // namespace
