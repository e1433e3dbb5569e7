#include <cmath>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

RefPtr<Image> render(Node* node, int size = 64, Color4B clear = {0, 0, 0, 255}) {
    auto rt = RenderTarget::create(size, size);
    rt->beginWithClear(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, clear.a / 255.f);
    rt->visitNode(node);
    rt->end();
    return rt->newImage();
}

}  // namespace

class SpriteRender : public RenderFixture {};

// Turned clockwise by 90 degrees about its centre, the picture's top-left quarter goes to the top
// right; every corner is where the rule puts it, and nothing outside the turned sprite is drawn.
TEST_F(SpriteRender, RotatedAnchoredSpriteCorners) {
    auto tex = Texture::create(quadrants(20, 10).get());
    auto sprite = Sprite::createWithTexture(tex.get());
    sprite->setPosition(32, 32);
    sprite->setRotation(90);
    auto img = render(sprite.get());
    // Quarter centres are 5 x 2.5 from the middle; turned clockwise (x, y) -> (y, -x).
    EXPECT_TRUE(near(atPoint(*img, 32 + 2.5f, 32 + 5), kRed));
    EXPECT_TRUE(near(atPoint(*img, 32 + 2.5f, 32 - 5), kGreen));
    EXPECT_TRUE(near(atPoint(*img, 32 - 2.5f, 32 + 5), kBlue));
    EXPECT_TRUE(near(atPoint(*img, 32 - 2.5f, 32 - 5), kWhite));
    EXPECT_TRUE(near(atPoint(*img, 32 + 7, 32), kBlack));  // now 10 wide, 20 tall
    EXPECT_TRUE(near(atPoint(*img, 32, 32 + 11), kBlack));

    // Anchor at the bottom-left corner, no turn: the picture starts at the position.
    sprite->setRotation(0);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(4, 8);
    img = render(sprite.get());
    EXPECT_TRUE(near(atPoint(*img, 4.5f, 17.5f), kRed));
    EXPECT_TRUE(near(atPoint(*img, 23.5f, 17.5f), kGreen));
    EXPECT_TRUE(near(atPoint(*img, 4.5f, 8.5f), kBlue));
    EXPECT_TRUE(near(atPoint(*img, 23.5f, 8.5f), kWhite));
    EXPECT_TRUE(near(atPoint(*img, 3.5f, 8.5f), kBlack));
    EXPECT_TRUE(near(atPoint(*img, 24.5f, 18.5f), kBlack));
}

// Under parents turned and scaled per axis (mirrors included) each quarter lands where the
// node's own space conversion says.
TEST_F(SpriteRender, FollowsParentRotationsAndScales) {
    struct Case {
        float parentRotation, parentSx, parentSy, rotation, sx, sy;
    };
    const Case cases[] = {
        {0, 1, 1, 0, 1, 1},     {30, 1, 1, 0, 1, 1},   {0, -1, 1, 0, 1, 1},    {0, 1, -1, 0, 1, 1},
        {45, 1.5f, 0.75f, -20, 1, 1}, {-60, -1, 2, 15, 1, -1}, {90, 2, 1, 45, -1.5f, 1}, {180, 1, 1, 0, -1, -1},
    };
    auto tex = Texture::create(quadrants(16, 16).get());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parent rot " << c.parentRotation << " scale " << c.parentSx << ","
                                        << c.parentSy << " child rot " << c.rotation << " scale " << c.sx << ","
                                        << c.sy);
        auto parent = Node::create();
        parent->setPosition(32, 32);
        parent->setRotation(c.parentRotation);
        parent->setScale(c.parentSx, c.parentSy);
        auto sprite = Sprite::createWithTexture(tex.get());
        sprite->setAnchorPoint({0.25f, 0.75f});
        sprite->setPosition(3, -2);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.sx, c.sy);
        parent->addChild(sprite.get());
        auto img = render(parent.get());
        const struct {
            Vec2 local;
            Color4B colour;
        } probes[] = {{{4, 12}, kRed}, {{12, 12}, kGreen}, {{4, 4}, kBlue}, {{12, 4}, kWhite}};
        for (const auto& p : probes) {
            const Vec2 w = sprite->convertToWorldSpace(p.local);
            EXPECT_TRUE(near(atPoint(*img, w.x, w.y), p.colour)) << "at local " << p.local.x << "," << p.local.y;
        }
    }
}

TEST_F(SpriteRender, FlipsMirrorThePicture) {
    auto tex = Texture::create(quadrants(16, 16).get());
    struct Case {
        bool fx, fy;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.fx << " flipY " << c.fy);
        auto sprite = Sprite::createWithTexture(tex.get());
        sprite->setFlippedX(c.fx);
        sprite->setFlippedY(c.fy);
        sprite->setPosition(32, 32);
        EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
        auto img = render(sprite.get());
        EXPECT_TRUE(near(atPoint(*img, 28, 36), c.topLeft));
        EXPECT_TRUE(near(atPoint(*img, 36, 36), c.topRight));
        EXPECT_TRUE(near(atPoint(*img, 28, 28), c.bottomLeft));
        EXPECT_TRUE(near(atPoint(*img, 36, 28), c.bottomRight));
    }
}

