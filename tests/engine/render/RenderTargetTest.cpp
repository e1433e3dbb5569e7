#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/image/Image.h"
#include "engine/image/PackedPixels.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/ResidentMemory.h"

using namespace engine;

namespace {

// A 16 x 16 render target whose upper half is red and lower half blue.
RefPtr<RenderTarget> redOverBlue() {
    auto rt = RenderTarget::create(16, 16);
    auto top = LayerColor::create(Color4B(255, 0, 0, 255), 16, 8);
    top->setPosition(0, 8);
    auto bottom = LayerColor::create(Color4B(0, 0, 255, 255), 16, 8);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(top.get());
    rt->visitNode(bottom.get());
    rt->end();
    return rt;
}

// What a texture's kept copy counts in keptBytesHeld: its pixels as packed.
size_t packedBytes(const Texture* t) {
    const std::vector<uint8_t> px = t->keptCopy();
    return PackedPixels(px.data(), px.size() / 4).bytes();
}

// A 6 x 5 sprite whose bytes (colour and alpha alike) run through every value: byte i is a * i + b.
RefPtr<Sprite> patterned(size_t a, size_t b) {
    auto img = Image::create(6, 5);
    for (size_t i = 0; i < img->dataLength(); ++i) img->data()[i] = static_cast<uint8_t>(a * i + b);
    return Sprite::createWithTexture(Texture::create(img.get()).get());
}

RefPtr<Image> capture(Node* node, int size = 32) {
    auto rt = RenderTarget::create(size, size);
    rt->beginWithClear(0, 0, 0, 1);
    rt->visitNode(node);
    rt->end();
    return rt->newImage();
}

}  // namespace

class RenderTargetTest : public RenderFixture {};

// Read back top row first; its own sprite and the target as a node show the picture upright, a
// sprite made straight on its texture shows it upside down.
TEST_F(RenderTargetTest, UpsideDownRuleAndReadbackOrder) {
    auto rt = redOverBlue();
    auto img = rt->newImage();
    ASSERT_EQ(img->width(), 16);
    ASSERT_EQ(img->height(), 16);
    EXPECT_TRUE(near(at(*img, 3, 0), kRed));
    EXPECT_TRUE(near(at(*img, 3, 15), kBlue));

    // Stored bottom row first.
    auto stored = rt->getTexture()->newImage();
    EXPECT_TRUE(near(at(*stored, 3, 0), kBlue));

    struct Case {
        const char* what;
        RefPtr<Node> node;
        Color4B top, bottom;
    };
    auto own = rt->getSprite();
    auto direct = Sprite::createWithTexture(rt->getSprite()->getTexture());
    direct->setAnchorPoint({0, 0});
    rt->setPosition(8, 8);  // anchored at its centre
    const Case cases[] = {
        {"own sprite", own, kRed, kBlue},
        {"render target as a node", rt, kRed, kBlue},
        {"sprite on its texture", direct, kBlue, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shown = capture(c.node.get());
        EXPECT_TRUE(near(atPoint(*shown, 4, 12), c.top));
        EXPECT_TRUE(near(atPoint(*shown, 4, 3), c.bottom));
        EXPECT_TRUE(near(atPoint(*shown, 20, 3), kBlack));
    }
}

// A picture taller than what a backend reads back at once comes back whole and in order: one
// coloured row in each band of rows, at the bands' edges too.
TEST_F(RenderTargetTest, TallPicturesReadBackRowByRow) {
    const int height = 300;
    const int rows[] = {0, 63, 64, 65, 127, 128, 200, 255, 256, 299};  // from the bottom
    auto rt = RenderTarget::create(5, height);
    rt->beginWithClear(0, 0, 0, 1);
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto line = LayerColor::create(i % 2 ? kRed : kGreen, 5, 1);
        line->setPosition(0, static_cast<float>(rows[i]));
        rt->visitNode(line.get());
    }
    rt->end();
    auto img = rt->newImage();
    ASSERT_EQ(img->height(), height);
    for (int y = 0; y < height; ++y) {
        const auto* found = std::find(std::begin(rows), std::end(rows), height - 1 - y);
        const Color4B want = found == std::end(rows) ? kBlack : ((found - rows) % 2 ? kRed : kGreen);
        EXPECT_EQ(at(*img, 2, y), want) << "image row " << y;
    }
}

