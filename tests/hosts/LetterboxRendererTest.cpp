// The desktop's letterbox keeps the game's frame as a picture of its own: a frame that draws again
// only what changed shows the pixels of the same frame drawn whole, bars and all, and after SDL's
// reset events the frame is drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "hosts/desktop/LetterboxRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class LetterboxKeep : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        sdl_ = SdlRenderer::createHidden(64, 64);
        ASSERT_TRUE(sdl_) << "no SDL renderer";
        // A game of 32 x 48 points in a window of 64 x 64: shown scaled, with bars at the sides.
        letterbox_ = std::make_unique<LetterboxRenderer>(*sdl_, Size(32, 48));
        letterbox_->setWindowSize({64, 64});
        Director::getInstance()->setRenderer(letterbox_.get());
        scene_ = Scene::create();
        // A backdrop and a shade over the whole game, so that keeping the frame pays.
        auto back = Sprite::createWithTexture(softPicture(250, 120, 200).get());
        back->setPosition(16.3f, 24.2f);
        back->setScale(5.1f);
        scene_->addChild(back.get());
        auto shade = Sprite::createWithTexture(softPicture(30, 60, 90).get());
        shade->setPosition(16, 24);
        shade->setScale(5);
        shade->setOpacity(60);
        scene_->addChild(shade.get(), 1);
        moving_ = Sprite::createWithTexture(softPicture(40, 90, 250).get());
        moving_->setPosition(10.5f, 12.25f);
        moving_->setRotation(20);
        scene_->addChild(moving_.get());
        Director::getInstance()->runWithScene(scene_.get());
    }
    void TearDown() override {
        Director::getInstance()->reset();
        scene_ = nullptr, moving_ = nullptr;
        Director::getInstance()->setRenderer(nullptr);
        letterbox_.reset();
        sdl_.reset();
    }
    // The window as shown and the game's own picture.
    struct Shown {
        RefPtr<Image> window, game;
    };
    Shown frame() {
        letterbox_->captureNextFrame();
        Director::getInstance()->drawScene();
        return {letterbox_->takeCapturedFrame(), letterbox_->gameFrame()};
    }
    // Until only changes are drawn: straight into the game's picture, then kept whole, then kept.
    void settle() {
        for (int i = 0; i < 3; ++i) frame();
    }
    static float redrawnArea() {
        float sum = 0;
        for (const Rect& r : Director::getInstance()->getStillFrame().lastRedrawn()) sum += r.size.width * r.size.height;
        return sum;
    }
    static bool same(const Shown& x, const Shown& y) {
        auto eq = [](const Image& a, const Image& b) {
            return a.dataLength() == b.dataLength() && std::equal(a.data(), a.data() + a.dataLength(), b.data());
        };
        return x.window && y.window && x.game && y.game && eq(*x.window, *y.window) && eq(*x.game, *y.game);
    }

    std::unique_ptr<SdlRenderer> sdl_;
    std::unique_ptr<LetterboxRenderer> letterbox_;
    RefPtr<Scene> scene_;
    RefPtr<Sprite> moving_;
};

}  // namespace

TEST_F(LetterboxKeep, WhatChangedIsDrawnAgainWithThePixelsOfTheWholeFrame) {
    settle();
    EXPECT_EQ(redrawnArea(), 0.0f) << "nothing changed, nothing drawn again";
    ASSERT_NE(Director::getInstance()->getStillFrame().picture(), nullptr);
    moving_->setPosition(20.7f, 30.1f);
    const Shown partly = frame();
    EXPECT_GT(redrawnArea(), 0.0f);
    EXPECT_LT(redrawnArea(), 32.0f * 48.0f / 2);
    // The same frame with nothing kept: straight into the game's picture, then kept whole.
    Director::getInstance()->rendererContextLost();
    frame();
    const Shown whole = frame();
    EXPECT_EQ(redrawnArea(), 32.0f * 48.0f);
    EXPECT_TRUE(same(partly, whole));
}

TEST_F(LetterboxKeep, SdlResetEventsDrawTheFrameWhole) {
    for (const Uint32 event : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SCOPED_TRACE(event == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
        settle();
        const Shown kept = frame();
        EXPECT_EQ(redrawnArea(), 0.0f);
        SDL_Event e{};
        e.type = event;
        SDL_PushEvent(&e);
        const Shown after = frame();
        EXPECT_EQ(redrawnArea(), 32.0f * 48.0f);
        EXPECT_TRUE(same(kept, after));
    }
    SDL_FlushEvents(SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET);
}
