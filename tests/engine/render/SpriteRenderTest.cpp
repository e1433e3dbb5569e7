#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/image/TextureCache.h"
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

class SpriteRender : public RenderFixture {
protected:
    // The sprite, drawn as the game draws it, leaves every pixel of a render target and of the
    // window as its whole quad drawn the old way does.
    void expectAsWholeQuad(Sprite& sprite);
};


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

// A picture filtered otherwise than in the frame before leaves every other picture its own:
// SDL's renderer keeps the texture it last drew with bound and draws on with it unless told.
TEST_F(SpriteRender, AChangedFilterLeavesOtherPicturesTheirOwn) {
    renderer_->setWindowPointSize({64, 64});
    auto plain = [](const Color4B& c) {
        auto img = Image::create(8, 8);
        for (size_t i = 0; i < img->dataLength(); i += 4)
            img->data()[i] = c.r, img->data()[i + 1] = c.g, img->data()[i + 2] = c.b, img->data()[i + 3] = c.a;
        img->data()[0] = 1;  // not one colour, so it is drawn as a picture
        return Texture::create(img.get());
    };
    auto red = plain(kRed), blue = plain(kBlue);
    auto quad = [](float x0, float x1, Vertex (&out)[4]) {
        out[0] = {{x0, 0}, kWhite, {0, 1}};
        out[1] = {{x1, 0}, kWhite, {1, 1}};
        out[2] = {{x0, 64}, kWhite, {0, 0}};
        out[3] = {{x1, 64}, kWhite, {1, 0}};
    };
    Vertex left[4], right[4];
    quad(0, 32, left);
    quad(32, 64, right);
    // Blue is the last picture drawn, and the first of the next frame, in which red changes filter.
    renderer_->beginFrame(kBlack);
    renderer_->drawQuad(red.get(), left, BlendMode::Normal);
    renderer_->drawQuad(blue.get(), right, BlendMode::Normal);
    renderer_->endFrame();
    red->setAntiAlias(false);
    renderer_->captureNextFrame();
    renderer_->beginFrame(kBlack);
    renderer_->drawQuad(blue.get(), left, BlendMode::Normal);
    renderer_->drawQuad(red.get(), right, BlendMode::Normal);
    renderer_->endFrame();
    auto shown = renderer_->takeCapturedFrame();
    ASSERT_TRUE(shown);
    EXPECT_EQ(at(*shown, 16, 32), kBlue);
    EXPECT_EQ(at(*shown, 48, 32), kRed);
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

namespace {

// 40 x 30, transparent but for a soft-edged patch of colour off centre.
RefPtr<Image> patchPicture() {
    auto img = Image::create(40, 30);
    for (int y = 6; y < 21; ++y)
        for (int x = 9; x < 27; ++x) {
            uint8_t* p = img->data() + (static_cast<size_t>(y) * 40 + x) * 4;
            const int edge = std::min({x - 9, y - 6, 26 - x, 20 - y});
            p[0] = static_cast<uint8_t>(x * 6), p[1] = static_cast<uint8_t>(y * 8), p[2] = 90;
            p[3] = static_cast<uint8_t>(std::min(255, 40 + edge * 60));
        }
    return img;
}

// The sprite's whole quad as it was always drawn, through the plain quad call.
void drawWholeQuad(Renderer& renderer, Sprite& s, const AffineTransform& toTarget) {
    const Texture& t = *s.getTexture();
    const Rect& r = s.getTextureRect();
    const float tw = static_cast<float>(t.getPixelsWide()), th = static_cast<float>(t.getPixelsHigh());
    float u0 = r.minX() / tw, u1 = r.maxX() / tw, vTop = r.minY() / th, vBottom = r.maxY() / th;
    if (s.isFlippedX()) std::swap(u0, u1);
    if (s.isFlippedY()) std::swap(vTop, vBottom);
    const float w = r.size.width, h = r.size.height;
    const Color4B c(s.getColor().r, s.getColor().g, s.getColor().b, s.getOpacity());
    const AffineTransform m = toTarget * s.getNodeToParentTransform();
    const Vertex quad[4] = {{m.apply({0, 0}), c, {u0, vBottom}},
                            {m.apply({w, 0}), c, {u1, vBottom}},
                            {m.apply({0, h}), c, {u0, vTop}},
                            {m.apply({w, h}), c, {u1, vTop}}};
    renderer.drawQuad(s.getTexture(), quad, s.getBlendMode());
}

bool samePixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.dataLength(), b.data());
}

}  // namespace

