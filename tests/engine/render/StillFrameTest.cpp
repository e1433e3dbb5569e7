// The window's frame kept as a picture, on both backends (whose pictures hold the window's very
// pixels: GLES 2 copies them on the GPU, SDL reads them back): a frame that draws again only what
// changed has the pixels of the same frame drawn whole, and a frame where nothing changed draws
// nothing again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "hosts/headless/EglContext.h"
#include "tests/engine/render/OneBackend.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// A node that draws its children under a clip of its own box, as a scroll view does.
class Clipper : public Node {
public:
    static RefPtr<Clipper> create() { return makeRef<Clipper>(); }
    Rect box{10, 12, 30, 26};
    void visit(Renderer& renderer, const AffineTransform& parentToWindow, uint8_t parentOpacity) override {
        renderer.pushClipRect(box);
        Node::visit(renderer, parentToWindow, parentOpacity);
        renderer.popClipRect();
    }
};

class StillFrameRender : public OneBackend {
protected:
    void SetUp() override {
        OneBackend::SetUp();
        if (HasFatalFailure()) return;
        scene = Scene::create();
        // A backdrop and a shade over the whole window, so that keeping the frame pays (it is
        // drawn again only where something changed, and the picture shown once).
        back = Sprite::createWithTexture(softPicture(250, 120, 200).get());
        back->setPosition(32.3f, 31.6f);
        back->setScale(7.1f);
        scene->addChild(back.get());
        auto shade = Sprite::createWithTexture(softPicture(30, 60, 90).get());
        shade->setPosition(32, 32);
        shade->setScale(7);
        shade->setOpacity(60);
        scene->addChild(shade.get(), 1);
        clipper = Clipper::create();
        scene->addChild(clipper.get());
        a = Sprite::createWithTexture(softPicture(90, 250, 40).get());
        a->setPosition(20.2f, 30.8f);
        a->setRotation(17);
        clipper->addChild(a.get());
        b = Sprite::createWithTexture(softPicture(40, 90, 250).get());
        b->setPosition(44.5f, 20.25f);
        b->setScale(1.7f);
        scene->addChild(b.get());
        target = RenderTarget::create(16, 16);
        target->clear(1, 0.5f, 0, 1);
        target->setPosition(50, 48);
        scene->addChild(target.get());
        Director::getInstance()->runWithScene(scene.get());
    }
    void TearDown() override {
        Director::getInstance()->reset();
        scene = nullptr, clipper = nullptr, back = nullptr, a = nullptr, b = nullptr, target = nullptr;
        OneBackend::TearDown();
    }
    // Frames until the picture is up to date: the first goes into the window, the second draws
    // the picture whole, and from the third on only changes are drawn.
    void settle() {
        for (int i = 0; i < 3; ++i) frame();
    }
    // The same frame with nothing kept, drawn whole into the picture: the first frame after
    // forgetting goes straight into the window, the second (nothing having changed) is drawn
    // whole into the picture.
    RefPtr<Image> whole() {
        Director::getInstance()->rendererContextLost();
        frame();
        RefPtr<Image> img = frame();
        EXPECT_EQ(redrawnArea(), 64.0f * 64.0f);
        return img;
    }
    static float redrawnArea() {
        float sum = 0;
        for (const Rect& r : Director::getInstance()->getStillFrame().lastRedrawn()) sum += r.size.width * r.size.height;
        return sum;
    }
    static bool same(const Image& x, const Image& y) {
        return x.dataLength() == y.dataLength() && std::equal(x.data(), x.data() + x.dataLength(), y.data());
    }

    RefPtr<Scene> scene;
    RefPtr<Clipper> clipper;
    RefPtr<Sprite> back, a, b;
    RefPtr<RenderTarget> target;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, StillFrameRender, kBothBackends, backendName);

