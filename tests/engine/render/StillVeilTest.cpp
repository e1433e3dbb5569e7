// Under a veil that shows unchanged, the window shows a picture of what lies under it, taken
// once: the same pixels as drawing it all, and nothing under the veil drawn again.
#include <algorithm>

#include "engine/render/ForwardingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Counts, per frame, the draws of one texture into the window.
class DrawCounter : public ForwardingRenderer {
public:
    DrawCounter(Renderer& inner, const Texture* watched) : ForwardingRenderer(inner), watched_(watched) {}
    int watchedDraws = 0;
    void beginFrame(const Color4B& clear) override {
        watchedDraws = 0;
        ForwardingRenderer::beginFrame(clear);
    }
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override {
        if (texture == watched_ && depth_ == 0) ++watchedDraws;
        ForwardingRenderer::drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    }
    void drawQuadWithin(Texture* texture, const Vertex (&corners)[4], BlendMode blend, const Rect& shows) override {
        if (texture == watched_ && depth_ == 0) ++watchedDraws;
        ForwardingRenderer::drawQuadWithin(texture, corners, blend, shows);
    }
    bool beginTarget(Texture* target) override {
        const bool ok = ForwardingRenderer::beginTarget(target);
        depth_ += ok ? 1 : 0;
        return ok;
    }
    void endTarget() override {
        depth_ = std::max(0, depth_ - 1);
        ForwardingRenderer::endTarget();
    }

private:
    const Texture* watched_;
    int depth_ = 0;
};

RefPtr<Texture> plain(Color4B c) {
    auto img = Image::create(4, 4);
    for (size_t i = 0; i < img->dataLength(); i += 4)
        img->data()[i] = c.r, img->data()[i + 1] = c.g, img->data()[i + 2] = c.b, img->data()[i + 3] = c.a;
    return Texture::create(img.get());
}

class StillVeilRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        renderer_->setWindowPointSize(Size(64, 64));
        scene = Scene::create();
        under = Sprite::createWithTexture(underTexture.get());
        under->setPosition(20.3f, 24.6f);
        under->setScale(2.1f);
        scene->addChild(under.get());
        veil = Sprite::createWithTexture(plain(Color4B(40, 20, 60, 140)).get());
        veil->setPosition(32, 32);
        veil->setScale(16);
        veil->setVeil(true);
        scene->addChild(veil.get());
        over = Sprite::createWithTexture(softPicture(90, 250, 40).get());
        over->setPosition(40.2f, 38.8f);
        over->setRotation(17);
        scene->addChild(over.get());
        Director::getInstance()->runWithScene(scene.get());
    }
    void TearDown() override {
        Director::getInstance()->reset();
        RenderFixture::TearDown();
    }
    // One window frame of the scene through the Director, as the game draws it.
    RefPtr<Image> frame(Renderer& r) {
        Director::getInstance()->setRenderer(&r);
        r.captureNextFrame();
        Director::getInstance()->drawScene();
        return r.takeCapturedFrame();
    }
    // The same scene drawn whole, without the Director (no veil picture).
    RefPtr<Image> drawnWhole() {
        renderer_->beginFrame(Color4B(0, 0, 0, 255));
        scene->visit(*renderer_, AffineTransform::identity(), 255);
        renderer_->captureNextFrame();
        renderer_->endFrame();
        return renderer_->takeCapturedFrame();
    }
    static bool same(const Image& a, const Image& b) {
        return a.dataLength() == b.dataLength() && std::equal(a.data(), a.data() + a.dataLength(), b.data());
    }

    RefPtr<Texture> underTexture = softPicture(250, 120, 200);
    RefPtr<Scene> scene;
    RefPtr<Sprite> under, veil, over;
};

}  // namespace

TEST_F(StillVeilRender, WhatLiesUnderAStillVeilIsDrawnOnceAndShowsAsItWas) {
    DrawCounter counter(*renderer_, underTexture.get());
    // The first frame of a veil is drawn live, the second takes the picture, and from then on
    // what lies under the veil is not drawn into the window at all; every frame has the pixels
    // of the whole scene.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        RefPtr<Image> shown = frame(counter);
        ASSERT_TRUE(shown);
        EXPECT_EQ(counter.watchedDraws, i == 0 ? 1 : 0);
        EXPECT_TRUE(same(*shown, *drawnWhole()));
    }
    // What lies over the veil still moves...
    over->setPosition(30, 20);
    EXPECT_TRUE(same(*frame(counter), *drawnWhole()));
    // ...what lies under it stands still...
    RefPtr<Image> before = frame(counter);
    under->setPosition(44, 40);
    EXPECT_TRUE(same(*frame(counter), *before));
    EXPECT_EQ(counter.watchedDraws, 0);
    // ...until the veil changes: faded, it is drawn live again, and the picture is taken anew.
    veil->setOpacity(200);
    RefPtr<Image> live = frame(counter);
    EXPECT_EQ(counter.watchedDraws, 1);
    EXPECT_TRUE(same(*live, *drawnWhole()));
    frame(counter);
    EXPECT_TRUE(same(*frame(counter), *drawnWhole()));
    EXPECT_EQ(counter.watchedDraws, 0);
    // Gone, and everything is drawn live.
    veil->setVisible(false);
    EXPECT_TRUE(same(*frame(counter), *drawnWhole()));
    EXPECT_EQ(counter.watchedDraws, 1);
    Director::getInstance()->setRenderer(renderer_.get());
}

