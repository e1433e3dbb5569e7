// Paint surfaces: the picture caches, the range test, wiping a canvas, and how the changed
// canvas reaches the sprite.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/image/Texture.h"
#include "engine/image/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/game/painting/PaintProbe.h"

using engine::Image;
using engine::RefPtr;
using engine::Sprite;
using engine::Texture;

namespace {

// Paints on a 16 x 12 canvas loaded from a PNG file and compares canvas bytes and the sprite
// texture's CPU pixels with what should be there. The fixture writes a canvas and a source file
// into a folder named after the running test, so tests don't share pictures. A test registers them
// with addDrawImage, then each dab() queues one disk and runs one update to paint it. The texture
// cache is shared by the whole process, so it is emptied after each test.
class PaintSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setPrintEnabled(false);
        dir = scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        canvasFile = write("face.png", filledImage(16, 12, 10, 20, 30, 255));
        sourceFile = write("paint.png", filledImage(16, 12, 200, 100, 50, 255));
    }
    void TearDown() override {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Log::setPrintEnabled(true);
    }
    std::string write(const std::string& name, const RefPtr<Image>& image) {
        const std::string path = dir + "/" + name;
        EXPECT_TRUE(image->savePNG(path));
        return path;
    }
    // A copy disk at the point, painted at once.
    void dab(float x, float y) {
        // One disk is far below the 100 rectangles a copy step takes, so the single update that
        // follows empties the queue.
        painter->decodePointVector(engine::Vec2(x, y));
        painter->update(0.05f);
    }
    bool textureShowsCanvas(const Texture* texture, const Image* canvas) const {
        // The sizes are compared first because std::equal reads as many bytes from the texture as
        // the canvas holds. A null texture counts as not showing it.
        return texture && texture->cpuPixels().size() == canvas->dataLength() &&
               std::equal(canvas->data(), canvas->data() + canvas->dataLength(), texture->cpuPixels().begin());
    }

    std::string dir, canvasFile, sourceFile;
    RefPtr<PaintProbe> painter = engine::makeRef<PaintProbe>();
};

TEST_F(PaintSurfaceTest, CachesHandOutOnePicturePerNameAndKind) {
    Image* canvas = painter->getInitImageIcon(canvasFile);
    EXPECT_EQ(painter->getInitImageIcon(canvasFile), canvas);
    // The width shows that the file was decoded; two equal pointers to an empty picture would pass
    // the check above.
    EXPECT_EQ(canvas->width(), 16);
    // The source cache is its own: painting from a picture never changes a canvas of that name.
    EXPECT_NE(painter->getDrawImageIcon(canvasFile), canvas);
    EXPECT_EQ(painter->initImageIcons.size(), 1u);
    EXPECT_EQ(painter->drawImageIcons.size(), 1u);
}

TEST_F(PaintSurfaceTest, RangeNamesWithoutPngMeanNoLimit) {
    EXPECT_EQ(painter->getRangeImageIcon(""), nullptr);
    EXPECT_EQ(painter->getRangeImageIcon("mask"), nullptr);
    // A refused name leaves no entry behind, not even a null one.
    EXPECT_TRUE(painter->rangeImageIcons.empty());
    EXPECT_NE(painter->getRangeImageIcon(canvasFile), nullptr);

    painter->addDrawImage(nullptr, canvasFile, sourceFile, "mask", DRAW_COPY, 3, false);
    dab(8, 6);
    EXPECT_TRUE(painter->isTextureDirty);
}

TEST_F(PaintSurfaceTest, RangeTestReadsAlphaInsideAndAllowsEverythingOutside) {
    EXPECT_TRUE(painter->getIsRange(3, 3)) << "no range image";
    // 4 x 3 range: alpha 0 except at column 2 of its bottom row (point (2, 1)).
    RefPtr<Image> range = filledImage(4, 3, 255, 255, 255, 0);
    // Row 2 is the bottom of three rows, so it holds point y = 1, and the byte set is (2 * 4 + 2)
    // * 4 + 3 = 43. Alpha 1 is enough: the test is for nonzero, not for a threshold.
    range->data()[(2 * 4 + 2) * 4 + 3] = 1;
    painter->setRangeImage(range.get());
    // The first four points lie on the range image. The last four miss it by one: right, left,
    // above (row 3 - 4 = -1) and below (row 3 - 0 = 3).
    const struct {
        int x, y;
        bool inRange;
    } cases[] = {{2, 1, true}, {1, 1, false}, {3, 3, false}, {0, 2, false},
                 {4, 1, true}, {-1, 1, true}, {2, 4, true},  {2, 0, true}};
    for (const auto& c : cases) EXPECT_EQ(painter->getIsRange(c.x, c.y), c.inRange) << c.x << "," << c.y;
}