TEST_P(StillFrameRender, WhatChangedIsDrawnAgainWithThePixelsOfTheWholeFrame) {
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a sprite moves", [this] { b->setPosition(12.7f, 50.1f); }},
        {"a sprite fades", [this] { a->setOpacity(90); }},
        {"a sprite is tinted", [this] { b->setColor(Color3B(200, 90, 30)); }},
        {"the clip moves", [this] { clipper->box = Rect(5, 20, 40, 30); }},
        {"two swap places in the drawing order", [this] { scene->reorderChild(clipper.get(), 5); }},
        {"a sprite goes", [this] { b->removeFromParent(); }},
        {"a sprite comes", [this] {
             auto c = Sprite::createWithTexture(softPicture(200, 200, 20).get());
             c->setPosition(33, 33);
             scene->addChild(c.get());
         }},
        {"a picture's pixels change", [this] {
             RefPtr<Image> img = a->getTexture()->newImage();
             std::fill(img->data(), img->data() + 4 * 12 * 3, static_cast<uint8_t>(255));
             a->getTexture()->updateWithImage(img.get(), 0, 0, 12, 3);
         }},
        {"a render target is drawn into", [this] {
             auto dot = Sprite::createWithTexture(softPicture(10, 250, 250).get());
             dot->setPosition(8, 8);
             target->visitNode(dot.get());
         }},
        {"a picture is filtered otherwise", [this] { a->getTexture()->setAntiAlias(false); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        settle();
        EXPECT_EQ(redrawnArea(), 0.0f) << "nothing changed, nothing drawn again";
        c.change();
        RefPtr<Image> partly = frame();
        const float redrawn = redrawnArea();
        EXPECT_GT(redrawn, 0.0f);
        EXPECT_TRUE(same(*partly, *whole()));
        if (std::string(c.what) == "a sprite moves") {
            EXPECT_LT(redrawn, 64.0f * 64.0f / 2);
        }
    }
}

TEST_P(StillFrameRender, ATurnedPictureThatTurnsIsDrawnAgainInBandsAlongItNotInItsWholeBox) {
    // A tall slim picture across the window, turned: its box is mostly beside it.
    auto beam = Sprite::createWithTexture(softPicture(250, 250, 120).get());
    beam->setPosition(32.4f, 31.7f);
    beam->setScale(0.3f, 5.5f);
    beam->setRotation(28);
    scene->addChild(beam.get(), 2);
    settle();
    EXPECT_EQ(redrawnArea(), 0.0f);
    auto box = [&] {
        const AffineTransform t = beam->getNodeToWorldTransform();
        const Size s = beam->getContentSize();
        return Rect::enclosing({t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}), t.apply({s.width, s.height})});
    };
    const Rect before = box();
    beam->setRotation(30);
    const Rect both = Rect::uniting(before, Rect::intersection(box(), Rect(0, 0, 64, 64)));
    RefPtr<Image> partly = frame();
    const float redrawn = redrawnArea();
    EXPECT_GT(redrawn, 0.0f);
    EXPECT_LT(redrawn, 0.8f * both.size.width * both.size.height);
    EXPECT_TRUE(same(*partly, *whole()));
}

TEST_P(StillFrameRender, SoMuchChangedGoesStraightIntoTheWindowAndTheFrameIsThenKeptAgain) {
    settle();
    // The picture shown has the very pixels of the frame drawn straight into the window.
    RefPtr<Image> kept = frame();
    Director::getInstance()->rendererContextLost();
    EXPECT_TRUE(same(*kept, *frame()));
    settle();
    EXPECT_EQ(redrawnArea(), 0.0f);
    // The backdrop moves: drawing the changes into the picture and the picture into the window
    // would cost more than the frame itself.
    back->setPosition(31, 30);
    back->setPosition(30, 29);
    frame();
    EXPECT_EQ(redrawnArea(), 64.0f * 64.0f);
    // Still again: the picture is drawn whole once, then nothing again.
    frame();
    EXPECT_EQ(redrawnArea(), 64.0f * 64.0f);
    frame();
    EXPECT_EQ(redrawnArea(), 0.0f);
}

TEST_P(StillFrameRender, ANewRendererOrWindowSizeDrawsTheFrameWhole) {
    settle();
    EXPECT_EQ(redrawnArea(), 0.0f);
    Director::getInstance()->setRenderer(nullptr);
    Director::getInstance()->setRenderer(drawing_);
    frame();
    EXPECT_EQ(redrawnArea(), 64.0f * 64.0f);
    setWindowPoints(Size(32, 64));
    frame();
    EXPECT_EQ(redrawnArea(), 32.0f * 64.0f);
    setWindowPoints(Size(64, 64));
}

// SDL's window is stretched over its pixels when a point is not one pixel (high DPI, another
// window size): no picture can hold it pixel for pixel, so every frame is drawn whole.
TEST(StillFrameOnSdl, PointsThatAreNotPixelsDrawEveryFrameWhole) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<SdlRenderer> sdl = SdlRenderer::createHidden(64, 64);
    ASSERT_TRUE(sdl);
    sdl->setWindowPointSize({64, 64});
    Director::getInstance()->setRenderer(sdl.get());
    RefPtr<Scene> scene = Scene::create();
    auto sprite = Sprite::createWithTexture(softPicture(250, 120, 200).get());
    sprite->setPosition(16, 16);
    sprite->setScale(3);
    scene->addChild(sprite.get());
    Director::getInstance()->runWithScene(scene.get());
    for (const Size points : {Size(32, 32), Size(64, 32), Size(63.5f, 64)}) {
        SCOPED_TRACE(std::to_string(points.width) + " x " + std::to_string(points.height) + " points");
        sdl->setWindowPointSize(points);
        EXPECT_FALSE(sdl->canCopyWindow());
        for (int i = 0; i < 3; ++i) {
            Director::getInstance()->drawScene();
            EXPECT_EQ(Director::getInstance()->getStillFrame().picture(), nullptr);
            ASSERT_EQ(Director::getInstance()->getStillFrame().lastRedrawn().size(), 1u);
            EXPECT_EQ(Director::getInstance()->getStillFrame().lastRedrawn()[0], Rect(Vec2(), points));
        }
    }
    sdl->setWindowPointSize(Size(64, 64));
    EXPECT_TRUE(sdl->canCopyWindow());
    Director::getInstance()->reset();
    Director::getInstance()->setRenderer(nullptr);
}

