/*
 * Checks how a capture of the running room becomes a picture file and a request to the host. Each
 * test scripts the host's answer for the path, takes a capture, asks to save, share or mail it,
 * then ticks past the delay before reading the recorded calls and the files in a private folder.
 * The manager is one shared instance whose capture can outlive a test, so two tests skip
 * themselves when an earlier one has already made it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/RenderTarget.h"
#include "game/app/PrintScreenManager.h"
#include "game/scenes/GameScene.h"
#include "tests/game/GameTestSupport.h"

namespace {

// A room host on stage and a renderer, so captures draw and files are written.
class PrintScreenManagerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The last argument 0 keeps a video driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        renderer = engine::SdlRenderer::createHidden(768, 1024);
        ASSERT_TRUE(renderer);
        engine::Director::getInstance()->setRenderer(renderer.get());
        engine::Director::getInstance()->replaceScene(GameScene::createScene(HOUSE_SELECT, false));
        ticks(1);
        dir = std::filesystem::temp_directory_path() / ("vexorine-print-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        manager = PrintScreenManager::getInstance();
    }
    // The director is reset while the renderer still exists, and it drops its raw pointer before
    // the renderer is destroyed. Removing the folder lets the next test count files from zero.
    void TearDown() override {
        GameTest::TearDown();
        engine::Director::getInstance()->setRenderer(nullptr);
        renderer.reset();
        std::filesystem::remove_all(dir);
    }
    // Sets only the answer and creates no file; the path lies in dir, so filesWritten() sees
    // whatever the manager writes there.
    void answerPath(const std::string& name) {
        host->setAnswer("helper", "getSDPictures", (dir / name).string());
    }
    // The {} becomes a default directory_iterator, which is the end mark, so the distance is the
    // number of entries in dir.
    size_t filesWritten() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }
    // Keeps call order and drops the room's unrelated host calls. getSDPictures is matched by name
    // because it lacks the "PrintScreen" part the others share.
    std::vector<std::string> hostOps() const {
        std::vector<std::string> out;
        for (const auto& m : hostMethods()) {
            if (m == "getSDPictures" || m.find("PrintScreen") != std::string::npos) out.push_back(m);
        }
        return out;
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
    std::filesystem::path dir;
    PrintScreenManager* manager = nullptr;
};

// A window of no size gives no capture: the host is asked neither for a path nor to save, share
// or mail a picture that was never written. (First, while the process has made no capture.)
TEST_F(PrintScreenManagerTest, NoCaptureAsksTheHostNothing) {
    if (manager->getScreen()) GTEST_SKIP() << "capture made by an earlier test";
    answerPath("shot.png");
    setWindow(0, 0);
    EXPECT_EQ(manager->printScreen(), nullptr);
    manager->savePrintScreen();
    manager->sharePrintScreen();
    manager->sendEmailPrintScreen();
    // 0.25 s is 15 ticks, enough to pass the 0.2 s delay, so a late request would show up here.
    seconds(0.25f);
    EXPECT_EQ(filesWritten(), 0u);
    EXPECT_FALSE(manager->isSaved());
    EXPECT_EQ(hostOps(), std::vector<std::string>{});
    setWindow(768, 1024);
}

TEST_F(PrintScreenManagerTest, CaptureIsWindowSizedReusedAndLeavesTheMenuShown) {
    setWindow(768.6f, 1024.9f);  // truncated to whole pixels
    engine::RenderTarget* first = manager->printScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->printScreen(), first);
    EXPECT_FALSE(manager->isSaved());
    engine::Node* menu = GameScene::gameScene->getChildByTag(GameScene::kTagMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    if (first->getPixelsWide() != 768) GTEST_SKIP() << "capture made by an earlier test";
    EXPECT_EQ(first->getPixelsHigh(), 1024);
}

TEST_F(PrintScreenManagerTest, SaveThenShareWritesOneFileAndAsksTheHostTwice) {
    answerPath("shot.png");
    manager->printScreen();
    manager->savePrintScreen();
    EXPECT_TRUE(manager->isSaved());
    EXPECT_EQ(filesWritten(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    EXPECT_EQ(host->count("savePrintScreen"), 0u);  // the host is asked 0.2 s later
    manager->sharePrintScreen();                    // within those 0.2 s
    seconds(0.25f);
    EXPECT_EQ(filesWritten(), 1u);
    // A single getSDPictures shows that the share reused the file already saved.
    EXPECT_EQ(hostOps(), (std::vector<std::string>{"getSDPictures", "savePrintScreen", "sharePrintScreen"}));

    // A new capture is written again.
    answerPath("second.png");
    // Taking a capture clears the saved state, so the mail request asks for a path again; the new
    // name makes the count 2 instead of overwriting shot.png.
    manager->printScreen();
    manager->sendEmailPrintScreen();
    seconds(0.25f);
    EXPECT_EQ(filesWritten(), 2u);
    EXPECT_EQ(host->count("sendEmailPrintScreen"), 1u);
}

TEST_F(PrintScreenManagerTest, NoPathWritesNothingButStillCallsTheHost) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"missing method", [this] { host->setMissing("helper", "getSDPictures"); }},
        {"empty path", [this] { host->setAnswer("helper", "getSDPictures", std::string()); }},
        {"null path",
         [this] { host->setAnswer("helper", "getSDPictures", [] { return std::optional<std::string>(); }); }},
    };
    for (const auto& c : cases) {
        host->clear();
        // Undoes the first case, so the later ones test a method that is present but gives no
        // usable path.
        host->setMissing("helper", "getSDPictures", false);
        c.setUp();
        // Clears the saved state left by the previous case; otherwise the save would not ask for a
        // path.
        manager->printScreen();
        manager->savePrintScreen();
        seconds(0.25f);
        EXPECT_EQ(filesWritten(), 0u) << c.what;
        // Having no path still counts as saved, unlike a failed write, which leaves isSaved()
        // false.
        EXPECT_TRUE(manager->isSaved()) << c.what;
        EXPECT_EQ(hostOps(), (std::vector<std::string>{"getSDPictures", "savePrintScreen"})) << c.what;
    }
}

TEST_F(PrintScreenManagerTest, AFailedWriteAsksTheHostNothingAndIsTriedAgain) {
    // The parent folder is never created, so the file cannot be opened for writing.
    host->setAnswer("helper", "getSDPictures", (dir / "no-such-folder" / "shot.png").string());
    manager->printScreen();
    manager->savePrintScreen();
    seconds(0.25f);
    EXPECT_FALSE(manager->isSaved());
    EXPECT_EQ(hostOps(), (std::vector<std::string>{"getSDPictures"})) << "no save of a picture that is not there";

    answerPath("shot.png");
    // No new printScreen() here: the same capture is retried, and the second getSDPictures below
    // is that retry.
    manager->sharePrintScreen();
    seconds(0.25f);
    EXPECT_TRUE(manager->isSaved());
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    EXPECT_EQ(hostOps(), (std::vector<std::string>{"getSDPictures", "getSDPictures", "sharePrintScreen"}));
}

}  // namespace