// The sprite, drawn as the game draws it, leaves every pixel of a render target and of the
// window as its whole quad drawn the old way does.
void SpriteRender::expectAsWholeQuad(Sprite& sprite) {
    auto bounded = RenderTarget::create(64, 64), whole = RenderTarget::create(64, 64);
    for (RenderTarget* rt : {bounded.get(), whole.get()}) {
        rt->beginWithClear(0.2f, 0.4f, 0.6f, 1);
        if (rt == bounded.get())
            rt->visitNode(&sprite);
        else
            drawWholeQuad(*renderer_, sprite, AffineTransform::identity());
        rt->end();
    }
    EXPECT_TRUE(samePixels(*bounded->newImage(), *whole->newImage()));

    RefPtr<Image> frames[2];
    for (int k = 0; k < 2; ++k) {
        renderer_->beginFrame(Color4B(40, 80, 120, 255));
        if (k == 0)
            sprite.visit(*renderer_, AffineTransform::identity(), 255);
        else
            drawWholeQuad(*renderer_, sprite, AffineTransform::identity());
        renderer_->captureNextFrame();
        renderer_->endFrame();
        frames[k] = renderer_->takeCapturedFrame();
        ASSERT_TRUE(frames[k]);
    }
    EXPECT_TRUE(samePixels(*frames[0], *frames[1]));
}

// A sprite fills only the part of its picture that can show, yet every pixel, in a render target
// and in the window, scaled, turned, flipped, faded, tinted or showing part of its texture, is
// the one its whole quad gives.
TEST_F(SpriteRender, DrawingWhatShowsLeavesEveryPixelAsTheWholeQuad) {
    struct Case {
        const char* what;
        float scaleX, scaleY, rotation;
        bool flipX, flipY;
        uint8_t opacity;
        Rect rect;  // empty: the whole texture
        BlendMode blend;
    };
    const Case cases[] = {
        {"plain", 1, 1, 0, false, false, 255, Rect(), BlendMode::Normal},
        {"magnified", 2.7f, 1.9f, 0, false, false, 255, Rect(), BlendMode::Normal},
        {"turned and shrunk", 0.8f, 0.8f, 33, false, false, 200, Rect(), BlendMode::Normal},
        {"flipped both ways", 1.6f, 1.3f, -12, true, true, 255, Rect(), BlendMode::Normal},
        {"mirrored by scale", -1.4f, 1.2f, 95, false, true, 160, Rect(), BlendMode::Additive},
        {"part of the texture", 2.2f, 2.2f, 8, true, false, 255, Rect(12, 4, 20, 14), BlendMode::Normal},
    };
    auto texture = Texture::create(patchPicture().get());
    ASSERT_LT(texture->getOpaqueBounds().size.width, 40);
    renderer_->setWindowPointSize(Size(64, 64));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sprite = c.rect.size.width > 0 ? Sprite::createWithTexture(texture.get(), c.rect)
                                            : Sprite::createWithTexture(texture.get());
        sprite->setPosition(31.3f, 29.6f);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setOpacity(c.opacity);
        sprite->setColor(Color3B(255, 220, 180));
        sprite->setBlendMode(c.blend);

        expectAsWholeQuad(*sprite);
    }
}

// The renderer fills only the pixels the given rectangle touches: an opaque quad said to show
// only in its middle leaves the rest of the target as it was.
TEST_F(SpriteRender, QuadWithinFillsOnlyWhatItTouches) {
    auto img = Image::create(8, 8);
    for (size_t i = 0; i < img->dataLength(); i += 4) img->data()[i] = 255, img->data()[i + 3] = 255;
    auto tex = Texture::create(img.get());
    auto rt = RenderTarget::create(32, 32);
    rt->beginWithClear(0, 0, 0, 1);
    const Color4B white(255, 255, 255, 255);
    const Vertex quad[4] = {{{0, 0}, white, {0, 1}}, {{32, 0}, white, {1, 1}}, {{0, 32}, white, {0, 0}},
                            {{32, 32}, white, {1, 0}}};
    renderer_->drawQuadWithin(tex.get(), quad, BlendMode::Normal, Rect(10.5f, 4, 6, 8.2f));
    rt->end();
    auto out = rt->newImage();
    EXPECT_TRUE(near(atPoint(*out, 12, 8), kRed));
    EXPECT_TRUE(near(atPoint(*out, 10, 4), kRed));      // touched by the rectangle's corner pixel
    EXPECT_TRUE(near(atPoint(*out, 16, 12), kRed));     // and by its top-right one
    EXPECT_TRUE(near(atPoint(*out, 9, 8), kBlack));     // left of it
    EXPECT_TRUE(near(atPoint(*out, 17, 8), kBlack));    // right of it
    EXPECT_TRUE(near(atPoint(*out, 12, 13), kBlack));   // above it
    EXPECT_TRUE(near(atPoint(*out, 12, 3), kBlack));    // below it
}