// The colour multiplies the picture and the displayed opacity fades it over what is below.
TEST_F(SpriteRender, TintTimesOpacity) {
    auto white = Image::create(8, 8);
    std::fill(white->data(), white->data() + white->dataLength(), 255);
    auto sprite = Sprite::createWithTexture(Texture::create(white.get()).get());
    sprite->setPosition(32, 32);
    sprite->setColor(Color3B(255, 128, 0));
    sprite->setOpacity(128);
    auto img = render(sprite.get(), 64, Color4B(0, 0, 255, 255));
    // 50% of (255, 128, 0) over blue.
    EXPECT_TRUE(near(atPoint(*img, 32, 32), Color4B(128, 64, 127, 255), 3));
}

// A parent's opacity fades its children too; its colour does not tint them.
TEST_F(SpriteRender, OpacityCascadesColourDoesNot) {
    auto white = Image::create(8, 8);
    std::fill(white->data(), white->data() + white->dataLength(), 255);
    auto tex = Texture::create(white.get());
    auto parent = Sprite::createWithTexture(tex.get());
    parent->setPosition(16, 32);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    auto child = Sprite::createWithTexture(tex.get());
    child->setPosition(4 + 32, 4);  // 32 points to the right of the parent
    child->setOpacity(128);
    parent->addChild(child.get());
    auto img = render(parent.get());
    EXPECT_TRUE(near(atPoint(*img, 16, 32), Color4B(128, 0, 0, 255), 3));   // parent: red at 50%
    EXPECT_TRUE(near(atPoint(*img, 48, 32), Color4B(64, 64, 64, 255), 3));  // child: white at 25%, untinted
}

// A colour layer fills its size with its colour at its opacity; a picture missing from disk draws
// nothing and does not crash.
TEST_F(SpriteRender, LayerColorAndEmptySprite) {
    auto layer = LayerColor::create(Color4B(0, 255, 0, 255), 20, 10);
    layer->setOpacity(255);
    auto missing = Sprite::create("/nonexistent/picture.png");
    missing->setPosition(40, 40);
    layer->addChild(missing.get());
    auto img = render(layer.get());
    EXPECT_TRUE(near(atPoint(*img, 1, 1), kGreen));
    EXPECT_TRUE(near(atPoint(*img, 19, 9), kGreen));
    EXPECT_TRUE(near(atPoint(*img, 21, 5), kBlack));
    EXPECT_TRUE(near(atPoint(*img, 40, 40), kBlack));
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_EQ(missing->getFileName(), "/nonexistent/picture.png");
    EXPECT_EQ(warnings_.count("missing asset: /nonexistent/picture.png"), 1);

    layer->setOpacity(51);  // 20%
    img = render(layer.get());
    EXPECT_TRUE(near(atPoint(*img, 5, 5), Color4B(0, 51, 0, 255), 2));
}

// A picture changed in place shows the change on the next draw, also when only some rows changed.
TEST_F(SpriteRender, TextureUpdatesInPlace) {
    auto pic = quadrants(16, 16);
    auto tex = Texture::create(pic.get());
    auto sprite = Sprite::createWithTexture(tex.get());
    sprite->setPosition(32, 32);
    auto img = render(sprite.get());
    EXPECT_TRUE(near(atPoint(*img, 28, 36), kRed));

    // Rows 2..4 of the left half turn green.
    for (int y = 2; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = pic->data() + (y * 16 + x) * 4;
            p[0] = 0, p[1] = 255, p[2] = 0, p[3] = 255;
        }
    ASSERT_TRUE(tex->updateWithImage(pic.get(), 0, 2, 8, 3));
    EXPECT_TRUE(tex->needsUpload());
    img = render(sprite.get());
    EXPECT_FALSE(tex->needsUpload());
    EXPECT_TRUE(near(atPoint(*img, 26, 32 + 8 - 3.5f), kGreen));  // row 3 from the top
    EXPECT_TRUE(near(atPoint(*img, 26, 32 + 8 - 6.5f), kRed));    // row 6 untouched

    auto other = quadrants(4, 4);
    ASSERT_TRUE(tex->updateWithImage(other.get()));
    sprite->setTexture(tex.get());
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    img = render(sprite.get());
    EXPECT_TRUE(near(atPoint(*img, 33.5f, 30.5f), kWhite));
}

// Consecutive sprites on one texture go out as one geometry call.
TEST_F(SpriteRender, BatchesSameTexture) {
    auto tex = Texture::create(quadrants(8, 8).get());
    auto root = Node::create();
    for (int i = 0; i < 5; ++i) {
        auto s = Sprite::createWithTexture(tex.get());
        s->setPosition(8.f + i * 10, 32);
        root->addChild(s.get());
    }
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    root->visit(*renderer_, AffineTransform::identity(), 255);
    renderer_->endFrame();
    EXPECT_EQ(renderer_->geometryCallsThisFrame(), 1);
}
