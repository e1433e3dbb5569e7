// A node drawn from a picture of itself (a girl being dragged): what it shows, when the picture
// is drawn again, and what it costs the frame, on both backends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/NodePicture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/OneBackend.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// An opaque picture of four colours and a gradient, so that any pixel out of place shows.
RefPtr<Texture> opaquePicture(int w, int h, uint8_t tone) {
    auto img = Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img->data() + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = static_cast<uint8_t>(tone + x * 9), p[1] = static_cast<uint8_t>(200 - y * 11);
            p[2] = static_cast<uint8_t>((x + y) % 2 ? 40 : 220), p[3] = 255;
        }
    return Texture::create(img.get());
}

class NodePictureRender : public OneBackend {
protected:
    void SetUp() override {
        OneBackend::SetUp();
        if (HasFatalFailure()) return;
        scene = Scene::create();
        auto back = Sprite::createWithTexture(opaquePicture(16, 16, 30).get());
        back->setPosition(32, 32);
        back->setScale(4);
        scene->addChild(back.get());
        // Her layers, twice: drawn from a picture, and layer by layer (hidden until compared).
        shown = makeGirl();
        plain = makeGirl();
        plain.node->setVisible(false);
        Director::getInstance()->runWithScene(scene.get());
    }
    void TearDown() override {
        Director::getInstance()->reset();
        scene = nullptr, shown = Girl(), plain = Girl();
        OneBackend::TearDown();
    }
    struct Girl {
        RefPtr<Node> node;
        RefPtr<Sprite> dress, bow;
    };
    // A body, a dress over it, scaled, and a turned bow.
    Girl makeGirl() {
        Girl g;
        g.node = Node::create();
        g.node->setPosition(20, 18);
        scene->addChild(g.node.get());
        auto body = Sprite::createWithTexture(opaquePicture(10, 24, 120).get());
        body->setPosition(6, 14);
        g.node->addChild(body.get());
        g.dress = Sprite::createWithTexture(opaquePicture(8, 8, 60).get());
        g.dress->setPosition(6, 10);
        g.dress->setScale(1.6f);
        g.node->addChild(g.dress.get());
        g.bow = Sprite::createWithTexture(opaquePicture(6, 4, 200).get());
        g.bow->setPosition(9, 22);
        g.bow->setRotation(25);
        g.node->addChild(g.bow.get());
        return g;
    }
    // Both girls changed alike.
    void both(const std::function<void(Girl&)>& change) {
        change(shown);
        change(plain);
    }
    int timesDrawn() const { return shown.node->drawnPicture() ? shown.node->drawnPicture()->timesDrawn() : 0; }
    // The frame with her drawn layer by layer, as she is now (at `at`, if given).
    RefPtr<Image> layerByLayer(const Vec2* at = nullptr) {
        const Vec2 was = plain.node->getPosition();
        if (at) plain.node->setPosition(*at);
        shown.node->setVisible(false);
        plain.node->setVisible(true);
        RefPtr<Image> img = frame();
        plain.node->setVisible(false);
        shown.node->setVisible(true);
        plain.node->setPosition(was);
        return img;
    }
    static int largestDifference(const Image& x, const Image& y) {
        int most = 0;
        for (size_t i = 0; i < std::min(x.dataLength(), y.dataLength()); ++i)
            most = std::max(most, std::abs(static_cast<int>(x.data()[i]) - static_cast<int>(y.data()[i])));
        return most;
    }
    static bool same(const Image& x, const Image& y) {
        return x.dataLength() == y.dataLength() && std::equal(x.data(), x.data() + x.dataLength(), y.data());
    }

    RefPtr<Scene> scene;
    Girl shown, plain;
};

class NodePictureOnGles2 : public NodePictureRender {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, NodePictureRender, kBothBackends, backendName);
INSTANTIATE_TEST_SUITE_P(Gles2, NodePictureOnGles2, ::testing::Values(Backend::Gles2), backendName);

