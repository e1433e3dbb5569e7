/*
 * Plays scripts through the real parser and runner against a counting host, and checks what
 * reaches the engine. A test hands text to play(); the runner sends touches and keys to the
 * director's dispatcher and asks the host for ticks, and listeners on the scene note each event
 * with the tick count at that moment. The director is shared by the whole process, so it is reset
 * around each test. Tests that play several scripts in one scene also zero the ticks, clear the
 * events and lift the finger between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "hosts/headless/RunnerHost.h"
#include "hosts/headless/ScriptParser.h"
#include "hosts/headless/ScriptRunner.h"

namespace {

using engine::Vec2;

// Counts ticks and notes what the script asked of the host.
class TestHost : public RunnerHost {
public:
    // The count goes up after the engine has stepped, so whatever is noted during a step carries
    // the number of ticks finished before it.
    void tick() override {
        engine::Director::getInstance()->tick(1.0f / 60);
        ++ticks;
    }
    // Writes no file, it just keeps the path. The empty string tells the runner that it went well,
    // as it does for dump and room.
    std::string shot(const std::string& path) override {
        paths.push_back(path);
        return {};
    }
    std::string dump(const std::string& path) override {
        paths.push_back(path);
        return {};
    }
    void hostReward(bool done, int count) override {
        reports.push_back("reward " + std::to_string(done) + " " + std::to_string(count) + " @" + std::to_string(ticks));
    }
    void hostBanner() override { reports.push_back("banner @" + std::to_string(ticks)); }
    std::string room(int house) override {
        reports.push_back("room " + std::to_string(house) + " @" + std::to_string(ticks));
        return {};
    }
    void background() override { reports.push_back("background @" + std::to_string(ticks)); }
    void foreground() override { reports.push_back("foreground @" + std::to_string(ticks)); }

    // Tests set this back to 0 between scripts, so that "@n" counts from the start of the script
    // being played.
    int ticks = 0;
    std::vector<std::string> paths;
    std::vector<std::string> reports;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setPrintEnabled(false);
        engine::Director::getInstance()->reset();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // One listener on the scene sees every touch: the runner does no hit testing of its own.
        auto touches = engine::TouchListener::create();
        // Reads host.ticks when the event comes, not when the listener is made, so each note is
        // stamped with its own tick.
        auto note = [this](const char* what, engine::Touch* t) {
            std::ostringstream s;
            s << what << " " << t->getLocation().x << " " << t->getLocation().y << " @" << host.ticks;
            events.push_back(s.str());
        };
        // Answers true to take the touch, as the notes of its later moves and its end depend on
        // that.
        touches->onTouchBegan = [note](engine::Touch* t) {
            note("began", t);
            return true;
        };
        touches->onTouchMoved = [note](engine::Touch* t) { note("moved", t); };
        touches->onTouchEnded = [note](engine::Touch* t) { note("ended", t); };
        touches->onTouchCancelled = [note](engine::Touch* t) { note("cancelled", t); };
        auto keys = engine::KeyListener::create();
        keys->onKeyReleased = [this](int code) { events.push_back("key " + std::to_string(code) + " @" + std::to_string(host.ticks)); };
        auto* input = engine::Director::getInstance()->getEventDispatcher();
        // The callbacks hold a pointer to this fixture, so they must not run once it is gone;
        // TearDown resets the director while the fixture still exists.
        input->addListener(touches, scene);
        input->addListener(keys, scene);
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::Log::setPrintEnabled(true);
    }

    // Gives back the runner's status: 0 when the script ran through, 1 when a line stopped it. The
    // parse is checked with EXPECT because ASSERT needs a function that returns void. Each call
    // makes a new runner, but echoed and errors keep growing, so a test that looks at a second
    // error clears the first.
    int play(const std::string& script, const std::filesystem::path& out = "/tmp/out") {
        const auto parsed = ScriptParser::parse(script);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        ScriptRunner runner(host, out, echoed);
        return runner.run(parsed.commands, errors);
    }

    // The position is the lower left corner, so a node at 100, 100 of size 40 x 20 has its centre
    // at 120, 110, which is where a tap on it lands. The parent keeps the node alive after the
    // local reference is gone.
    engine::Node* addNode(engine::Node* parent, const std::string& name, Vec2 pos, engine::Size size, int z = 0) {
        auto n = engine::Node::create();
        n->setName(name);
        n->setPosition(pos);
        n->setContentSize(size);
        parent->addChild(n, z);
        return n;
    }

    engine::RefPtr<engine::Scene> scene;
    TestHost host;
    std::vector<std::string> events;
    std::ostringstream echoed, errors;
};

TEST_F(ScriptRunnerTest, EachCommandTakesItsTicksAndSendsItsEvents) {
    struct Row {
        std::string script;
        int ticks;
        std::vector<std::string> events;
    };
    // At 60 ticks a second, 0.01 s is 0.6 of a tick and becomes 1, while 0.005 s is 0.3 and
    // becomes 0. A drag of 0.05 s makes 3 moves of 20, 10 each, and with one tick for the touch
    // and one for the release takes 5. Hold sends no end, so its finger stays down after the
    // script.
    const std::vector<Row> table = {
        {"wait 1", 60, {}},
        {"wait 0.01", 1, {}},  // rounded to whole ticks
        {"wait 0.005", 0, {}},
        {"down 1 2", 1, {"began 1 2 @0"}},
        {"down 1 2\nmove 3 4\nup 5 6", 3, {"began 1 2 @0", "moved 3 4 @1", "ended 5 6 @2"}},
        {"down 1 2\ncancel 3 4", 2, {"began 1 2 @0", "cancelled 3 4 @1"}},
        {"tap 10 20", 2, {"began 10 20 @0", "ended 10 20 @1"}},
        {"hold 7 8 0.5", 30, {"began 7 8 @0"}},
        {"drag 0 0 60 30 0.05", 5,
         {"began 0 0 @0", "moved 20 10 @1", "moved 40 20 @2", "moved 60 30 @3", "ended 60 30 @4"}},
        {"drag 0 0 9 9 0", 2, {"began 0 0 @0", "ended 9 9 @1"}},
        {"key back", 1, {"key 6 @0"}},
        {"echo hi\nshot a.png\ndump b.json", 0, {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.script);
        host.ticks = 0;
        // Needed because the cancel that closes the row before may itself have been noted as an
        // event.
        events.clear();
        EXPECT_EQ(play(row.script), 0) << errors.str();
        EXPECT_EQ(host.ticks, row.ticks);
        EXPECT_EQ(events, row.events);
        // Close any finger left down, so the next row starts clean.
        engine::Director::getInstance()->getEventDispatcher()->touchCancelled(0, Vec2());
    }
}

TEST_F(ScriptRunnerTest, HostReportsTakeNoTimeOfTheirOwn) {
    EXPECT_EQ(play("host reward true 2\nwait 0.1\nhost banner\nhost reward false 0"), 0);
    // The wait of 0.1 s is 6 ticks, and both later reports carry 6: the first of them did not move
    // the clock.
    EXPECT_EQ(host.reports, (std::vector<std::string>{"reward 1 2 @0", "banner @6", "reward 0 0 @6"}));
}

TEST_F(ScriptRunnerTest, RoomAndApplicationStateGoToTheHost) {
    EXPECT_EQ(play("room 3\nbackground\nforeground\nroom 8"), 0) << errors.str();
    // This host's room does not tick, so background still comes at 0; the room's time is left to
    // the host.
    EXPECT_EQ(host.reports, (std::vector<std::string>{"room 3 @0", "background @0", "foreground @1", "room 8 @2"}));
    EXPECT_EQ(host.ticks, 2) << "background and foreground take one tick each; the room its own";
}

TEST_F(ScriptRunnerTest, DesignPointsMapAsTheRoomLayoutsDo) {
    struct Row {
        engine::Size window;
        std::vector<std::string> events;
    };
    // Uniform scale min(W / 768, H / 1024) about the window centre.
    const std::vector<Row> table = {
        {{768, 1024}, {"began 384 512 @0", "moved 0 0 @1", "ended 768 1024 @2", "began 10 20 @3"}},
        {{1536, 2048}, {"began 768 1024 @0", "moved 0 0 @1", "ended 1536 2048 @2", "began 10 20 @3"}},
        {{1536, 1024}, {"began 768 512 @0", "moved 384 0 @1", "ended 1152 1024 @2", "began 10 20 @3"}},
        {{768, 768}, {"began 384 384 @0", "moved 96 0 @1", "ended 672 768 @2", "began 10 20 @3"}},
    };
    // For a window of 1536 x 1024 the scale is min(2, 1) = 1 about the centre 768, 512, so x 0
    // becomes 768 - 384 = 384. For 768 x 768 it is 0.75, and x 0 becomes 384 - 288 = 96. The last
    // touch of each script follows "points window" and must arrive unchanged.
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.window.width) + "x" + std::to_string(row.window.height));
        engine::Director::getInstance()->setWinSize(row.window);
        host.ticks = 0;
        events.clear();
        EXPECT_EQ(play("points design\ndown 384 512\nmove 0 0\nup 768 1024\npoints window\ndown 10 20"), 0);
        EXPECT_EQ(events, row.events);
        engine::Director::getInstance()->getEventDispatcher()->touchCancelled(0, Vec2());
    }
    engine::Director::getInstance()->setWinSize({768, 1024});

    events.clear();
    host.ticks = 0;
    engine::Director::getInstance()->setWinSize({1536, 2048});
    addNode(scene, "btn", {100, 100}, {40, 20});
    EXPECT_EQ(play("points design\ndragnode btn 384 512 0\ndrag 0 0 10 10 0"), 0);
    // The window is twice the design size, so the target 384, 512 doubles to 768, 1024, while the
    // button's centre 120, 110 stays as it is. Each drag of no duration takes 2 ticks, which
    // starts the second at 2.
    EXPECT_EQ(events, (std::vector<std::string>{"began 120 110 @0", "ended 768 1024 @1", "began 0 0 @2",
                                                 "ended 20 20 @3"}))
        << "a node's centre is already in window points; the target is mapped";
    // Put back by hand, because the size belongs to the shared director.
    engine::Director::getInstance()->setWinSize({768, 1024});

    // A script's finite numbers stay finite when scaled up: the farthest point a float holds.
    const Vec2 far = ScriptRunner::designToWindow({3e38f, -3e38f}, {1536, 2048});
    // Doubling 3e38 would pass the largest float, about 3.4e38, and give infinity. Each axis is
    // held at the limit and keeps its sign.
    EXPECT_EQ(far, Vec2(std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()));
}

TEST_F(ScriptRunnerTest, TapnodeFindsTheKthVisibleNodeByNameInDrawingOrder) {
    // Hidden and first among the scene's children, so if the search counted it, the numbers of the
    // other buttons would shift.
    auto* hidden = addNode(scene, "btn", {0, 0}, {10, 10});
    hidden->setVisible(false);
    auto* box = addNode(scene, "box", {0, 0}, {10, 10});
    box->setVisible(false);
    addNode(box, "btn", {0, 0}, {10, 10});  // visible itself, but its parent is not
    addNode(scene, "btn", {100, 100}, {40, 20});
    addNode(scene, "btn", {300, 300}, {10, 10}, -1);  // drawn before the scene's other children
    // With no size of its own, the node scales about its position, so its child's centre 15, 15
    // lands at 200 + 2 * 15 = 230 and 2 * 15 = 30.
    auto* moved = addNode(scene, "moved", {200, 0}, {0, 0});
    moved->setScale(2);
    addNode(moved, "deep", {10, 10}, {10, 10});

    struct Row {
        std::string script;
        std::string began;
    };
    const std::vector<Row> table = {
        {"tapnode btn", "began 305 305 @0"},
        {"tapnode btn 1", "began 305 305 @0"},
        {"tapnode btn 2", "began 120 110 @0"},
        {"tapnode deep", "began 230 30 @0"},  // world box: parent at 200 scaled 2
        {"holdnode btn 0.1", "began 305 305 @0"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.script);
        host.ticks = 0;
        events.clear();
        // Asserted, since a script that failed may leave no event for the lines below to read.
        ASSERT_EQ(play(row.script), 0) << errors.str();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0], row.began);
        engine::Director::getInstance()->getEventDispatcher()->touchCancelled(0, Vec2());
    }

    events.clear();
    host.ticks = 0;
    EXPECT_EQ(play("dragnode btn 125 110 0.05"), 0);
    EXPECT_EQ(events.front(), "began 305 305 @0");
    // The drag starts on the first button in drawing order. Its 0.05 s make 3 moves, at ticks 1 to
    // 3, so the finger lifts at 4.
    EXPECT_EQ(events.back(), "ended 125 110 @4");
}

TEST_F(ScriptRunnerTest, TapnodeFallsBackToTheImageAndPrefersNames) {
    // Given no name, so a match can come just from the image it was asked to show, even though no
    // such file exists.
    auto star = engine::Sprite::create("star-that-is-not-there.png");
    star->setPosition(500, 500);
    scene->addChild(star);
    auto flower = engine::Sprite::create("flower-that-is-not-there.png");
    flower->setPosition(600, 600);
    scene->addChild(flower);
    // Added last and so drawn after the flower sprite: if names and images were searched together
    // in drawing order, the sprite would be found first.
    addNode(scene, "flower-that-is-not-there.png", {10, 10}, {20, 20});

    EXPECT_EQ(play("tapnode star-that-is-not-there.png"), 0) << errors.str();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "began 500 500 @0");

    events.clear();
    host.ticks = 0;
    EXPECT_EQ(play("tapnode flower-that-is-not-there.png"), 0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "began 20 20 @0") << "a node of that name wins over a node showing that image";
}

TEST_F(ScriptRunnerTest, MissingNodeStopsTheScriptWithItsLine) {
    addNode(scene, "btn", {0, 0}, {10, 10});
    // One button is visible, so asking for the second must fail instead of settling for the first.
    EXPECT_EQ(play("wait 0.1\ntapnode btn 2\nwait 1"), 1);
    EXPECT_NE(errors.str().find("line 2: no visible node named 'btn' (number 2)"), std::string::npos) << errors.str();
    // The first wait is 6 ticks; the last would have added 60.
    EXPECT_EQ(host.ticks, 6) << "nothing after the failing line runs";

    // A name of any length or content is quoted as a short printable excerpt.
    errors.str("");
    EXPECT_EQ(play("tapnode \x1b]0;" + std::string(5000, 'n')), 1);
    // The escape byte prints as 4 characters and "]0;" as 3, which leaves 33 of the 40 for the
    // letters. The size counts the bytes of the name itself: 4 + 5000.
    EXPECT_NE(errors.str().find("line 1: no visible node named '\\x1b]0;" + std::string(33, 'n') + "... (5004 bytes)'"),
              std::string::npos)
        << errors.str();
}

TEST_F(ScriptRunnerTest, OutputPathsLandInTheOutputFolder) {
    // The process number keeps test runs at the same time out of each other's folder.
    const auto out = std::filesystem::temp_directory_path() / ("runner-out-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    EXPECT_EQ(play("shot shots/one.png\ndump /tmp/abs.json", out), 0) << errors.str();
    // A relative path is joined to the output folder, while an absolute one stands as written.
    EXPECT_EQ(host.paths, (std::vector<std::string>{(out / "shots/one.png").string(), "/tmp/abs.json"}));
    // The test host writes nothing, so the folder must have been made by the runner before it
    // asked for the shot.
    EXPECT_TRUE(std::filesystem::is_directory(out / "shots"));

    // /dev/null is a file, so no folder can be made beneath it, whatever rights the test runs
    // with.
    EXPECT_EQ(play("wait 0\nshot /dev/null/cannot/x.png"), 1);
    EXPECT_NE(errors.str().find("line 2: cannot make folder"), std::string::npos) << errors.str();
    std::filesystem::remove_all(out);
}

}  // namespace

// TestHost overrides nothing for context loss, so the command has to stop the script with status 1
// and name the option that would provide it.
TEST_F(ScriptRunnerTest, ContextLossNeedsAHostWithAGlContextOfItsOwn) {
    EXPECT_EQ(play("wait 0.1\ncontextloss nosave"), 1);
    EXPECT_NE(errors.str().find("--renderer gles2"), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("2"), std::string::npos) << "names the line: " << errors.str();
}
