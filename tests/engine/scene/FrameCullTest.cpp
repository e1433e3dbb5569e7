// What the window's frame leaves out: everything drawn before an opaque picture that fills the
// whole window, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/RecordingRenderer.h"
#include "engine/widget/ScrollView.h"
#include "tests/engine/EngineTestSupport.h"

using namespace engine;

namespace {

// Two shades of red (a picture of one colour would be drawn as a plain colour, without its texture).
RefPtr<Texture> filled(uint8_t alpha) {
    // The index i steps by the four bytes of a pixel, so i / 4 is the pixel's number and red runs
    // 90, 91, 90 and so on. Green and blue are not written here.
    auto img = Image::create(16, 16);
    for (size_t i = 0; i < img->dataLength(); i += 4)
        img->data()[i] = static_cast<uint8_t>(90 + i / 4 % 2), img->data()[i + 3] = alpha;
    return Texture::create(img.get());
}

// Puts a recording renderer behind the Director, so that a test can draw the scene and then read
// from the batches what went out, in which order and with which blend mode.
class FrameCull : public enginetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Director::getInstance()->setRenderer(&renderer);
    }
    void TearDown() override {
        // The Director is shared between tests while the renderer is a member of this fixture, so
        // the pointer must be taken back before the fixture is destroyed.
        Director::getInstance()->setRenderer(nullptr);
        StageTest::TearDown();
    }
    // Finds a picture by the address of its texture. Pictures to be told apart need textures of
    // their own, and a picture sent as a plain colour has no texture to be found by.
    bool drew(const Texture* t) const {
        return std::any_of(renderer.batches.begin(), renderer.batches.end(),
                           [t](const auto& b) { return b.texture == t; });
    }
    enginetest::RecordingRenderer renderer;
};

}  // namespace

// Puts a picture between one drawn before it and one drawn after it. The first row hides the lower
// one, and each later row changes one condition, which is enough to have the lower one drawn
// again.
TEST_F(FrameCull, WhatAnOpaqueWindowPictureHidesIsNotDrawn) {
    struct Case {
        const char* what;
        uint8_t alpha, opacity;
        float scaleX;
        BlendMode blend;
        bool clipped;
        bool hides;
    };
    const Case cases[] = {
        {"opaque over the whole window", 255, 255, 48, BlendMode::Normal, false, true},
        {"one pixel short of the width", 255, 255, 47.9f, BlendMode::Normal, false, false},
        {"faded a little", 255, 254, 48, BlendMode::Normal, false, false},
        {"a translucent picture", 254, 255, 48, BlendMode::Normal, false, false},
        {"added, not laid over", 255, 255, 48, BlendMode::Additive, false, false},
        {"inside a clipping scroll view", 255, 255, 48, BlendMode::Normal, true, false},
    };
    // The pixels are the same, but three separate textures let drew() tell the sprites apart.
    auto under = filled(255), cover = filled(255), over = filled(255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        renderer.batches.clear();
        auto below = Sprite::createWithTexture(under.get());
        below->setPosition(100, 100);
        scene->addChild(below.get());
        auto picture = Sprite::createWithTexture(c.alpha == 255 ? cover.get() : filled(c.alpha).get());
        // The 16 x 16 picture is centred in the 768 x 1024 window: 16 * 48 = 768 and 16 * 64 =
        // 1024 fill it exactly, while 16 * 47.9 = 766.4 leaves a strip open at both sides.
        picture->setPosition(384, 512);
        picture->setScale(c.scaleX, 64);
        picture->setOpacity(c.opacity);
        picture->setBlendMode(c.blend);
        // The view is as large as the window, so the picture still covers everything; being inside
        // a clipping view is what keeps it from counting as a cover.
        if (c.clipped) {
            auto view = ScrollView::create(Size(768, 1024));
            view->addChild(picture.get());
            scene->addChild(view.get());
        } else {
            scene->addChild(picture.get());
        }
        auto above = Sprite::createWithTexture(over.get());
        above->setPosition(200, 200);
        scene->addChild(above.get());

        Director::getInstance()->drawScene();
        EXPECT_EQ(drew(under.get()), !c.hides);
        EXPECT_TRUE(drew(over.get()));
        // Each sprite has its own texture and makes one batch: the picture and the one above it,
        // plus the one below when it is not hidden.
        EXPECT_EQ(renderer.batches.size(), c.hides ? 2u : 3u);
        // A second frame hides the same again: nothing is left over from the first.
        renderer.batches.clear();
        Director::getInstance()->drawScene();
        EXPECT_EQ(renderer.batches.size(), c.hides ? 2u : 3u);
    }
}