TEST_P(NodePictureRender, OpaqueLayersShowAsDrawnLayerByLayerOnWholePixelsWhereverSheMoves) {
    shown.node->setDrawnAsPicture(true);
    EXPECT_TRUE(same(*frame(), *layerByLayer())) << "the picture, where she stands";
    EXPECT_EQ(timesDrawn(), 1);
    // Dragged by whole and by part points: the picture lands on the whole pixel nearest to
    // where her layers would, and is not drawn again.
    const struct {
        Vec2 to, shown;
    } moves[] = {{{24, 18}, {24, 18}}, {{25.3f, 20.4f}, {25, 20}}, {{12.6f, 30.5f}, {13, 31}}, {{-3, 40}, {-3, 40}}};
    for (const auto& m : moves) {
        SCOPED_TRACE(std::to_string(m.to.x) + ", " + std::to_string(m.to.y));
        shown.node->setPosition(m.to);
        const RefPtr<Image> dragged = frame();
        EXPECT_TRUE(same(*dragged, *layerByLayer(&m.shown)));
        EXPECT_EQ(timesDrawn(), 1);
    }
}

TEST_P(NodePictureRender, AChangeUnderHerDrawsThePictureAgain) {
    shown.node->setDrawnAsPicture(true);
    frame();
    const struct {
        const char* what;
        std::function<void(Girl&)> change;
    } changes[] = {
        {"a layer is tinted", [](Girl& g) { g.dress->setColor(Color3B(200, 90, 30)); }},
        {"a layer turns", [](Girl& g) { g.bow->setRotation(40); }},
        {"a layer goes", [](Girl& g) { g.bow->setVisible(false); }},
        {"a layer comes", [](Girl& g) { g.bow->setVisible(true); }},
        {"a picture's pixels change", [](Girl& g) {
             RefPtr<Image> img = g.dress->getTexture()->newImage();
             std::fill(img->data(), img->data() + 4 * 8 * 2, static_cast<uint8_t>(255));
             g.dress->getTexture()->updateWithImage(img.get(), 0, 0, 8, 2);
         }},
        {"she fades", [](Girl& g) { g.node->setOpacity(128); }},
        {"she is mirrored", [](Girl& g) { g.node->setScaleX(-1); }},
    };
    int drawn = timesDrawn();
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        both(c.change);
        const RefPtr<Image> shown = frame();
        EXPECT_EQ(timesDrawn(), ++drawn);
        // A level where a layer's corner falls between pixels (the picture's points are rounded
        // about another origin); fading blends her from the picture once instead of layer by layer.
        EXPECT_LE(largestDifference(*shown, *layerByLayer()), std::string(c.what) == "she fades" ? 2 : 1);
        frame();
        EXPECT_EQ(timesDrawn(), drawn) << "and only once";
    }
}

TEST_P(NodePictureRender, TranslucentLayersAreAtMostALevelOrTwoFromLayerByLayer) {
    both([](Girl& g) {
        auto veil = Sprite::createWithTexture(softPicture(250, 200, 90).get());
        veil->setPosition(6, 12);
        veil->setScale(1.3f);
        g.node->addChild(veil.get());
    });
    shown.node->setDrawnAsPicture(true);
    const RefPtr<Image> picture = frame();
    EXPECT_LE(largestDifference(*picture, *layerByLayer()), 2);
}

TEST_P(NodePictureRender, TurnedOffSheIsDrawnLayerByLayerAndThePictureGoes) {
    const RefPtr<Image> before = frame();
    shown.node->setDrawnAsPicture(true);
    frame();
    ASSERT_TRUE(shown.node->drawnPicture() && shown.node->drawnPicture()->picture());
    shown.node->setDrawnAsPicture(false);
    EXPECT_FALSE(shown.node->isDrawnAsPicture());
    EXPECT_TRUE(same(*frame(), *before));
}

TEST_P(NodePictureOnGles2, AfterALostContextThePictureIsDrawnAgain) {
    shown.node->setDrawnAsPicture(true);
    const RefPtr<Image> before = frame();
    egl_->destroy();
    ASSERT_TRUE(egl_->make(64, 64)) << egl_->error();
    renderer_->contextLost();
    renderer_->setSurface(64, 64);
    Director::getInstance()->rendererContextLost();
    EXPECT_TRUE(same(*frame(), *before));
    EXPECT_EQ(timesDrawn(), 2);
}