// begin keeps what is there; beginWithClear replaces it; a node is drawn with its own transform.
TEST_F(RenderTargetTest, BeginKeepsContentsAndNodesUseTheirOwnTransform) {
    auto rt = RenderTarget::create(16, 16);
    rt->beginWithClear(0, 1, 0, 1);
    rt->end();
    auto dot = LayerColor::create(Color4B(255, 0, 0, 255), 2, 2);
    dot->setPosition(10, 12);
    rt->begin();
    rt->visitNode(dot.get());
    rt->end();
    auto img = rt->newImage();
    EXPECT_TRUE(near(atPoint(*img, 11, 13), kRed));
    EXPECT_TRUE(near(atPoint(*img, 2, 2), kGreen));

    // A parent's transform is not applied: only the node's own.
    auto parent = Node::create();
    parent->setPosition(100, 100);
    parent->addChild(dot.get());
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(dot.get());
    rt->end();
    img = rt->newImage();
    EXPECT_TRUE(near(atPoint(*img, 11, 13), kRed));
    EXPECT_TRUE(near(atPoint(*img, 2, 2), kClear));
}

// Clips intersect while pushed and are restored when popped, in the target's own points.
TEST_F(RenderTargetTest, ClipRectangles) {
    auto rt = RenderTarget::create(32, 32);
    auto fill = LayerColor::create(Color4B(255, 255, 255, 255), 32, 32);
    rt->beginWithClear(0, 0, 0, 1);
    renderer_->pushClipRect(Rect(4, 8, 16, 10));
    renderer_->pushClipRect(Rect(10, 0, 32, 32));  // intersected: x 10..20, y 8..18
    rt->visitNode(fill.get());
    renderer_->popClipRect();
    auto red = LayerColor::create(Color4B(255, 0, 0, 255), 2, 32);  // x 0..2, inside the first clip only in y
    red->setPosition(4, 0);
    rt->visitNode(red.get());
    renderer_->popClipRect();
    rt->end();
    auto img = rt->newImage();
    EXPECT_TRUE(near(atPoint(*img, 10.5f, 8.5f), kWhite));
    EXPECT_TRUE(near(atPoint(*img, 19.5f, 17.5f), kWhite));
    EXPECT_TRUE(near(atPoint(*img, 9.5f, 12), kBlack));
    EXPECT_TRUE(near(atPoint(*img, 20.5f, 12), kBlack));
    EXPECT_TRUE(near(atPoint(*img, 15, 7.5f), kBlack));
    EXPECT_TRUE(near(atPoint(*img, 15, 18.5f), kBlack));
    EXPECT_TRUE(near(atPoint(*img, 4.5f, 12), kRed));
    EXPECT_TRUE(near(atPoint(*img, 4.5f, 20), kBlack));

    // After the pops nothing is clipped.
    rt->begin();
    rt->visitNode(fill.get());
    rt->end();
    img = rt->newImage();
    EXPECT_TRUE(near(atPoint(*img, 30, 30), kWhite));
}

// Additive blending adds, normal blending covers.
TEST_F(RenderTargetTest, BlendModes) {
    auto grey = Image::create(4, 4);
    for (size_t i = 0; i < grey->dataLength(); i += 4) {
        grey->data()[i] = 100, grey->data()[i + 1] = 100, grey->data()[i + 2] = 100, grey->data()[i + 3] = 255;
    }
    auto tex = Texture::create(grey.get());
    auto rt = RenderTarget::create(8, 8);
    for (BlendMode mode : {BlendMode::Normal, BlendMode::Additive}) {
        auto s = Sprite::createWithTexture(tex.get());
        s->setPosition(4, 4);
        s->setBlendMode(mode);
        rt->beginWithClear(100 / 255.f, 0, 0, 1);
        rt->visitNode(s.get());
        rt->end();
        const Color4B want = mode == BlendMode::Normal ? Color4B(100, 100, 100, 255) : Color4B(200, 100, 100, 255);
        EXPECT_TRUE(near(atPoint(*rt->newImage(), 4, 4), want));
    }
}