// An opaque picture drawn unfaded replaces what is under it (no blending needed); faded, it blends.
TEST_F(FrameCull, OpaquePicturesNeedNoBlending) {
    auto opaque = Sprite::createWithTexture(filled(255).get());
    opaque->setPosition(100, 100);
    scene->addChild(opaque.get());
    auto soft = Sprite::createWithTexture(filled(200).get());
    soft->setPosition(300, 100);
    scene->addChild(soft.get());
    Director::getInstance()->drawScene();
    // The batches come in drawing order, so index 0 is the opaque picture, which was added first,
    // and index 1 the translucent one.
    ASSERT_EQ(renderer.batches.size(), 2u);
    EXPECT_EQ(renderer.batches[0].blend, BlendMode::Opaque);
    EXPECT_EQ(renderer.batches[1].blend, BlendMode::Normal);
    renderer.batches.clear();
    // The texture is still opaque; the sprite's opacity alone is enough to bring blending back.
    opaque->setOpacity(128);
    Director::getInstance()->drawScene();
    ASSERT_EQ(renderer.batches.size(), 2u);
    EXPECT_EQ(renderer.batches[0].blend, BlendMode::Normal);
}

// A picture of one colour goes out as a plain colour quad when its colour times the tint is exact
// whatever the arithmetic; otherwise with its texture.
TEST_F(FrameCull, OneColourPicturesDrawAsPlainColour) {
    // Gives each pixel the same colour, unlike filled(), whose two shades keep the texture in use.
    auto plainPicture = [](Color4B c) {
        auto img = Image::create(8, 8);
        for (size_t i = 0; i < img->dataLength(); i += 4)
            img->data()[i] = c.r, img->data()[i + 1] = c.g, img->data()[i + 2] = c.b, img->data()[i + 3] = c.a;
        return Texture::create(img.get());
    };
    struct Case {
        const char* what;
        Color4B picture;
        Color3B tint;
        uint8_t opacity;
        bool plain;
        Color4B drawn;
    };
    // Full tint and opacity leave a colour as it is, and black stays black under a tint while its
    // alpha becomes 255 * 97 / 255 = 97. The other two would need rounding: 140 * 97 / 255 is
    // about 53.3 and 26 * 200 / 255 about 20.4, so they keep their texture.
    const Case cases[] = {
        {"a translucent dimmer", {51, 26, 64, 140}, {255, 255, 255}, 255, true, {51, 26, 64, 140}},
        {"black faded", {0, 0, 0, 255}, {90, 255, 255}, 97, true, {0, 0, 0, 97}},
        {"a colour faded", {51, 26, 64, 140}, {255, 255, 255}, 97, false, {}},
        {"a colour tinted", {51, 26, 64, 255}, {255, 200, 255}, 255, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        renderer.batches.clear();
        auto texture = plainPicture(c.picture);
        auto sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(100, 100);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        scene->addChild(sprite.get());
        Director::getInstance()->drawScene();
        ASSERT_EQ(renderer.batches.size(), 1u);
        EXPECT_EQ(renderer.batches[0].texture == nullptr, c.plain);
        // The colour travels in the vertices when there is no texture. The rows that keep their
        // texture give no expected colour, so there is nothing to compare for them.
        if (c.plain) {
            const Color4B& got = renderer.batches[0].vertices[0].color;
            EXPECT_EQ(got, c.drawn);
        }
    }
}