// Boxes and clips far outside int's range (a layout scaled by 1e12, a skeleton at 1e38) or NaN
// are drawn as the nearest box that fits, alike on every platform.
TEST_F(SpriteRender, QuadWithinHugeOrBrokenBoxes) {
    auto img = Image::create(8, 8);
    for (size_t i = 0; i < img->dataLength(); i += 4) img->data()[i] = 255, img->data()[i + 3] = 255;
    auto tex = Texture::create(img.get());
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        Rect clip, shows;
        bool drawn;
    };
    const Case cases[] = {
        {"huge box", Rect(), Rect(-1e12f, -1e12f, 2e12f, 2e12f), true},
        {"box of 1e38", Rect(), Rect(-1e38f, -1e38f, 3e38f, 3e38f), true},
        {"NaN box", Rect(), Rect(nan, nan, nan, nan), false},
        {"clip far away", Rect(1e12f, 1e12f, 10, 10), Rect(0, 0, 32, 32), false},
        {"clip far away below", Rect(-3e38f, -3e38f, 10, 10), Rect(0, 0, 32, 32), false},
    };
    const Color4B white(255, 255, 255, 255);
    const Vertex quad[4] = {{{0, 0}, white, {0, 1}}, {{32, 0}, white, {1, 1}}, {{0, 32}, white, {0, 0}},
                            {{32, 32}, white, {1, 0}}};
    for (const Case& c : cases) {
        auto rt = RenderTarget::create(32, 32);
        rt->beginWithClear(0, 0, 0, 1);
        const bool clipped = c.clip.size.width > 0;
        if (clipped) renderer_->pushClipRect(c.clip);
        renderer_->drawQuadWithin(tex.get(), quad, BlendMode::Normal, c.shows);
        if (clipped) renderer_->popClipRect();
        rt->end();
        auto out = rt->newImage();
        for (const Vec2 p : {Vec2(1, 1), Vec2(16, 16), Vec2(30, 30)})
            EXPECT_TRUE(near(atPoint(*out, p.x, p.y), c.drawn ? kRed : kBlack)) << c.what;
    }
}

// A picture from a file keeps no CPU copy once the renderer has it, yet still gives its pixels
// and still draws on a new context (both decode the file again); a painted picture keeps its copy.
TEST_F(SpriteRender, FilePictureLetsItsCopyGoAfterUpload) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("vexorine-upload-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(quadrants(16, 16)->savePNG(file));
    RefPtr<Texture> picture(TextureCache::getInstance()->addImage(file));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->hasCpuPixels());  // all there at creation
    RefPtr<Texture> painted = Texture::create(quadrants(16, 16).get());
    auto sprite = Sprite::createWithTexture(picture.get());
    sprite->setPosition(32, 32);
    auto other = Sprite::createWithTexture(painted.get());
    sprite->addChild(other);
    EXPECT_TRUE(near(atPoint(*render(sprite.get()), 28, 36), kRed));
    EXPECT_FALSE(picture->hasCpuPixels());
    EXPECT_TRUE(painted->hasCpuPixels());

    RefPtr<Image> copy = picture->newImage();
    ASSERT_EQ(copy->width(), 16);
    EXPECT_TRUE(near(at(*copy, 12, 12), kWhite));
    EXPECT_FALSE(picture->hasCpuPixels());

    // A new renderer is a new context: the picture is uploaded again from its file.
    Director::getInstance()->setRenderer(nullptr);
    renderer_ = SdlRenderer::createHidden(64, 64);
    ASSERT_TRUE(renderer_);
    Director::getInstance()->setRenderer(renderer_.get());
    EXPECT_TRUE(near(atPoint(*render(sprite.get()), 36, 28), kWhite));
    EXPECT_FALSE(picture->hasCpuPixels());

    // Painting over a part needs the rest: the copy comes back and stays (the file is no longer it).
    auto green = quadrants(16, 16);
    std::fill(green->data(), green->data() + 4 * 16 * 4, uint8_t{0});
    ASSERT_TRUE(picture->updateWithImage(green.get(), 0, 0, 16, 4));
    EXPECT_FALSE(picture->reloadsFromFile());
    render(sprite.get());
    EXPECT_TRUE(picture->hasCpuPixels());
    TextureCache::getInstance()->removeTexture(picture.get());
    std::filesystem::remove(file);
    EXPECT_TRUE(warnings_.empty());
}