// A round trip through a PNG file keeps every pixel, alpha included, at exactly the path given.
TEST_F(RenderTargetTest, SaveToFileWritesThePictureUpright) {
    auto rt = redOverBlue();
    const auto path = std::filesystem::temp_directory_path() / "vexorine-rt-save-test.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(rt->saveToFile(path.string()));
    ASSERT_TRUE(std::filesystem::exists(path));
    auto back = Image::createFromFile(path.string());
    auto shown = rt->newImage();
    ASSERT_EQ(back->width(), 16);
    ASSERT_EQ(back->dataLength(), shown->dataLength());
    EXPECT_TRUE(std::equal(back->data(), back->data() + back->dataLength(), shown->data()));
    EXPECT_TRUE(near(at(*back, 0, 0), kRed));
    std::filesystem::remove(path);
}

TEST_F(RenderTargetTest, RefusedSizesGiveNullAndAWarning) {
    const std::pair<int, int> sizes[] = {{0, 0}, {0, 16}, {-4, 16}, {100000, 100000}, {16, 1 << 30}, {16384, 16384}};
    for (auto [w, h] : sizes) {
        warnings_.clear();
        EXPECT_FALSE(RenderTarget::create(w, h)) << w << " x " << h;
        EXPECT_EQ(warnings_.count("render target"), 1) << w << " x " << h;
    }
    EXPECT_TRUE(RenderTarget::create(1, 1));
}

TEST_F(RenderTargetTest, UnwritablePathWarnsAndWritesNothing) {
    auto rt = redOverBlue();
    const auto dir = std::filesystem::temp_directory_path() / "vexorine-rt-dir-test";
    std::filesystem::create_directories(dir);
    const std::string paths[] = {"/nonexistent-dir/picture.png", dir.string(), ""};
    for (const auto& p : paths) {
        warnings_.clear();
        EXPECT_FALSE(rt->saveToFile(p)) << p;
        EXPECT_EQ(warnings_.size(), 1u) << p;
    }
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-dir/picture.png"));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

// Without a renderer clears still land (on the CPU copy), nodes are not drawn and one warning
// says so; once a renderer is there the picture carries over.
TEST_F(RenderTargetTest, WithoutRendererClearsOnlyAndWarnsOnce) {
    Director::getInstance()->setRenderer(nullptr);
    auto rt = RenderTarget::create(8, 8);
    auto dot = LayerColor::create(Color4B(255, 255, 255, 255), 8, 8);
    rt->beginWithClear(1, 0, 0, 1);
    rt->visitNode(dot.get());
    rt->visitNode(dot.get());
    rt->end();
    EXPECT_EQ(warnings_.count("no renderer"), 1);
    auto img = rt->newImage();
    ASSERT_EQ(img->width(), 8);
    EXPECT_TRUE(near(at(*img, 4, 4), kRed));

    Director::getInstance()->setRenderer(renderer_.get());
    auto shown = capture(rt->getSprite());
    EXPECT_TRUE(near(atPoint(*shown, 4, 4), kRed));
    EXPECT_TRUE(near(atPoint(*rt->newImage(), 4, 4), kRed));
}

// The window: points map to pixels by the window's scale, y flipped; a captured frame is top row first.
TEST_F(RenderTargetTest, WindowFrameCapture) {
    renderer_->setWindowPointSize(Size(32, 32));  // 64 x 64 pixels: two per point
    auto corner = LayerColor::create(Color4B(0, 255, 0, 255), 8, 4);
    corner->setPosition(0, 28);  // the top-left corner
    renderer_->captureNextFrame();
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    corner->visit(*renderer_, AffineTransform::identity(), 255);
    renderer_->endFrame();
    auto frame = renderer_->takeCapturedFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), 64);
    EXPECT_TRUE(near(at(*frame, 1, 1), kGreen));
    EXPECT_TRUE(near(at(*frame, 15, 7), kGreen));
    EXPECT_TRUE(near(at(*frame, 17, 1), kBlack));
    EXPECT_TRUE(near(at(*frame, 1, 9), kBlack));
    EXPECT_FALSE(renderer_->takeCapturedFrame());
}

