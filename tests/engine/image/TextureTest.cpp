#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/image/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/engine/image/WarningLog.h"

using namespace engine;

// No renderer anywhere here: game logic builds pictures without a window.
TEST(Texture, KeepsPixelsAndTracksChangedRows) {
    ASSERT_EQ(Director::getInstance()->getRenderer(), nullptr);
    auto img = Image::create(8, 6);
    img->data()[0] = 9;
    auto tex = Texture::create(img.get());
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->getContentSize(), Size(8, 6));
    EXPECT_TRUE(tex->needsUpload());
    tex->markUploaded();

    img->data()[(3 * 8 + 5) * 4 + 1] = 200;
    img->data()[(4 * 8 + 2) * 4 + 2] = 100;
    img->data()[(0 * 8 + 1) * 4] = 77;  // outside the region: must not be copied
    ASSERT_TRUE(tex->updateWithImage(img.get(), 2, 3, 4, 2));
    EXPECT_EQ(tex->dirtyTop(), 3);
    EXPECT_EQ(tex->dirtyBottom(), 5);
    auto copy = tex->newImage();
    EXPECT_EQ(copy->data()[(3 * 8 + 5) * 4 + 1], 200);
    EXPECT_EQ(copy->data()[(4 * 8 + 2) * 4 + 2], 100);
    EXPECT_EQ(copy->data()[4], 0);
    EXPECT_EQ(copy->data()[0], 9);

    // A second region widens the rows to upload; one off the picture is ignored.
    ASSERT_TRUE(tex->updateWithImage(img.get(), 0, 0, 8, 1));
    EXPECT_EQ(tex->dirtyTop(), 0);
    EXPECT_EQ(tex->dirtyBottom(), 5);
    EXPECT_TRUE(tex->updateWithImage(img.get(), 20, 20, 4, 4));
    EXPECT_EQ(tex->dirtyBottom(), 5);
    // A picture of another size is not a region of this one.
    EXPECT_FALSE(tex->updateWithImage(Image::create(3, 3).get(), 0, 0, 3, 3));

    EXPECT_FALSE(Texture::create(nullptr));
    EXPECT_FALSE(Texture::create(Image::create().get()));
    EXPECT_FALSE(Texture::createRenderTarget(0, 5));
}

TEST(TextureCache, DecodesEachFileOnceAndWarnsForMissingOnes) {
    namespace fs = std::filesystem;
    const fs::path file = fs::temp_directory_path() / "vexorine-texture-cache-test.png";
    ASSERT_TRUE(Image::create(5, 3)->savePNG(file.string()));
    TextureCache* cache = TextureCache::getInstance();
    Texture* a = cache->addImage(file.string());
    ASSERT_TRUE(a);
    fs::remove(file);  // a second request must not need the file again
    EXPECT_EQ(cache->addImage(file.string()), a);
    EXPECT_EQ(a->getContentSize(), Size(5, 3));
    EXPECT_EQ(a->getFileName(), file.string());

    WarningLog warnings;
    EXPECT_EQ(cache->addImage("/nonexistent/x.png"), nullptr);
    EXPECT_EQ(warnings.count("missing asset: /nonexistent/x.png"), 1);
    EXPECT_EQ(cache->getTextureForKey("/nonexistent/x.png"), nullptr);
    EXPECT_EQ(warnings.size(), 1u);

    // Only textures nothing else holds are dropped; dropping never frees one in use.
    RefPtr<Texture> held(a);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(file.string()), a);
    held = nullptr;
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(file.string()), nullptr);
    held = cache->addImage(Image::create(2, 2).get(), "painted");
    cache->removeAllTextures();
    EXPECT_EQ(cache->size(), 0u);
    EXPECT_EQ(held->getPixelsWide(), 2);
}