// An opaque picture over the whole window drawn after the veil hides it: no picture is taken.
TEST_F(StillVeilRender, AVeilUnderACoverIsIgnored) {
    auto cover = Sprite::createWithTexture(plain(Color4B(10, 200, 90, 255)).get());
    cover->setPosition(32, 32);
    cover->setScale(16);
    scene->addChild(cover.get());
    scene->reorderChild(over.get(), 5);
    DrawCounter counter(*renderer_, underTexture.get());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(same(*frame(counter), *drawnWhole()));
        EXPECT_EQ(counter.watchedDraws, 0);  // hidden by the cover, not by a picture
    }
    cover->setOpacity(128);  // no longer a cover: the veil's picture takes over after a frame
    frame(counter);
    EXPECT_EQ(counter.watchedDraws, 1);
    frame(counter);
    EXPECT_TRUE(same(*frame(counter), *drawnWhole()));
    EXPECT_EQ(counter.watchedDraws, 0);
    Director::getInstance()->setRenderer(renderer_.get());
}

// The veil's picture keeps a CPU copy (one window's pixels, packed, and only while the veil stands), and
// comes back from it after a lost GPU context: the frames keep their pixels through the loss and
// nothing under the veil is drawn again (drawn again, it would show what lies there as it is
// then, not as it was). The game's renderer stays the same object while its context goes, as on
// a phone.
TEST_F(StillVeilRender, AfterALostContextThePictureComesBackFromItsCopy) {
    // The game's renderer, drawing through whatever SDL renderer the fixture holds now.
    class Lasting : public Renderer {
    public:
        explicit Lasting(std::unique_ptr<SdlRenderer>& now) : now_(now) {}
        void beginFrame(const Color4B& clear) override { now_->beginFrame(clear); }
        void endFrame() override { now_->endFrame(); }
        void drawTriangles(Texture* t, const Vertex* v, int vc, const int* i, int ic, BlendMode b) override {
            now_->drawTriangles(t, v, vc, i, ic, b);
        }
        void drawQuadWithin(Texture* t, const Vertex (&c)[4], BlendMode b, const Rect& shows) override {
            now_->drawQuadWithin(t, c, b, shows);
        }
        void pushClipRect(const Rect& rect) override { now_->pushClipRect(rect); }
        void popClipRect() override { now_->popClipRect(); }
        bool beginTarget(Texture* target) override { return now_->beginTarget(target); }
        void endTarget() override { now_->endTarget(); }
        void clearTarget(const Color4B& color) override { now_->clearTarget(color); }
        Size getTargetSize() const override { return now_->getTargetSize(); }
        RefPtr<Image> readTexture(Texture* target) override { return now_->readTexture(target); }
        void captureNextFrame() override { now_->captureNextFrame(); }
        RefPtr<Image> takeCapturedFrame() override { return now_->takeCapturedFrame(); }

    private:
        std::unique_ptr<SdlRenderer>& now_;
    } game(renderer_);
    DrawCounter counter(game, underTexture.get());

    const size_t kept = Texture::keptBytesHeld();
    for (int i = 0; i < 3; ++i) frame(counter);
    EXPECT_EQ(counter.watchedDraws, 0);
    const size_t copy = Texture::keptBytesHeld() - kept;  // packed
    EXPECT_GT(copy, 0u);
    EXPECT_LE(copy, 64u * 64 * 4 + 64);
    RefPtr<Image> before = frame(counter);
    ASSERT_TRUE(before);

    // Every GPU object gone; the Director keeps its renderer.
    renderer_.reset();
    renderer_ = SdlRenderer::createHidden(64, 64);
    ASSERT_TRUE(renderer_);
    renderer_->setWindowPointSize(Size(64, 64));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        RefPtr<Image> shown = frame(counter);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(same(*shown, *before));
    }
    EXPECT_EQ(counter.watchedDraws, 0);  // the picture, from its copy
    EXPECT_EQ(Texture::keptBytesHeld(), kept + copy);
    Director::getInstance()->setRenderer(renderer_.get());
}