// Translucent drawing into a transparent picture keeps its true colour: read back straight, shown
// again it blends like the original would.
TEST_F(RenderTargetTest, TranslucentContentKeepsItsColour) {
    auto red = LayerColor::create(Color4B(255, 0, 0, 128), 8, 8);
    auto rt = RenderTarget::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(red.get());
    rt->end();
    EXPECT_TRUE(near(at(*rt->newImage(), 4, 4), Color4B(255, 0, 0, 128), 3));

    auto over = RenderTarget::create(8, 8);
    over->beginWithClear(0, 0, 1, 1);
    over->visitNode(rt->getSprite());
    over->end();
    EXPECT_TRUE(near(at(*over->newImage(), 4, 4), Color4B(128, 0, 127, 255), 3));

    // Faded as a node, the colour fades with it.
    rt->getSprite()->setOpacity(128);
    over->beginWithClear(0, 0, 1, 1);
    over->visitNode(rt->getSprite());
    over->end();
    EXPECT_TRUE(near(at(*over->newImage(), 4, 4), Color4B(64, 0, 191, 255), 3));
    rt->getSprite()->setOpacity(255);

    // A translucent clear reads back as the colour asked for.
    rt->clear(0, 1, 0, 0.25f);
    EXPECT_TRUE(near(at(*rt->newImage(), 1, 1), Color4B(0, 255, 0, 64), 3));
}