// A picture of one colour may never be uploaded (it draws as a colour quad): it keeps no CPU copy
// from the start, and gives its pixels from its file; any other keeps its copy until uploaded.
TEST(TextureCache, PicturesOfOneColourKeepNoCopy) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path();
    const fs::path plainFile = dir / "vexorine-cache-plain.png", mixedFile = dir / "vexorine-cache-mixed.png",
                   clearFile = dir / "vexorine-cache-clear.png";
    auto plain = Image::create(6, 4);
    for (size_t i = 0; i < plain->dataLength(); i += 4)
        plain->data()[i] = 10, plain->data()[i + 1] = 20, plain->data()[i + 2] = 30, plain->data()[i + 3] = 255;
    auto mixed = plain->clone();
    mixed->data()[5 * 4] = 99;
    ASSERT_TRUE(plain->savePNG(plainFile.string()));
    ASSERT_TRUE(mixed->savePNG(mixedFile.string()));
    ASSERT_TRUE(Image::create(6, 4)->savePNG(clearFile.string()));

    TextureCache* cache = TextureCache::getInstance();
    Texture* one = cache->addImage(plainFile.string());
    Texture* two = cache->addImage(mixedFile.string());
    Texture* none = cache->addImage(clearFile.string());
    ASSERT_TRUE(one && two && none);
    EXPECT_FALSE(one->hasCpuPixels());
    EXPECT_FALSE(none->hasCpuPixels());
    EXPECT_TRUE(two->hasCpuPixels());
    EXPECT_TRUE(one->isUniform());
    auto back = one->newImage();
    ASSERT_EQ(back->dataLength(), plain->dataLength());
    EXPECT_TRUE(std::equal(back->data(), back->data() + back->dataLength(), plain->data()));
    EXPECT_TRUE(one->restoreCpuPixels());  // as an upload asks for them
    EXPECT_TRUE(one->hasCpuPixels());
    for (const fs::path& f : {plainFile, mixedFile, clearFile}) {
        cache->removeTextureForKey(f.string());
        fs::remove(f);
    }
}

namespace {

// A w x h picture, transparent but for the pixels of `box` (x, y, w, h from the top-left), which
// get alpha `a`.
RefPtr<Image> pictureWith(int w, int h, const Rect& box, uint8_t a) {
    auto img = Image::create(w, h);
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y)
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
            uint8_t* p = img->data() + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = 200, p[1] = 100, p[2] = 50, p[3] = a;
        }
    return img;
}

}  // namespace

