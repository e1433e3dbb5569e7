/*
 * Checks the desktop host without a real desktop: where pictures are stored and how they are
 * named, how the game is fitted into a window, and how the bridge answers the game's calls.
 * Environment, clock, mail, clipboard and the question about leaving are all replaced by values
 * the tests control. Calls go into the bridge by class, method and signature and show up on the
 * overlay. Reports come back through the HostBridge handlers, but only once the host time has been
 * advanced and the Director has ticked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/app/HostBridge.h"
#include "hosts/desktop/DesktopHostBridge.h"
#include "hosts/desktop/DesktopOverlay.h"
#include "engine/render/Letterbox.h"
#include "hosts/desktop/PictureFolder.h"
#include "tests/hosts/TestFolder.h"

using engine::Letterbox;

namespace {

namespace fs = std::filesystem;

// A fixed environment and a fixed clock: 2024-01-31 15:45:00 local time.
struct FakeEnv {
    std::map<std::string, std::string> vars;
    // The two functions handed over stand for the environment lookup and the clock. The first
    // keeps a pointer to this FakeEnv, which must therefore outlive the folder.
    PictureFolder folder() {
        return PictureFolder(
            [this](const char* name) -> const char* {
                auto it = vars.find(name);
                // An unset name gives null and an empty value gives an empty string, as getenv
                // does, so the two cases can be tested apart.
                return it == vars.end() ? nullptr : it->second.c_str();
            },
            [] {
                std::tm t{};
                // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 are January 2024. With
                // tm_isdst at -1, mktime works out daylight saving itself, and 15:45 stays 15:45
                // in whatever time zone the test runs.
                t.tm_year = 124, t.tm_mon = 0, t.tm_mday = 31, t.tm_hour = 15, t.tm_min = 45, t.tm_isdst = -1;
                return std::mktime(&t);
            });
    }
};

class PictureFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setPrintEnabled(false);
        root = freshFolder("picture-folder");
        // Keeps the temporary fallback inside the test's own folder, so nothing is left elsewhere
        // and TearDown removes it all.
        env.vars["TMPDIR"] = (root / "tmp").string();
    }
    void TearDown() override {
        fs::remove_all(root);
        engine::Log::setPrintEnabled(true);
    }
    fs::path root;
    FakeEnv env;
};

TEST_F(PictureFolderTest, ChoosesTheXdgPicturesFolderElseHomePictures) {
    struct Row {
        std::string xdg;  // "-" for unset
        fs::path expected;
    };
    // A usable value is an absolute path or one starting with $HOME, which is replaced from the
    // HOME variable. Unset, empty and relative values all end in Pictures under HOME.
    const std::vector<Row> table = {
        {(root / "xdg-pics").string(), root / "xdg-pics" / "Vexorine"},
        {"$HOME/Bilder", root / "home" / "Bilder" / "Vexorine"},
        {"-", root / "home" / "Pictures" / "Vexorine"},
        {"", root / "home" / "Pictures" / "Vexorine"},
        {"relative/pics", root / "home" / "Pictures" / "Vexorine"},  // not a pictures folder: ignored
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.xdg);
        env.vars["HOME"] = (root / "home").string();
        if (row.xdg == "-")
            env.vars.erase("XDG_PICTURES_DIR");
        else
            env.vars["XDG_PICTURES_DIR"] = row.xdg;
        PictureFolder folder = env.folder();
        const auto path = folder.newPicturePath();
        ASSERT_TRUE(path.has_value());
        // The stamp is the fixed clock written as date and time: 2024-01-31 15:45:00 becomes
        // 20240131-154500.
        EXPECT_EQ(fs::path(*path), row.expected / "vexorine-20240131-154500.png");
        EXPECT_TRUE(fs::is_directory(row.expected)) << "made when missing";
        EXPECT_FALSE(fs::exists(*path)) << "the game writes the file, not the host";
    }
}

TEST_F(PictureFolderTest, NamesNeverRepeatWithinTheSameSecond) {
    env.vars["XDG_PICTURES_DIR"] = (root / "pics").string();
    PictureFolder folder = env.folder();
    const auto first = folder.newPicturePath();
    // Blocks the next free name on disk; the folder exists because the first call made it. The
    // first name was never written, so the folder has to remember it: the second call skips the
    // plain name from memory and -2 from disk, and arrives at -3.
    std::ofstream(root / "pics" / "Vexorine" / "vexorine-20240131-154500-2.png") << "taken";
    const auto second = folder.newPicturePath();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(fs::path(*first).filename(), "vexorine-20240131-154500.png");
    EXPECT_EQ(fs::path(*second).filename(), "vexorine-20240131-154500-3.png");
}

TEST_F(PictureFolderTest, AFolderThatCannotBeMadeFallsBackToTheTemporaryFolder) {
    // An ordinary file in the middle of the path makes creating the folder fail whatever rights
    // the test runs with.
    std::ofstream(root / "a-file") << "not a folder";
    env.vars["XDG_PICTURES_DIR"] = (root / "a-file" / "pics").string();
    PictureFolder folder = env.folder();
    const auto path = folder.newPicturePath();
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(fs::path(*path).parent_path(), root / "tmp" / "Vexorine");

    // With no folder possible at all, there is no path: the game then writes nothing.
    env.vars["TMPDIR"] = (root / "a-file" / "tmp").string();
    env.vars.erase("HOME");
    PictureFolder nowhere = env.folder();
    EXPECT_FALSE(nowhere.newPicturePath().has_value());
}

TEST(Letterbox, FitsTheGameCentredWithBars) {
    struct Row {
        engine::Size window;
        float scale;
        engine::Rect rect;
    };
    // The scale is the smaller of the two window ratios, and the space left over is split evenly.
    // For 384 x 1024 the ratios are 0.5 and 1, so the game is 384 x 512 and the remaining 512
    // points make two bars of 256.
    const std::vector<Row> table = {
        {{768, 1024}, 1, {0, 0, 768, 1024}},
        {{1536, 1024}, 1, {384, 0, 768, 1024}},   // bars left and right
        {{768, 2048}, 1, {0, 512, 768, 1024}},    // bars top and bottom
        {{384, 1024}, 0.5f, {0, 256, 384, 512}},
        {{1536, 2048}, 2, {0, 0, 1536, 2048}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.window.width) + "x" + std::to_string(row.window.height));
        const Letterbox box({768, 1024}, row.window);
        EXPECT_FLOAT_EQ(box.scale(), row.scale);
        EXPECT_EQ(box.gameRect(), row.rect);
    }
    // The mouse (origin top-left) in game points (origin bottom-left).
    const Letterbox wide({768, 1024}, {1536, 1024});
    EXPECT_EQ(wide.toGame({384, 0}), engine::Vec2(0, 1024));
    // The left bar of 384 is taken off, 1152 - 384 = 768, and the bottom edge of the window
    // becomes y = 0.
    EXPECT_EQ(wide.toGame({1152, 1024}), engine::Vec2(768, 0));
    EXPECT_TRUE(wide.contains({400, 10}));
    EXPECT_FALSE(wide.contains({100, 10})) << "on the left bar";
    const Letterbox half({768, 1024}, {384, 1024});
    // Bar, scale and flip together: x is 192 / 0.5 = 384; y is 512 - 256 = 256 below the top of
    // the game, 512 after scaling, and 1024 - 512 = 512 from the bottom.
    EXPECT_EQ(half.toGame({192, 512}), engine::Vec2(384, 512));
}

// Fixture for the bridge: reports to the game are collected as text in seen, and the services
// write to or answer from the fields below.
class DesktopBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setPrintEnabled(false);
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setWinSize({768, 1024});
        root = freshFolder("desktop-bridge");
        env.vars["XDG_PICTURES_DIR"] = root.string();
        // The handlers are static and hold a pointer to this fixture, so TearDown has to clear
        // them before the fixture is gone.
        HostBridge::setBannerShownHandler([this] { seen.push_back("banner"); });
        HostBridge::setRewardCacheHandler(
            [this](bool done, int count) { seen.push_back("reward " + std::to_string(done) + " " + std::to_string(count)); });
    }
    void TearDown() override {
        HostBridge::setBannerShownHandler(nullptr);
        HostBridge::setRewardCacheHandler(nullptr);
        engine::Director::getInstance()->reset();
        fs::remove_all(root);
        engine::Log::setPrintEnabled(true);
    }
    // The overlay is shared with the bridge and not copied, so each test declares it first and it
    // is destroyed last. The services read leaveAnswer and haveMail when they are called, which
    // lets a test change the answer after the bridge exists.
    std::unique_ptr<DesktopHostBridge> make(DesktopOverlay& overlay) {
        DesktopHostBridge::Services s;
        s.askToLeave = [this] { return leaveAnswer; };
        s.copyToClipboard = [this](const std::string& t) { clipboard = t; };
        s.mailWithAttachment = [this](const std::string& f) {
            mailed = f;
            return haveMail;
        };
        return std::make_unique<DesktopHostBridge>(overlay, env.folder(), s);
    }
    // Host time passes; the reports reach the game on the next tick.
    void at(DesktopHostBridge& bridge, double now) {
        // now is a point in time and not a step: going from 10 to 12.9 lets 2.9 seconds pass. The
        // advance has to come before the tick, or its reports would wait for the following one.
        bridge.advance(now);
        engine::Director::getInstance()->tick(1.0f / 60);
    }

    fs::path root;
    FakeEnv env;
    // One entry per report, in order of arrival. "reward 1 2" stands for done being true with a
    // count of 2.
    std::vector<std::string> seen;
    bool leaveAnswer = false, haveMail = true;
    std::string clipboard, mailed;
};

TEST_F(DesktopBridgeTest, BannerShowsOnceAndReportsItselfShown) {
    // The second argument turns the ads on; with false, as in NoAdsShowsNothingButLogsEveryCall,
    // the calls are accepted but nothing is shown.
    DesktopOverlay overlay({768, 1024}, true);
    auto bridge = make(overlay);
    EXPECT_TRUE(bridge->callStaticVoid("helper", "showAdmobJNI", "()V"));
    EXPECT_TRUE(overlay.isBannerShown());
    EXPECT_TRUE(seen.empty()) << "the report runs on the engine's next tick";
    at(*bridge, 0.1);
    bridge->callStaticVoid("helper", "showAdmobJNI", "()V");  // already up: no second report
    at(*bridge, 0.2);
    EXPECT_EQ(seen, std::vector<std::string>{"banner"});
    bridge->callStaticVoid("helper", "hideAdmobJNI", "()V");
    EXPECT_FALSE(overlay.isBannerShown());
    EXPECT_FALSE(overlay.blocksTouches()) << "a banner leaves the game its touches";
}

TEST_F(DesktopBridgeTest, InterstitialBlocksTouchesUntilClickedOrThreeSeconds) {
    DesktopOverlay overlay({768, 1024}, true);
    auto bridge = make(overlay);
    for (const char* method : {"showChartBoostJNI", "showAdmobInterstitialAdJNI"}) {
        SCOPED_TRACE(method);
        // Sets the time from which the card's three seconds count: shown at 10, it is still up at
        // 12.9 and gone at 13.0.
        at(*bridge, 10);
        EXPECT_TRUE(bridge->callStaticVoid("helper", method, "()V"));
        EXPECT_TRUE(overlay.blocksTouches());
        at(*bridge, 12.9);
        EXPECT_TRUE(overlay.isCardShown());
        at(*bridge, 13.0);
        EXPECT_FALSE(overlay.isCardShown());
    }
    bridge->callStaticVoid("helper", "showChartBoostJNI", "()V");
    // click() returns true when the overlay took the click; here it also closes the card before
    // its time.
    EXPECT_TRUE(overlay.click());
    EXPECT_FALSE(overlay.blocksTouches());
    EXPECT_FALSE(overlay.click()) << "with nothing up, a click is the game's";
}

TEST_F(DesktopBridgeTest, RewardCacheFillsDrainsAndRefills) {
    DesktopOverlay overlay({768, 1024}, true);
    auto bridge = make(overlay);
    at(*bridge, 0.5);
    EXPECT_TRUE(seen.empty());
    // The cache is filled one second after the start and reports two videos ready.
    at(*bridge, 1.0);
    EXPECT_EQ(seen, std::vector<std::string>{"reward 1 2"});

    EXPECT_TRUE(bridge->callStaticVoid("activity", "showCBRewardJNI", "()V"));
    EXPECT_TRUE(overlay.isVideoShown());
    EXPECT_TRUE(overlay.blocksTouches());
    EXPECT_TRUE(overlay.click()) << "a video is not clicked away";
    EXPECT_TRUE(overlay.isVideoShown());
    // The video began at 1.0 and runs for three seconds, so at 3.9 it has not yet been counted as
    // seen.
    at(*bridge, 3.9);
    EXPECT_EQ(seen.size(), 1u);
    at(*bridge, 4.0);  // played out: one fewer
    EXPECT_FALSE(overlay.isVideoShown());
    // Begins at 4.0 and ends at 7.0. It uses up the last video, so the report carries done as 0
    // and a count of 0 until the refill brings back two.
    bridge->callStaticVoid("activity", "showCBRewardJNI", "()V");
    at(*bridge, 7.0);
    at(*bridge, 16.9);
    at(*bridge, 17.0);  // 10 s after the last one shown
    EXPECT_EQ(seen, (std::vector<std::string>{"reward 1 2", "reward 1 1", "reward 0 0", "reward 1 2"}));

    // Both directions are in the call log, in order.
    std::vector<std::string> log;
    for (const auto& c : bridge->log().calls()) log.push_back(c.className + "." + c.method);
    // cacheRewardDone is the host's report and showCBRewardJNI the game's request. The last two
    // reports stand side by side because the refill comes without a request.
    EXPECT_EQ(log, (std::vector<std::string>{"activity.cacheRewardDone", "activity.showCBRewardJNI",
                                             "activity.cacheRewardDone", "activity.showCBRewardJNI",
                                             "activity.cacheRewardDone", "activity.cacheRewardDone"}));
}

TEST_F(DesktopBridgeTest, NoAdsShowsNothingButLogsEveryCall) {
    DesktopOverlay overlay({768, 1024}, false);
    auto bridge = make(overlay);
    // The reward cache fills even with ads off, so the game can still offer its rewards.
    at(*bridge, 1.0);
    for (auto [cls, method] : std::vector<std::pair<const char*, const char*>>{
             {"helper", "showAdmobJNI"}, {"helper", "showChartBoostJNI"}, {"activity", "showCBRewardJNI"}}) {
        EXPECT_TRUE(bridge->callStaticVoid(cls, method, "()V"));
        EXPECT_FALSE(overlay.isBannerShown() || overlay.blocksTouches()) << method;
    }
    at(*bridge, 1.1);
    // With no video to play, the request still takes one from the cache: 2 becomes 1.
    EXPECT_EQ(seen, (std::vector<std::string>{"reward 1 2", "reward 1 1"}))
        << "no banner report without a banner; the video counts as seen";
    EXPECT_EQ(bridge->log().count("showAdmobJNI") + bridge->log().count("showChartBoostJNI") +
                  bridge->log().count("showCBRewardJNI"),
              3u);
}

TEST_F(DesktopBridgeTest, PicturesAreNamedThenSavedSharedAndMailed) {
    DesktopOverlay overlay({768, 1024}, true);
    auto bridge = make(overlay);
    // No path has been handed out yet, so there is nothing to save.
    bridge->callStaticVoid("helper", "savePrintScreen", "()V");
    EXPECT_EQ(overlay.noticeText(), "No picture was saved");

    // The bridge remembers the path it returns here; saving, sharing and mailing below all work on
    // that last path without being given it.
    const auto path = bridge->callStaticString("helper", "getSDPictures", "()Ljava/lang/String;");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(fs::path(*path).parent_path(), root / "Vexorine");
    bridge->callStaticVoid("helper", "savePrintScreen", "()V");
    EXPECT_EQ(overlay.noticeText(), "The picture could not be written: " + *path) << "the game has not written it";

    // A few letters are enough, as the bridge does not decode the picture.
    std::ofstream(*path) << "png";  // as the game does before it asks to save
    bridge->callStaticVoid("helper", "savePrintScreen", "()V");
    EXPECT_EQ(overlay.noticeText(), "Saved " + *path);
    EXPECT_TRUE(overlay.isNoticeShown());
    bridge->callStaticVoid("helper", "sharePrintScreen", "()V");
    EXPECT_EQ(clipboard, *path);
    EXPECT_NE(overlay.noticeText().find(*path), std::string::npos);
    bridge->callStaticVoid("helper", "sendEmailPrintScreen", "()V");
    EXPECT_EQ(mailed, *path);
    EXPECT_EQ(overlay.noticeText(), "Mail opened with " + *path);
    haveMail = false;
    bridge->callStaticVoid("helper", "sendEmailPrintScreen", "()V");
    EXPECT_NE(overlay.noticeText().find("No mail program"), std::string::npos);
    // The bridge's clock has not been moved before this, so the notice is measured from the start
    // and has just run out.
    at(*bridge, DesktopOverlay::kNoticeSeconds + 0.1);
    EXPECT_FALSE(overlay.isNoticeShown());
}

TEST_F(DesktopBridgeTest, ExitPromptAndUnknownMethods) {
    DesktopOverlay overlay({768, 1024}, true);
    auto bridge = make(overlay);
    bridge->callStaticVoid("helper", "showMessage", "()V");
    EXPECT_FALSE(bridge->leaveRequested()) << "the player chose to stay";
    leaveAnswer = true;
    bridge->callStaticVoid("helper", "showMessage", "()V");
    EXPECT_TRUE(bridge->leaveRequested());

    // A call is matched by class, method and signature together. The three calls here each get one
    // of these wrong, and each returns false without touching the overlay.
    EXPECT_FALSE(bridge->callStaticVoid("helper", "noSuchMethod", "()V"));
    EXPECT_FALSE(bridge->callStaticVoid("activity", "showAdmobJNI", "()V")) << "the banner is the helper's";
    EXPECT_FALSE(bridge->callStaticVoid("helper", "showAdmobJNI", "(I)V")) << "wrong signature";
    EXPECT_FALSE(overlay.isBannerShown());
    // showMessage exists only as a void method, so asking it for a string gives no value.
    EXPECT_FALSE(bridge->callStaticString("helper", "showMessage", "()Ljava/lang/String;").has_value());
    const auto calls = bridge->log().calls();
    // Refused calls are logged as well: two showMessage, three refused void calls and one refused
    // string call make six. Index 2 is noSuchMethod, the first of the refused ones.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_FALSE(calls[2].found);
    // A later real call of the same name is found again.
    EXPECT_TRUE(bridge->callStaticVoid("helper", "showAdmobJNI", "()V"));
}

}  // namespace