// The player's work outlives a lost GPU context: whichever way a render target got its picture,
// on a new renderer it reads back and shows pixel for pixel as before, and drawing goes on over
// it. A bare render-target texture keeps nothing: it comes back transparent and says so.
TEST_F(RenderTargetTest, ItsPictureOutlivesALostContext) {
    auto picture = patterned(37, 11);
    picture->setPosition(7.3f, 8.6f);
    picture->setRotation(23);
    picture->setScale(1.7f);
    auto veil = LayerColor::create(Color4B(20, 200, 90, 100), 10, 6);

    struct Case {
        const char* what;
        std::function<void(RenderTarget&)> make;
    };
    const Case cases[] = {
        {"nodes drawn",
         [&](RenderTarget& rt) {
             rt.beginWithClear(0, 0, 0, 0);
             rt.visitNode(picture.get());
             rt.visitNode(veil.get());
             rt.end();
         }},
        {"a node drawn by itself", [&](RenderTarget& rt) { rt.visitNode(picture.get()); }},
        {"a clear outside drawing", [](RenderTarget& rt) { rt.clear(0.2f, 0.4f, 0.6f, 0.5f); }},
        {"a clear without a renderer",
         [this](RenderTarget& rt) {
             Director::getInstance()->setRenderer(nullptr);
             rt.beginWithClear(1, 0.5f, 0, 1);
             rt.end();
             Director::getInstance()->setRenderer(renderer_.get());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rt = RenderTarget::create(16, 16);
        c.make(*rt);
        auto before = rt->newImage();  // uploaded (a clear without a renderer, too) and read back
        auto shownBefore = capture(rt->getSprite(), 16);
        loseContext();
        auto after = rt->newImage();
        ASSERT_EQ(after->dataLength(), before->dataLength());
        EXPECT_TRUE(std::equal(before->data(), before->data() + before->dataLength(), after->data()));
        auto shownAfter = capture(rt->getSprite(), 16);
        EXPECT_TRUE(std::equal(shownBefore->data(), shownBefore->data() + shownBefore->dataLength(),
                               shownAfter->data()));

        // Drawing on over the picture given back.
        loseContext();
        auto corner = LayerColor::create(Color4B(0, 0, 255, 255), 2, 2);
        rt->begin();
        rt->visitNode(corner.get());
        rt->end();
        auto more = rt->newImage();
        EXPECT_TRUE(near(atPoint(*more, 1, 1), kBlue));
        EXPECT_EQ(atPoint(*more, 12, 12), atPoint(*before, 12, 12));
    }

    auto bare = Texture::createRenderTarget(8, 8);
    ASSERT_TRUE(renderer_->beginTarget(bare.get()));
    renderer_->clearTarget(kRed);
    renderer_->endTarget();
    EXPECT_TRUE(near(at(*bare->newImage(), 4, 4), kRed));
    EXPECT_FALSE(bare->isContentLost());
    loseContext();
    EXPECT_TRUE(near(at(*bare->newImage(), 4, 4), kClear));
    EXPECT_TRUE(bare->isContentLost());
}

// What the textures hold is counted: a render target's GPU surface (4 bytes a pixel) and its kept
// copy (packed: two flat halves take a few words), until it goes; a bare render-target texture
// keeps no copy. A room change lets the
// kept ones' GPU surfaces go, and one given its copy back holds that copy only once.
TEST_F(RenderTargetTest, HeldBytesAreCounted) {
    const size_t gpu = Texture::gpuBytesHeld(), kept = Texture::keptBytesHeld();
    {
        auto rt = redOverBlue();
        const size_t packed = packedBytes(rt->getTexture());
        EXPECT_LT(packed, 16u * 4);
        EXPECT_EQ(Texture::gpuBytesHeld() - gpu, 16u * 16 * 4);
        EXPECT_EQ(Texture::keptBytesHeld() - kept, packed);
        auto bare = Texture::createRenderTarget(8, 4);
        ASSERT_TRUE(renderer_->beginTarget(bare.get()));
        renderer_->endTarget();
        EXPECT_EQ(Texture::gpuBytesHeld() - gpu, 16u * 16 * 4 + 8 * 4 * 4);
        EXPECT_EQ(Texture::keptBytesHeld() - kept, packed);

        // Let go while nothing shows it (a room change), the kept one holds no GPU object until
        // it is wanted again, and then shows as it was; the bare one keeps its own.
        const RefPtr<Image> before = capture(rt->getSprite(), 16);
        Director::getInstance()->purgeCachedData();
        EXPECT_EQ(Texture::gpuBytesHeld() - gpu, 8u * 4 * 4);
        EXPECT_TRUE(near(at(*rt->newImage(), 3, 0), kRed));  // read from the copy
        EXPECT_EQ(Texture::gpuBytesHeld() - gpu, 8u * 4 * 4);
        const RefPtr<Image> after = capture(rt->getSprite(), 16);
        EXPECT_TRUE(std::equal(before->data(), before->data() + before->dataLength(), after->data()));
        EXPECT_EQ(Texture::gpuBytesHeld() - gpu, 16u * 16 * 4 + 8 * 4 * 4);
        // Given back, the copy is held once: what was handed to the GPU is let go whole.
        EXPECT_EQ(rt->getTexture()->cpuPixels().capacity(), 0u);
        EXPECT_EQ(Texture::keptBytesHeld() - kept, packed);

        // One let go by itself (a capture nothing shows any more); one without a copy keeps its own.
        EXPECT_TRUE(rt->getTexture()->releaseKeptGpuObject());
        EXPECT_FALSE(rt->getTexture()->releaseKeptGpuObject());
        EXPECT_FALSE(bare->releaseKeptGpuObject());
        EXPECT_EQ(Texture::gpuBytesHeld() - gpu, 8u * 4 * 4);
        const RefPtr<Image> again = capture(rt->getSprite(), 16);
        EXPECT_TRUE(std::equal(before->data(), before->data() + before->dataLength(), again->data()));
    }
    EXPECT_EQ(Texture::gpuBytesHeld(), gpu);
    EXPECT_EQ(Texture::keptBytesHeld(), kept);
}

// A finished picture keeps only what shows: the stored texture shrinks to the box of what is not
// transparent (plus the filter's pixel), while the render target, its sprite and a sprite on its
// frame keep the whole size and draw the same pixels, however they are placed, and through a
// lost context. Drawing into it again gives it back its whole size.
TEST_F(RenderTargetTest, KeepingOnlyWhatShowsStoresLessAndShowsTheSame) {
    auto picture = patterned(53, 7);
    picture->setPosition(20.3f, 14.6f);
    picture->setRotation(31);
    picture->setScale(2.3f);
    auto rt = RenderTarget::create(48, 40);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(picture.get());
    rt->end();

    // The picture drawn as the game shows captures: the render target as a node, and a sprite on
    // its sprite's frame (upright again), at a few placements.
    struct Placement {
        Vec2 at;
        float scaleX, scaleY, rotation;
    };
    const Placement placements[] = {
        {{24, 20}, 1, 1, 0}, {{20.5f, 23.25f}, 0.27f, 0.27f, 0}, {{30, 18}, 1.37f, 1.37f, 12}, {{26, 21}, -1, 1, 0}};
    auto shows = [&](Node* node) {
        std::vector<RefPtr<Image>> out;
        for (const Placement& p : placements) {
            node->setPosition(p.at);
            node->setScale(p.scaleX, p.scaleY);
            node->setRotation(p.rotation);
            out.push_back(capture(node, 64));
        }
        return out;
    };
    auto onFrame = [&] {
        auto s = Sprite::createWithSpriteFrame(rt->getSprite()->getSpriteFrame());
        s->setFlippedY(true);
        return s;
    };
    auto same = [](const Image& a, const Image& b) {
        return a.dataLength() == b.dataLength() && std::equal(a.data(), a.data() + a.dataLength(), b.data());
    };
    const RefPtr<Image> before = rt->newImage();
    const auto nodeBefore = shows(rt.get());
    const auto frameBefore = shows(onFrame().get());
    const size_t kept = Texture::keptBytesHeld(), wholeBytes = packedBytes(rt->getTexture());

    rt->keepOnlyWhatShows();
    const Rect stored = rt->getStoredRect();
    EXPECT_LT(stored.size.width * stored.size.height, 48 * 40 / 2);
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), static_cast<int>(stored.size.width));
    EXPECT_EQ(Texture::keptBytesHeld(), kept - wholeBytes + packedBytes(rt->getTexture()));
    EXPECT_EQ(rt->getPixelsWide(), 48);
    EXPECT_EQ(rt->getContentSize(), Size(48, 40));
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(48, 40));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass ? "after a lost context" : "trimmed");
        EXPECT_TRUE(same(*rt->newImage(), *before));
        const auto node = shows(rt.get()), frame = shows(onFrame().get());
        for (size_t i = 0; i < std::size(placements); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(same(*node[i], *nodeBefore[i]));
            EXPECT_TRUE(same(*frame[i], *frameBefore[i]));
        }
        loseContext();
    }

    // Drawn into again: whole again, what it held still there.
    auto dot = LayerColor::create(Color4B(0, 0, 255, 255), 2, 2);
    dot->setPosition(44, 36);
    rt->visitNode(dot.get());
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), 48);
    EXPECT_EQ(rt->getStoredRect(), Rect(0, 0, 48, 40));
    auto redrawn = rt->newImage();
    EXPECT_TRUE(near(atPoint(*redrawn, 45, 37), kBlue));
    EXPECT_EQ(atPoint(*redrawn, 20, 14), atPoint(*before, 20, 14));

    // Nothing that shows keeps one transparent pixel; a picture that fills it stays whole.
    auto empty = RenderTarget::create(16, 16);
    empty->clear(0, 0, 0, 0);
    empty->keepOnlyWhatShows();
    EXPECT_EQ(empty->getStoredRect(), Rect(0, 0, 1, 1));
    EXPECT_TRUE(near(at(*empty->newImage(), 8, 8), kClear));
    auto full = redOverBlue();
    full->keepOnlyWhatShows();
    EXPECT_EQ(full->getStoredRect(), Rect(0, 0, 16, 16));
}

