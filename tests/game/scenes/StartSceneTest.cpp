/*
 * Runs the start scene under the director with title files written by the tests, and reads the
 * outcome from the scene's fields, the static flags and the recorded audio and host calls. Time
 * moves through ticks and seconds, so each test opens the scene, lets frames pass, taps, and
 * checks what changed. The first fixture writes a small intact title; the one derived from it adds
 * an offscreen renderer and feeds in the pack's own title with parts broken. Title files have to
 * be in place, and cached textures dropped, before the scene is opened, because names stay the
 * same from one test or case to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/image/Image.h"
#include "engine/image/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApplication.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LogoMediator.h"
#include "game/scenes/StartScene.h"
#include "hosts/headless/WarningCollector.h"
#include "tests/game/GameTestSupport.h"

namespace {

// A title skeleton of our own: a 1 s intro, then a 1 s loop; the start button (180 x 90) sits on
// "bone33" at (376, 378) of the design space.
const char* const kKaichang = R"({
  "bones": [{"name": "root"}, {"name": "bone33", "parent": "root", "x": 376, "y": 378}],
  "slots": [{"name": "anjian", "bone": "bone33", "attachment": "anjian",
             "attachments": [{"name": "anjian", "width": 180, "height": 90}]}],
  "animations": {
    "kaichangkaishi": {"duration": 1.0, "bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}]}}},
    "kaichangchixu": {"duration": 1.0, "bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}]}}}
  }})";

class StartSceneTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        writeAsset("kaichang.json", kKaichang);
        // The button's picture: a white patch of a small page.
        writeAsset("kaichang.atlas", R"({"pages": [{"image": "kaichang.png", "size": [64, 32],
                                                      "regions": {"anjian": {"xy": [8, 4], "size": [45, 22]}}}]})");
        auto page = engine::Image::create(64, 32);
        // Every byte of the page is set to 255, alpha included, so the button's region is opaque
        // white wherever it is cut.
        std::fill(page->data(), page->data() + page->dataLength(), uint8_t{255});
        page->savePNG((assetDir / "kaichang.png").string());
        // The cache is shared and keyed by file name, so a texture loaded earlier under this name
        // would be used in place of the file just written.
        engine::TextureCache::getInstance()->removeTextureForKey("kaichang.png");
        engine::Image::create(8, 8)->savePNG((assetDir / "getfree.png").string());
        engine::TextureCache::getInstance()->removeTextureForKey("getfree.png");
    }
    // Gives null when nothing runs, when the running scene has no child, or when its first child
    // is something else. The launch test relies on this to tell that the logo is still up.
    StartScene* startScene() const {
        auto* running = engine::Director::getInstance()->getRunningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<StartScene*>(running->getChildren()[0].get());
    }
    // The frame after the replacement makes the new scene the running one, so startScene() can be
    // used as soon as this returns.
    void openStart(bool noStart) {
        engine::Director::getInstance()->replaceScene(StartScene::createScene(noStart));
        ticks(1);
    }
    // One frame passes between press and release, none after the release. Callers therefore see
    // the state right at the release and have to advance time themselves to see what follows.
    void tap(const engine::Vec2& p) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->touchBegan(0, p);
        ticks(1);
        dispatcher->touchEnded(0, p);
    }
    static constexpr engine::Vec2 kButton{376, 378};
};

TEST_F(StartSceneTest, LaunchShowsTheLogoForOneAndAHalfSeconds) {
    GameApplication app;
    const auto attributes = app.glContextAttributes();
    EXPECT_EQ(attributes.alpha, 8);
    EXPECT_EQ(attributes.depth, 24);
    EXPECT_EQ(attributes.stencil, 8);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"hideAdmobJNI"}));
    ticks(1);
    auto* logo = dynamic_cast<LogoMediator*>(
        engine::Director::getInstance()->getRunningScene()->getChildren()[0].get());
    ASSERT_NE(logo, nullptr);
    // The two waits bracket the 1.5 s: after 1.4 s the logo must still stand, and after 1.4 + 0.15
    // = 1.55 s it must be gone.
    seconds(1.4f);
    EXPECT_EQ(startScene(), nullptr);
    seconds(0.15f);
    ASSERT_NE(startScene(), nullptr);
    EXPECT_FALSE(StartScene::_isNoStart);
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"hideAdmobJNI"}));  // the start scene keeps the banner
    // The host's reports now reach the game.
    HostBridge::deliverRewardCache(true, 1);
    ticks(1);
    EXPECT_TRUE(ADManager::_isRewardCacheDone);
}

TEST_F(StartSceneTest, SplashCoversA640By960Screen) {
    const std::pair<engine::Size, float> cases[] = {
        {{640, 960}, 1.0f}, {{768, 1024}, 1.2f}, {{1536, 2048}, 2.4f}};
    // The splash covers the window, so the larger of the two ratios wins: at 768 x 1024 they are
    // 768 / 640 = 1.2 and 1024 / 960 = 1.07, and 1.2 is expected. At 1536 x 2048 it is 2.4 against
    // 2.13.
    for (const auto& [size, scale] : cases) {
        // The window is resized before the logo is created, since the splash is expected to be
        // scaled and centred for the size in force at creation.
        setWindow(size.width, size.height);
        auto logo = LogoMediator::create();
        ASSERT_EQ(logo->getChildrenCount(), 1u);
        auto* splash = dynamic_cast<engine::Sprite*>(logo->getChildren()[0].get());
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->getFileName(), "Default.png");
        EXPECT_FLOAT_EQ(splash->getScaleX(), scale);
        EXPECT_EQ(splash->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    }
}

TEST_F(StartSceneTest, BuildPlaysTitleMusicPreloadsAndKeepsTheBadge) {
    openStart(false);
    EXPECT_EQ(audio->backgroundMusic(), "start.mp3");
    std::vector<std::string> preloaded;
    for (const auto& c : audio->calls()) {
        if (c.op == "preloadEffect") preloaded.push_back(c.file);
    }
    // The comparison covers order and repeats: buttonup.mp3 is expected twice, so dropping the
    // second preload would fail here.
    EXPECT_EQ(preloaded,
              (std::vector<std::string>{"mianmo.mp3", "tiedongxi.mp3", "liftbutton.mp3", "shower.mp3",
                                        "buttonclothes.mp3", "buttonup.mp3", "takephotos.mp3", "buttonup.mp3",
                                        "jianzi.mp3", "fenpu.wav", "jump.mp3"}));
    // SetUp took this key out of the cache, so finding it again shows that building the scene
    // loaded it.
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey("getfree.png"), nullptr);
    EXPECT_TRUE(hostMethods().empty());
    StartScene* start = startScene();
    ASSERT_NE(start, nullptr);
    EXPECT_FLOAT_EQ(start->rootNode->getScaleX(), 1);
    EXPECT_EQ(start->rootNode->getPosition(), engine::Vec2(384, 512));
    EXPECT_EQ(start->kaichangSkeleton, nullptr);  // 0.1 s after entering the stage
    seconds(0.1f);
    ASSERT_NE(start->kaichangSkeleton, nullptr);
    // Minus half the design size undoes the root node's shift to the window's centre. Skeleton
    // coordinates then equal window coordinates: bone33 lands at 384 - 384 + 376 = 376 across and
    // 512 - 512 + 378 = 378 up, which is kButton.
    EXPECT_EQ(start->kaichangSkeleton->getPosition(), engine::Vec2(-384, -512));
    EXPECT_NE(start->anjianAttachment, nullptr);
    EXPECT_NE(start->bone33, nullptr);
}

TEST_F(StartSceneTest, FromTheHomeButtonTheBannerIsHiddenAtOnce) {
    // The argument is the only difference from the opening above, where the host is not called at
    // all; here the call is already recorded after the single frame openStart runs.
    openStart(true);
    EXPECT_TRUE(StartScene::_isNoStart);
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"hideAdmobJNI"}));
}

TEST_F(StartSceneTest, ButtonWorksOnlyAfterTheIntroAndOnlyOnce) {
    openStart(false);
    // The skeleton appears about 0.1 s after the scene, so its 1 s intro lasts until about 1.1 s.
    // The tap at 0.2 s and the checks at 0.8 s fall inside it; the next wait leads to 1.3 s,
    // inside the loop.
    seconds(0.2f);
    tap(kButton);  // during the intro
    seconds(0.6f);
    EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 0u);
    EXPECT_EQ(StartScene::isTouchedState, 0);

    seconds(0.5f);  // the intro has ended, the loop plays
    EXPECT_EQ(StartScene::isTouchedState, 1);
    // The button spans 286 to 466 across and 333 to 423 up, so this point misses it on both axes.
    // The miss must not use up the one press allowed.
    tap({100, 100});  // beside the button
    EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 0u);

    StartScene* start = startScene();
    // This is (465, 334), one unit inside the right edge at 466 and the lower edge at 333. It
    // would miss if the hit area were any smaller than the attachment.
    tap(kButton + engine::Vec2(89, -44));  // inside, near a corner
    EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 1u);
    // The state falls back to 0 at the press itself, before any frame runs, which is what shuts
    // out the second tap below.
    EXPECT_EQ(StartScene::isTouchedState, 0);
    ticks(1);  // the turning starts with the next frame
    // The angle is read once the turning is under way, so only the difference counts: three frames
    // at 20 degrees each lower the rotation by 60.
    const float turned = start->bone33->getRotation();
    ticks(3);
    EXPECT_FLOAT_EQ(start->bone33->getRotation(), turned - 60);
    tap(kButton);  // a second press while turning does nothing
    EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 1u);

    seconds(0.45f);
    ASSERT_NE(GameScene::gameScene, nullptr);
    // The game scene sits inside the running scene, so its parent is compared. This shows that it
    // is on stage and not merely created.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), GameScene::gameScene->getParent());
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    EXPECT_FALSE(GameScene::isrefresh);
    ASSERT_FALSE(hostMethods().empty());
    // Only the first host call is fixed; the room that opens may add others after it.
    EXPECT_EQ(hostMethods().front(), "showAdmobJNI");
    EXPECT_EQ(audio->backgroundMusic(), "select.mp3");
}

TEST_F(StartSceneTest, ADamagedTitleStillOffersTheStartButton) {
    // A button picture in the atlas (the page is a real picture) and one without.
    engine::Image::create(64, 32)->savePNG((assetDir / "title.png").string());
    // The expected size depends on the atlas: with a region for the button the fallback takes the
    // region's 40 x 20, and without one it is 200 x 200.
    const std::vector<std::pair<const char*, engine::Size>> atlases = {
        {R"({"pages": [{"image": "title.png", "size": [64, 32],
                        "regions": {"anjian": {"xy": [8, 4], "size": [40, 20]}}}]})",
         {40, 20}},
        {R"({"pages": []})", {200, 200}},
    };
    for (const auto& [atlas, size] : atlases) {
        SCOPED_TRACE(atlas);
        writeAsset("kaichang.json", R"({"bones": [{"name": "root"}, )");  // cut short
        writeAsset("kaichang.atlas", atlas);
        // Both rounds share one audio log, so the first round's button sound would break the
        // second round's expected count of 0.
        audio->clearCalls();
        openStart(false);
        seconds(0.2f);
        StartScene* start = startScene();
        ASSERT_NE(start, nullptr);
        ASSERT_NE(start->fallbackStartButton, nullptr);
        EXPECT_EQ(start->fallbackStartButton->getContentSize(), size);
        // The box is centred where the bone would have put the button, so a damaged title does not
        // move the place to press.
        const engine::Rect box = start->fallbackStartButton->getWorldBoundingBox();
        EXPECT_EQ(box.midX(), kButton.x);
        EXPECT_EQ(box.midY(), kButton.y);
        EXPECT_EQ(StartScene::isTouchedState, 1) << "no intro to wait for";

        tap({100, 100});
        EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 0u);
        // One unit inside the right edge: x is 376 + 19 = 395 for the 40 wide button and 376 + 99
        // = 475 for the 200 wide one. The (100, 100) tap before it lies outside both.
        tap(kButton + engine::Vec2(size.width / 2 - 1, 0));
        EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 1u);
        seconds(0.6f);
        ASSERT_NE(GameScene::gameScene, nullptr);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), GameScene::gameScene->getParent());
        EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    }
}

// The pack's own title art, damaged each way a file can be: the start button shows and works,
// and each damaged file reaches the warnings the runner's dump lists.
class DamagedTitleTest : public StartSceneTest {
protected:
    void SetUp() override {
        StartSceneTest::SetUp();
        // The last argument 0 keeps a video driver already set in the environment; offscreen is
        // just the default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        renderer = engine::SdlRenderer::createHidden(768, 1024);
        // A failed assertion here ends SetUp and keeps the test body from running without a
        // renderer.
        ASSERT_TRUE(renderer);
        engine::Director::getInstance()->setRenderer(renderer.get());
    }
    // The order matters: the scenes are taken down while the renderer still exists, then the
    // director lets go of its raw pointer, and only then is the renderer destroyed. Resetting it
    // earlier would leave the director with a dangling pointer.
    void TearDown() override {
        StartSceneTest::TearDown();
        engine::Director::getInstance()->setRenderer(nullptr);
        renderer.reset();
    }
    // A file that cannot be opened gives an empty string, not an error, so the test checks for
    // emptiness before using the contents.
    static std::string packFile(const char* name) {
        std::ifstream in(std::filesystem::path(VEXORINE_ASSET_DIR) / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The file with every number in it set to v.
    static std::string everyNumber(const std::string& text, double v) {
        // Walks arrays and objects alike and replaces numbers in place: with v = 1e38, "xy": [8,
        // 4] becomes two values of 1e38. Names and nesting stay as they were, so the result still
        // parses and only its values are bad. The std::function is there so that the lambda can
        // call itself.
        std::function<void(nlohmann::json&)> set = [&](nlohmann::json& j) {
            if (j.is_number()) j = v;
            if (j.is_structured())
                for (auto& child : j) set(child);
        };
        nlohmann::json doc = nlohmann::json::parse(text);
        set(doc);
        return doc.dump();
    }
    // Whether the start button's place shows something other than the clear colour.
    bool buttonShows() {
        auto rt = engine::RenderTarget::create(768, 1024);
        rt->beginWithClear(0, 0, 0, 1);
        rt->visitNode(engine::Director::getInstance()->getRunningScene());
        rt->end();
        auto image = rt->newImage();
        // Image rows run from the top while scene y runs from the bottom, so y = 378 is row 1024 -
        // 1 - 378 = 645. Each pixel takes four bytes.
        const uint8_t* p = image->data() + (static_cast<size_t>(1024 - 1 - 378) * 768 + 376) * 4;
        // The clear colour adds up to 0, so a sum above 60 means that something visible was drawn
        // over it.
        return p[0] + p[1] + p[2] > 60;
    }
    // Owned here; the director holds only the raw pointer set in SetUp.
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(DamagedTitleTest, TheStartButtonShowsAndWorksWhateverOfTheTitleIsDamaged) {
    const std::string json = packFile("kaichang.json"), atlas = packFile("kaichang.atlas"),
                      png = packFile("kaichang.png");
    ASSERT_FALSE(json.empty() || atlas.empty() || png.empty()) << "the asset pack is not built";
    nlohmann::json noIntro = nlohmann::json::parse(json);
    // The count must be 1: if the animation had another name, nothing would be erased and the case
    // would silently test the intact art.
    ASSERT_EQ(noIntro["animations"].erase("kaichangkaishi"), 1u);
    // An optional without a value stands for a file that does not exist, as opposed to one that
    // exists with broken contents.
    const std::optional<std::string> gone;
    struct Case {
        const char* what;
        std::optional<std::string> json, atlas, png;
        // The start of a warning that must appear, or null when no warning may mention the title's
        // files.
        const char* warning;
    };
    const Case cases[] = {
        {"the art as it is", json, atlas, png, nullptr},
        {"no intro animation", noIntro.dump(), atlas, png, "missing asset: animation kaichangkaishi"},
        {"every skeleton number 1e38", everyNumber(json, 1e38), atlas, png, "missing asset: kaichang.json"},
        {"every skeleton number 2^31", everyNumber(json, 2147483648.0), atlas, png, "missing asset: kaichang.json"},
        {"skeleton cut short", json.substr(0, json.size() / 2), atlas, png, "missing asset: kaichang.json"},
        {"no skeleton", gone, atlas, png, "missing asset: kaichang.json"},
        {"atlas cut short", json, atlas.substr(0, atlas.size() / 2), png, "missing asset: kaichang.atlas"},
        {"every atlas number 1e38", json, everyNumber(atlas, 1e38), png, "missing asset: region anjian"},
        {"no atlas", json, gone, png, "missing asset: kaichang.atlas"},
        {"picture cut short", json, atlas, png.substr(0, png.size() / 2), "missing asset: kaichang.png"},
        {"no picture", json, atlas, gone, "missing asset: kaichang.png"},
        {"nothing readable", json.substr(0, 40), atlas.substr(0, 40), png.substr(0, 40), "missing asset: kaichang"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::pair<const char*, const std::optional<std::string>*> files[] = {
            {"kaichang.json", &c.json}, {"kaichang.atlas", &c.atlas}, {"kaichang.png", &c.png}};
        for (const auto& [name, content] : files) {
            // An absent file is written empty first and then removed, so nothing from SetUp or the
            // previous case stays behind under its name.
            writeAsset(name, content->value_or(""));
            if (!*content) std::filesystem::remove(assetDir / name);
        }
        // Without this, a page loaded in an earlier case could still be drawn and hide that this
        // case's picture is damaged.
        engine::TextureCache::getInstance()->removeAllTextures();
        audio->clearCalls();
        // Created anew for each case and before the scene opens, so that it hears the warnings
        // raised while the title loads.
        WarningCollector warnings;

        openStart(false);
        seconds(0.2f);
        EXPECT_TRUE(buttonShows());
        seconds(1.6f);  // an intro that still plays ends first
        tap(kButton);
        EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 1u);
        seconds(0.6f);
        EXPECT_TRUE(GameScene::gameScene &&
                    engine::Director::getInstance()->getRunningScene() == GameScene::gameScene->getParent())
            << "the room selection opened";

        const auto lines = warnings.warnings();
        // Only lines naming the title's files are counted, so warnings about other assets do not
        // fail the intact case.
        const auto title = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("kaichang") != std::string::npos;
        });
        if (!c.warning) {
            EXPECT_EQ(title, 0) << ::testing::PrintToString(lines);
            // The prefix search below needs a text, so the case with a null warning has to leave
            // the loop body here.
            continue;
        }
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            // rfind with position 0 matches only at the start of the line. The last case's shorter
            // text therefore accepts a warning about any of the three files.
            return l.rfind(c.warning, 0) == 0;
        })) << ::testing::PrintToString(lines);
    }
}

TEST_F(StartSceneTest, BackKeyAsksForTheExitPrompt) {
    openStart(false);
    engine::Director::getInstance()->getEventDispatcher()->keyReleased(engine::KeyListener::kKeyBack);
    // The request goes out on the key's release itself, with no frame run in between, and is the
    // only host call.
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"showMessage"}));
}

}  // namespace