// A frame of a sheet fills only what of it can show, its neighbours' pixels that the filter reads
// at its edges included: every pixel is the one its whole quad gives.
TEST_F(SpriteRender, FramesOfASheetLeaveEveryPixelAsTheirWholeQuads) {
    // Two patches side by side: the second is the first's picture moved 40 pixels right.
    auto patch = patchPicture();
    auto sheet = Image::create(80, 30);
    for (int y = 0; y < 30; ++y)
        for (int half = 0; half < 2; ++half)
            std::copy_n(patch->data() + static_cast<size_t>(y) * 40 * 4, 40 * 4,
                        sheet->data() + (static_cast<size_t>(y) * 80 + half * 40) * 4);
    auto texture = Texture::create(sheet.get());
    const Rect frames[] = {
        Rect(0, 0, 40, 30),   // the first patch with its clear border
        Rect(40, 0, 40, 30),  // the second
        Rect(20, 4, 40, 20),  // half of each
        Rect(27, 0, 22, 30),  // the gap between them: only what the filter reads at its edges
    };
    renderer_->setWindowPointSize(Size(64, 64));
    for (const Rect& frame : frames) {
        SCOPED_TRACE(testing::Message() << frame.minX() << "," << frame.minY());
        auto sprite = Sprite::createWithTexture(texture.get(), frame);
        sprite->setPosition(30.4f, 33.1f);
        sprite->setScale(2.3f, 1.7f);
        sprite->setRotation(11);
        expectAsWholeQuad(*sprite);
    }
}

// A picture of one colour (a dimmer) draws as that colour without reading its texture, faded or
// tinted, with the very pixels its textured quad gives.
TEST_F(SpriteRender, OneColourPicturesLeaveEveryPixelAsTheirWholeQuads) {
    struct Case {
        const char* what;
        Color4B picture;
        Color3B tint;
        uint8_t opacity;
        BlendMode blend;
    };
    const Case cases[] = {
        {"a translucent dimmer", {51, 26, 64, 140}, {255, 255, 255}, 255, BlendMode::Normal},
        {"black faded in", {0, 0, 0, 255}, {255, 255, 255}, 97, BlendMode::Normal},
        {"black under a tint", {0, 0, 0, 255}, {200, 120, 30}, 180, BlendMode::Normal},
        {"white under a tint", {255, 255, 255, 255}, {200, 120, 30}, 255, BlendMode::Normal},
        {"a colour under a tint (drawn with its texture)", {74, 44, 79, 200}, {200, 120, 30}, 222, BlendMode::Normal},
        {"added light", {255, 240, 120, 60}, {255, 255, 255}, 255, BlendMode::Additive},
    };
    renderer_->setWindowPointSize(Size(64, 64));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto img = Image::create(16, 16);
        for (size_t i = 0; i < img->dataLength(); i += 4)
            img->data()[i] = c.picture.r, img->data()[i + 1] = c.picture.g, img->data()[i + 2] = c.picture.b,
                        img->data()[i + 3] = c.picture.a;
        auto texture = Texture::create(img.get());
        ASSERT_TRUE(texture->isUniform());
        auto sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(32.5f, 31.7f);
        sprite->setScale(3.1f, 2.6f);
        sprite->setRotation(7);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        sprite->setBlendMode(c.blend);
        expectAsWholeQuad(*sprite);
    }
}
