#include <gtest/gtest.h>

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