// SDL keeps one framebuffer per render-target size and leaves a deleted target attached to it:
// pictures of many sizes made and let go (a dragged girl's, trimmed captures) kept every size's
// last pixels in the driver until the renderer went.
TEST_F(RenderTargetTest, TargetsOfManySizesLetGoHoldNoMemory) {
    renderer_->setWindowPointSize({64, 64});
    long warm = 0;
    for (int i = 0; i < 24; ++i) {
        {
            RefPtr<Texture> target = Texture::createRenderTarget(400 + i, 1000);
            renderer_->beginFrame(kBlack);
            ASSERT_TRUE(renderer_->beginTarget(target.get()));
            renderer_->clearTarget(Color4B(10, 20, 30, 255));
            renderer_->endTarget();
            const Vertex quad[4] = {{{0, 0}, kWhite, {0, 0}}, {{64, 0}, kWhite, {1, 0}}, {{0, 64}, kWhite, {0, 1}},
                                    {{64, 64}, kWhite, {1, 1}}};
            renderer_->drawQuad(target.get(), quad, BlendMode::Normal);
            renderer_->endFrame();
        }
        // Once the driver's own buffers for drawing into targets are there.
        if (i == 3) warm = residentKiB();
    }
    EXPECT_EQ(Texture::gpuBytesHeld(), 0u);
#ifndef UNDER_ADDRESS_SANITIZER
    // Each size kept would be 1.6 MB more: 32 MB for the last 20.
    EXPECT_LE(residentKiB(), warm + 8192);
#else
    (void)warm;
#endif
    EXPECT_TRUE(warnings_.empty());
}