// What can show is the box of the pixels that are not fully transparent, one pixel wider on every
// side that has room, for the filter; a picture every pixel of which is opaque says so.
TEST(Texture, OpaqueBoundsFromThePixels) {
    struct Case {
        const char* what;
        Rect content;
        uint8_t alpha;
        Rect bounds;
        bool opaque;
    };
    const Case cases[] = {
        {"inside", Rect(5, 3, 4, 2), 255, Rect(4, 2, 6, 4), false},
        {"faint pixel", Rect(7, 6, 1, 1), 1, Rect(6, 5, 3, 3), false},
        {"at the corners", Rect(0, 0, 16, 10), 128, Rect(0, 0, 16, 10), false},
        {"touching the left and bottom edges", Rect(0, 4, 3, 6), 255, Rect(0, 3, 4, 7), false},
        {"all opaque", Rect(0, 0, 16, 10), 255, Rect(0, 0, 16, 10), true},
        {"nothing", Rect(), 0, Rect(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tex = Texture::create(pictureWith(16, 10, c.content, c.alpha).get());
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->getOpaqueBounds(), c.bounds);
        EXPECT_EQ(tex->isOpaque(), c.opaque);
        EXPECT_EQ(tex->getContentSize(), Size(16, 10));
    }
    // A render target may hold anything.
    auto target = Texture::createRenderTarget(12, 7);
    EXPECT_EQ(target->getOpaqueBounds(), Rect(0, 0, 12, 7));
    EXPECT_FALSE(target->isOpaque());
}

// Painting onto a texture widens what can show by the rectangle painted (grown for the filter);
// a whole new picture is measured again.
TEST(Texture, OpaqueBoundsFollowUpdates) {
    auto canvas = pictureWith(20, 20, Rect(8, 8, 2, 2), 255);
    auto tex = Texture::create(canvas.get());
    EXPECT_EQ(tex->getOpaqueBounds(), Rect(7, 7, 4, 4));
    canvas->data()[(15 * 20 + 2) * 4 + 3] = 90;
    ASSERT_TRUE(tex->updateWithImage(canvas.get(), 1, 14, 3, 3));
    EXPECT_EQ(tex->getOpaqueBounds(), Rect(0, 7, 11, 11));

    ASSERT_TRUE(tex->updateWithImage(pictureWith(6, 4, Rect(0, 0, 6, 4), 255).get()));
    EXPECT_EQ(tex->getOpaqueBounds(), Rect(0, 0, 6, 4));
    EXPECT_TRUE(tex->isOpaque());
    // A translucent pixel painted in: no longer opaque.
    auto faded = pictureWith(6, 4, Rect(0, 0, 6, 4), 255);
    faded->data()[(2 * 6 + 3) * 4 + 3] = 200;
    ASSERT_TRUE(tex->updateWithImage(faded.get(), 3, 2, 1, 1));
    EXPECT_FALSE(tex->isOpaque());
}

// A part of a picture (a frame of a sheet) can show only where its own pixels, or the pixels the
// filter reads one beyond its edge, are not fully transparent; painting widens what can show.
TEST(Texture, OpaqueBoundsOfAPart) {
    // Two 6 x 4 patches of a 64 x 16 sheet: at (10, 2) and at (44, 9).
    auto sheet = pictureWith(64, 16, Rect(10, 2, 6, 4), 255);
    for (int y = 9; y < 13; ++y)
        for (int x = 44; x < 50; ++x) sheet->data()[(static_cast<size_t>(y) * 64 + x) * 4 + 3] = 90;
    auto tex = Texture::create(sheet.get());
    struct Case {
        const char* what;
        Rect part, contains, within;  // what it must hold, and what it must stay inside
    };
    const Case cases[] = {
        {"the first patch's frame", Rect(0, 0, 32, 16), Rect(9, 1, 8, 6), Rect(0, 0, 32, 16)},
        {"the second patch's frame", Rect(32, 0, 32, 16), Rect(43, 8, 8, 6), Rect(32, 0, 32, 16)},
        {"a frame reaching into a patch", Rect(14, 0, 20, 16), Rect(14, 1, 3, 6), Rect(14, 0, 20, 16)},
        {"the gap, a neighbour one pixel beyond its left edge", Rect(16, 0, 12, 8), Rect(16, 1, 1, 6),
         Rect(16, 0, 2, 8)},
        // An atlas region of absurd numbers: the whole sheet's patches, nothing wrapped.
        {"a part far beyond int's range", Rect(-1e38f, -1e38f, 3e38f, 3e38f), Rect(9, 1, 42, 13),
         Rect(0, 0, 64, 16)},
        {"a part from 2^31 on", Rect(-2147483648.0f, 0, 4294967296.0f, 16), Rect(9, 1, 42, 13), Rect(0, 0, 64, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect b = tex->getOpaqueBoundsWithin(c.part);
        EXPECT_LE(b.minX(), c.contains.minX());
        EXPECT_LE(b.minY(), c.contains.minY());
        EXPECT_GE(b.maxX(), c.contains.maxX());
        EXPECT_GE(b.maxY(), c.contains.maxY());
        EXPECT_GE(b.minX(), c.within.minX());
        EXPECT_GE(b.minY(), c.within.minY());
        EXPECT_LE(b.maxX(), c.within.maxX());
        EXPECT_LE(b.maxY(), c.within.maxY());
    }
    // Nothing shows in a transparent corner far from both patches...
    EXPECT_EQ(tex->getOpaqueBoundsWithin(Rect(40, 0, 8, 6)), Rect());
    // ...until something is painted there.
    const uint32_t version = tex->getBoundsVersion();
    sheet->data()[(2 * 64 + 44) * 4 + 3] = 255;
    ASSERT_TRUE(tex->updateWithImage(sheet.get(), 44, 2, 1, 1));
    EXPECT_NE(tex->getBoundsVersion(), version);
    const Rect painted = tex->getOpaqueBoundsWithin(Rect(40, 0, 8, 6));
    EXPECT_TRUE(painted.containsPoint(Vec2(44.5f, 2.5f)));
}

// A picture of one colour says so, and which; a pixel of another colour painted in ends it.
TEST(Texture, OneColourPictures) {
    auto plain = pictureWith(16, 10, Rect(0, 0, 16, 10), 140);
    auto tex = Texture::create(plain.get());
    EXPECT_TRUE(tex->isUniform());
    EXPECT_EQ(tex->getUniformColor(), Color4B(200, 100, 50, 140));
    EXPECT_TRUE(Texture::create(pictureWith(8, 8, Rect(), 0).get())->isUniform());  // all clear
    EXPECT_FALSE(Texture::create(pictureWith(8, 8, Rect(0, 0, 8, 7), 255).get())->isUniform());
    plain->data()[(3 * 16 + 5) * 4] = 201;
    ASSERT_TRUE(tex->updateWithImage(plain.get(), 4, 2, 3, 3));
    EXPECT_FALSE(tex->isUniform());
    EXPECT_FALSE(Texture::createRenderTarget(8, 8)->isUniform());
}