// What SDL copies of its window lands where the window showed it in a picture stored bottom row
// first, in its texture and in the copy it keeps for a lost device; the rest stays. Parts of one
// band of rows and of several (the last one short), and the whole window.
TEST(StillFrameOnSdl, ThePartOfTheWindowGoesIntoThePictureAndTheCopyItKeeps) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    constexpr int W = 96, H = 160;
    std::unique_ptr<SdlRenderer> sdl = SdlRenderer::createHidden(W, H);
    ASSERT_TRUE(sdl);
    sdl->setWindowPointSize({W, H});
    Director::getInstance()->setRenderer(sdl.get());
    RefPtr<Texture> soft = softPicture(250, 120, 200);
    const Color4B white(255, 255, 255, 255);
    const Vertex over[4] = {{{0, 0}, white, {0, 1}}, {{W, 0}, white, {1, 1}}, {{0, H}, white, {0, 0}}, {{W, H}, white, {1, 0}}};
    for (const Rect part : {Rect(5, 9, 20, 30), Rect(7, 3, 61, 141), Rect(0, 0, W, H)}) {
        SCOPED_TRACE("part at " + std::to_string(part.origin.x) + "," + std::to_string(part.origin.y) + " of " +
                     std::to_string(part.size.width) + " x " + std::to_string(part.size.height));
        RefPtr<Texture> picture = Texture::createRenderTarget(W, H);
        picture->setKeepsCopy(true);
        picture->keepCopy(std::vector<uint8_t>(W * H * 4, 7));
        sdl->captureNextFrame();
        sdl->beginFrame(Color4B(0, 0, 0, 255));
        sdl->drawQuad(soft.get(), over, BlendMode::Normal);
        sdl->copyWindowInto(picture.get(), part);
        sdl->endFrame();
        RefPtr<Image> shown = sdl->takeCapturedFrame();
        ASSERT_TRUE(shown);
        RefPtr<Image> held = sdl->readTexture(picture.get());
        ASSERT_EQ(held->width(), W);
        const std::vector<uint8_t>& kept = picture->keptCopy();
        ASSERT_EQ(kept.size(), size_t(W) * H * 4);
        int wrong = 0, keptWrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Stored row y is the window's row y from the bottom.
                const uint8_t* window = shown->data() + (static_cast<size_t>(H - 1 - y) * W + x) * 4;
                const size_t at = (static_cast<size_t>(y) * W + x) * 4;
                if (part.containsPoint(Vec2(x + 0.5f, y + 0.5f))) {
                    wrong += !std::equal(window, window + 4, held->data() + at);
                    keptWrong += !std::equal(window, window + 4, kept.data() + at);
                } else {
                    keptWrong += kept[at] != 7 || kept[at + 3] != 7;
                }
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(keptWrong, 0);
    }
    Director::getInstance()->setRenderer(nullptr);
}

// SDL's reset events (the device or the render targets lost, the picture's texture with them):
// the frame after one is drawn whole, with the pixels it had, and then kept again.
class StillFrameOnSdlRender : public StillFrameRender {};
INSTANTIATE_TEST_SUITE_P(Sdl, StillFrameOnSdlRender, ::testing::Values(Backend::Sdl));

TEST_P(StillFrameOnSdlRender, ALostDeviceDrawsTheFrameWhole) {
    for (const Uint32 event : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SCOPED_TRACE(event == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
        settle();
        RefPtr<Image> kept = frame();
        EXPECT_EQ(redrawnArea(), 0.0f);
        SDL_Event e{};
        e.type = event;
        SDL_PushEvent(&e);
        RefPtr<Image> after = frame();
        EXPECT_EQ(redrawnArea(), 64.0f * 64.0f);
        EXPECT_TRUE(same(*kept, *after));
        settle();
        EXPECT_EQ(redrawnArea(), 0.0f);
        EXPECT_TRUE(same(*kept, *frame()));
    }
    SDL_FlushEvents(SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET);
}