TEST_F(PaintSurfaceTest, ClearDrawImageWipesTheCanvasInPlace) {
    painter->addDrawImage(nullptr, canvasFile, sourceFile, "", DRAW_COPY, 4, false);
    Image* canvas = painter->getInitImage();
    RefPtr<Image> pristine = canvas->clone();
    dab(8, 6);
    // Without a visible change here, the comparisons after the wipe would hold even if wiping did
    // nothing.
    ASSERT_FALSE(samePixels(*canvas, *pristine));
    RefPtr<Image> painted = canvas->clone();

    painter->clearDrawImage(dir + "/unknown.png");
    painter->clearDrawImage(sourceFile);  // a source, not a canvas
    EXPECT_TRUE(samePixels(*canvas, *painted));

    painter->clearDrawImage(canvasFile);
    // The same Image object must survive the wipe, since the painter and this test go on using the
    // pointer they already hold.
    EXPECT_EQ(painter->getInitImageIcon(canvasFile), canvas);
    EXPECT_TRUE(samePixels(*canvas, *pristine));
}

TEST_F(PaintSurfaceTest, UnreadablePicturesPaintNothing) {
    const std::string missing = dir + "/missing.png";
    // The first pair lacks the canvas, the second the source.
    for (const auto& [canvasName, sourceName] : {std::pair{missing, sourceFile}, std::pair{canvasFile, missing}}) {
        painter->addDrawImage(nullptr, canvasName, sourceName, "", DRAW_COPY, 4, true);
        // The canvas is dereferenced here, so an unreadable file must still leave an Image
        // registered rather than null.
        RefPtr<Image> before = painter->getInitImage()->clone();
        painter->onBeganTouch(engine::Vec2(2, 2));
        painter->onMovedTouch(engine::Vec2(12, 9), true);
        while (!painter->drawRectQueue.empty()) painter->update(0.05f);
        EXPECT_FALSE(painter->isTextureDirty);
        EXPECT_TRUE(samePixels(*painter->getInitImage(), *before));
    }
}

TEST_F(PaintSurfaceTest, SpriteGetsItsOwnTextureThenUpdatesInPlace) {
    RefPtr<Sprite> sprite = Sprite::create(canvasFile);
    Texture* fileTexture = sprite->getTexture();
    ASSERT_NE(fileTexture, nullptr);
    // A copy of the file texture's pixels from before painting, to show later that they stayed as
    // they were.
    RefPtr<Image> filePixels = fileTexture->newImage();

    painter->addDrawImage(sprite.get(), canvasFile, sourceFile, "", DRAW_COPY, 3, false);
    Image* canvas = painter->getInitImage();
    dab(4, 4);
    Texture* shown = sprite->getTexture();
    ASSERT_NE(shown, fileTexture) << "the file's shared texture is never painted on";
    EXPECT_TRUE(samePixels(*fileTexture->newImage(), *filePixels));
    EXPECT_TRUE(textureShowsCanvas(shown, canvas));

    dab(12, 9);
    EXPECT_EQ(sprite->getTexture(), shown) << "later steps update the same texture";
    EXPECT_TRUE(textureShowsCanvas(shown, canvas));

    // A step that changes nothing leaves the texture alone.
    shown->markUploaded();
    // Alpha 0 over the full canvas size puts every point out of range. With the upload mark just
    // cleared, any write to the texture would set it again.
    RefPtr<Image> closed = filledImage(16, 12, 0, 0, 0, 0);
    painter->setRangeImage(closed.get());
    dab(8, 6);
    EXPECT_FALSE(shown->needsUpload());
    painter->setRangeImage(nullptr);

    // After a wipe the room resets the sprite's picture; the next step shows the whole canvas.
    painter->clearDrawImage(canvasFile);
    sprite->setTexture(canvasFile);
    dab(8, 6);
    EXPECT_TRUE(textureShowsCanvas(sprite->getTexture(), canvas));
}

TEST_F(PaintSurfaceTest, PaintWithoutASpriteStillReachesTheSpriteLater) {
    RefPtr<Sprite> sprite = Sprite::create();
    painter->addDrawImage(sprite.get(), canvasFile, sourceFile, "", DRAW_COPY, 3, false);
    dab(4, 4);
    // Painted while no sprite is registered, then the same sprite again.
    painter->drawSprite = nullptr;
    // This disk changes the canvas while there is no sprite to show it.
    dab(12, 9);
    painter->drawSprite = sprite;
    // With radius 3 this disk stays well clear of the one at (12, 9), so the texture matches only
    // if the earlier change is carried over as well.
    dab(2, 2);
    EXPECT_TRUE(textureShowsCanvas(sprite->getTexture(), painter->getInitImage()));
}

}  // namespace
