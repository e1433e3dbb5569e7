/*
 * Checks the path from an atlas file on disk, through the sprite frame cache and the texture
 * cache, to the sprites and frame animations that show its regions. The fixture tests write a
 * small sheet, load it by path and look its frames up by name; the parser test works on text
 * alone. Both caches are process-wide singletons, so the fixture empties them after each test.
 * Warnings are part of the expected results: the tests check both the return values and what was
 * logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/action/Animate.h"
#include "engine/base/Log.h"
#include "engine/image/AtlasFile.h"
#include "engine/image/Image.h"
#include "engine/image/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/image/WarningLog.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A sheet of 32 x 16 with two regions, written to a scratch folder; no renderer is involved.
class SheetTest : public ::testing::Test {
protected:
    // The page is named by its full path, so the texture cache can later be asked for it by that
    // very string. The entry "bad.png" has one coordinate instead of two, which makes each
    // successful load log one skipped entry beside two good frames.
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Tests within one process reuse the name, which works because TearDown deletes the
        // folder.
        dir_ = fs::temp_directory_path() / ("vexorine-sheet-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        ASSERT_TRUE(Image::create(32, 16)->savePNG((dir_ / "sheet.png").string()));
        write("sheet.atlas", R"({"pages": [{"image": ")" + (dir_ / "sheet.png").string() +
                                 R"(", "size": [32, 16], "regions": {
            "a.png": {"xy": [0, 0], "size": [10, 16]},
            "b.png": {"xy": [10, 4], "size": [22, 12]},
            "bad.png": {"xy": [1], "size": [2, 2]}}}]})");
    }
    // The next test uses the same paths and frame names, so anything left in the caches would
    // answer its lookups in place of its own files.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        fs::remove_all(dir_);
    }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. That lets a call stand directly where a file path is needed.
    std::string write(const std::string& name, const std::string& text) {
        const std::string p = (dir_ / name).string();
        std::ofstream(p) << text;
        return p;
    }
    std::string atlas() const { return (dir_ / "sheet.atlas").string(); }

    fs::path dir_;
    // As a member it exists before SetUp runs and until after TearDown.
    WarningLog warnings_;
};

}  // namespace

// One malformed region costs only itself: the load still succeeds and the good regions get their
// names.
TEST_F(SheetTest, AtlasRegionsBecomeNamedFrames) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(atlas()));
    EXPECT_EQ(warnings_.count("missing asset: " + atlas() + " (atlas: skipped 1"), 1);  // the malformed region
    SpriteFrame* b = cache->getSpriteFrameByName("b.png");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getRect(), Rect(10, 4, 22, 12));
    // Frames of one page share a single texture object rather than each having a copy.
    EXPECT_EQ(cache->getSpriteFrameByName("a.png")->getTexture(), b->getTexture());
    EXPECT_EQ(cache->getSpriteFrameByName("bad.png"), nullptr);

    auto sprite = Sprite::createWithSpriteFrameName("b.png");
    EXPECT_EQ(sprite->getContentSize(), Size(22, 12));
    EXPECT_EQ(sprite->getFileName(), "b.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(b));
    sprite->setSpriteFrame("a.png");
    EXPECT_EQ(sprite->getContentSize(), Size(10, 16));
    EXPECT_EQ(sprite->getFileName(), "a.png");

    // Removal by file takes the names away even though the sprite was just set to "a.png";
    // purgeCachedData, tested further down, spares sheets in use.
    cache->removeSpriteFramesFromFile(atlas());
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
}

TEST_F(SheetTest, BrokenSheetsAndUnknownFramesWarnWithoutCrashing) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    struct Case {
        const char* what;
        std::string file;
        const char* warning;
    };
    // The files are written while this table is built, so all of them exist before the first load.
    const Case cases[] = {
        {"missing atlas", (dir_ / "absent.atlas").string(), "missing asset:"},
        // Damage reaches the warnings the runner collects, as a missing asset.
        {"not JSON", write("junk.atlas", "{\"pages\": [ {"), "missing asset: "},
        {"no pages", write("nopages.atlas", "{\"regions\": {}}"), "missing asset: "},
        {"bad regions", write("badregions.atlas", R"({"pages": [{"image": ")" + (dir_ / "sheet.png").string() +
                                                      R"(", "regions": {"z.png": {"xy": [0, -1], "size": [1, 1]},
                                                      "y.png": {"xy": [0, 0], "size": [0, 1]}}}]})"),
         "missing asset: "},
        {"missing page image", write("nopic.atlas", R"({"pages": [{"image": "/nonexistent/p.png", "regions":
             {"z.png": {"xy": [0, 0], "size": [1, 1]}}}]})"), "missing asset: /nonexistent/p.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        warnings_.clear();
        EXPECT_FALSE(cache->addSpriteFramesWithFile(c.file));
        // Exactly one warning per file, also for "bad regions", where both entries are unusable:
        // one has a negative y, the other a zero width.
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_.lines[0].find(c.warning), std::string::npos) << warnings_.lines[0];
    }
    // In "nopic.atlas" this region is well formed, but its page image cannot be loaded, so no
    // frame may be registered for it either.
    EXPECT_EQ(cache->getSpriteFrameByName("z.png"), nullptr);

    warnings_.clear();
    // An unknown name gives an empty sprite that remembers the name, not null, so callers can go
    // on using it.
    auto sprite = Sprite::createWithSpriteFrameName("nothing.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getFileName(), "nothing.png");
    EXPECT_EQ(warnings_.count("missing asset: nothing.png"), 1);
}

// The sprite's size follows whatever it shows; flips are kept apart from the picture.
TEST_F(SheetTest, SpriteContentSizeFollowsPicture) {
    auto sprite = Sprite::create((dir_ / "sheet.png").string());
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_STREQ(sprite->typeName(), "Sprite");
    sprite->setTextureRect(Rect(4, 4, 100, 100));  // clamped to the texture
    // From (4, 4) the 32 x 16 texture has 32 - 4 = 28 columns and 16 - 4 = 12 rows left.
    EXPECT_EQ(sprite->getContentSize(), Size(28, 12));
    auto small = Texture::create(Image::create(3, 5).get());
    sprite->setTexture(small.get());
    EXPECT_EQ(sprite->getContentSize(), Size(3, 5));
    EXPECT_EQ(sprite->getTexture(), small.get());
    sprite->setFlippedX(true);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    // The cast selects the overload that takes a frame, since setSpriteFrame also accepts a name.
    sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getTexture(), nullptr);
}

// Frame i shows from i × delay into each loop; the original frame comes back when asked for.
TEST_F(SheetTest, AnimateStepsFramesAndRestores) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas());
    auto original = Texture::create(Image::create(7, 7).get());
    auto sprite = Sprite::createWithTexture(original.get());
    auto animation = Animation::create();
    animation->addSpriteFrameWithName("a.png");
    animation->addSpriteFrameWithName("b.png");
    animation->addSpriteFrameWithName("missing.png");  // skipped, with a warning
    EXPECT_EQ(warnings_.count("missing asset: missing.png"), 1);
    animation->setDelayPerUnit(0.1f);
    animation->setLoops(2);
    animation->setRestoreOriginalFrame(true);
    auto animate = Animate::create(animation.get());
    // Two frames x 0.1 s x 2 loops; the skipped third name adds no time.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);

    animate->startWithTarget(sprite.get());
    // Elapsed time runs 0.01, 0.11, 0.21, 0.31, 0.40. At 0.21 the second loop has begun, so
    // "a.png" is back; at 0.40 the action is over and must stay on "b.png" instead of wrapping
    // round. The first 0.01 keeps the middle samples off the frame boundaries, where float
    // rounding could decide.
    const struct {
        float dt;
        const char* shown;
    } steps[] = {{0.01f, "a.png"}, {0.1f, "b.png"}, {0.1f, "a.png"}, {0.1f, "b.png"}, {0.09f, "b.png"}};
    for (const auto& s : steps) {
        animate->step(s.dt);
        EXPECT_EQ(sprite->getFileName(), s.shown) << "after " << animate->getElapsed();
    }
    EXPECT_TRUE(animate->isDone());
    animate->stop();
    EXPECT_EQ(sprite->getTexture(), original.get());
    EXPECT_EQ(sprite->getContentSize(), Size(7, 7));

    // Without restore the last frame stays; a clone plays the same animation afresh.
    animation->setRestoreOriginalFrame(false);
    // The flag was changed on the animation after the first action was made, and the clone follows
    // it.
    auto again = animate->clone();
    again->startWithTarget(sprite.get());
    // One step far beyond the 0.4 s duration must land on the last frame.
    again->step(1.0f);
    again->stop();
    EXPECT_EQ(sprite->getFileName(), "b.png");
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

// A page may leave out its size or have no regions, and an unknown key such as "//" does not fail
// the parse.
TEST(AtlasFile, ParsesPagesAndRegions) {
    AtlasFile atlas;
    ASSERT_TRUE(AtlasFile::parse(R"({"pages": [
        {"image": "p1.png", "size": [64, 32], "regions": {"x": {"xy": [1, 2], "size": [3, 4]}}},
        {"image": "p2.png", "regions": {}}], "//": "comment"})", "t.atlas", atlas));
    ASSERT_EQ(atlas.pages.size(), 2u);
    EXPECT_EQ(atlas.pages[0].image, "p1.png");
    EXPECT_EQ(atlas.pages[0].size, Size(64, 32));
    EXPECT_EQ(atlas.pages[0].regions.at("x"), Rect(1, 2, 3, 4));
    EXPECT_TRUE(atlas.pages[1].regions.empty());
}

// A room change drops a sheet only when nothing holds any of its frames or its page, and drops it
// whole, so the next request loads it again; a sheet still in use keeps every frame.
TEST_F(SheetTest, PurgeDropsSheetsNothingHoldsAndKeepsHeldOnesWhole) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    const std::string page = (dir_ / "sheet.png").string();
    struct Case {
        const char* holder;
        std::function<RefPtr<Ref>()> hold;
    };
    // Each holder is made by a function because the sheet has to be loaded first, and every round
    // ends with it purged. The last one holds only the page's texture and no frame, yet must keep
    // the whole sheet.
    const Case cases[] = {
        {"a sprite showing a frame", [] { return RefPtr<Ref>(Sprite::createWithSpriteFrameName("a.png")); }},
        {"the frame itself", [frames] { return RefPtr<Ref>(frames->getSpriteFrameByName("b.png")); }},
        {"a sprite on the page picture",
         [textures, page] { return RefPtr<Ref>(Sprite::createWithTexture(textures->getTextureForKey(page))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        ASSERT_TRUE(frames->addSpriteFramesWithFile(atlas()));
        RefPtr<Ref> holder = c.hold();
        ASSERT_TRUE(holder);
        Director::getInstance()->purgeCachedData();
        EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(atlas()));
        EXPECT_TRUE(frames->getSpriteFrameByName("a.png"));
        EXPECT_TRUE(frames->getSpriteFrameByName("b.png"));
        EXPECT_TRUE(textures->getTextureForKey(page));

        // Letting go of the holder is the only change between the two purges, so it alone accounts
        // for the different outcome.
        holder = nullptr;
        Director::getInstance()->purgeCachedData();
        EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded(atlas()));
        EXPECT_EQ(frames->getSpriteFrameByName("a.png"), nullptr);
        EXPECT_EQ(textures->getTextureForKey(page), nullptr);
    }

    // A frame added by itself goes when nothing holds it, and stays while something does.
    RefPtr<Texture> loose = Texture::create(Image::create(4, 4).get());
    // No variable keeps this frame, whereas "kept.png" below has a reference outside the cache.
    frames->addSpriteFrame(SpriteFrame::create(loose.get(), "loose.png"), "loose.png");
    RefPtr<SpriteFrame> kept = SpriteFrame::create(loose.get(), "kept.png");
    frames->addSpriteFrame(kept.get(), "kept.png");
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(frames->getSpriteFrameByName("loose.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("kept.png"), kept.get());
    // Nothing went missing but the sheet's own malformed region, reported at each load.
    EXPECT_EQ(warnings_.count("missing"), warnings_.count("skipped 1 malformed entries"));

    // The next request decodes the page again (here it is gone, so it says so).
    fs::remove(page);
    // With the file gone, this load could succeed only if the purge had left the page's texture in
    // the cache.
    EXPECT_FALSE(frames->addSpriteFramesWithFile(atlas()));
    EXPECT_EQ(warnings_.count("missing asset: " + page), 1);
}
