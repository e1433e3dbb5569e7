/*
 * Tests the headless host's JSON state dump from three sides: what one dump holds, which pictures
 * count as written, and what a whole scripted run leaves on disk. The dump tests build a small
 * scene, feed the bridge, sound, picture and warning recorders, then compare the JSON with exact
 * values. They share process-wide singletons and statics, so the fixture resets the director
 * around each test and a test puts back by hand the game state it changed. The last two tests
 * drive the program through string streams and read its output from a folder named after the
 * process id.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameSoundManager.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameData.h"
#include "hosts/headless/RecordingHostBridge.h"
#include "tests/hosts/TestFolder.h"
#include "hosts/headless/HeadlessProgram.h"
#include "hosts/headless/PictureSequence.h"
#include "hosts/headless/SoundLog.h"
#include "hosts/headless/StateDump.h"
#include "hosts/headless/WarningCollector.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Gives each dump test a fresh director with a known window size, and keeps engine log lines out
// of the test output. It resets nothing else, so a test that changes GameData or a static of
// GameScene has to undo that itself.
class StateDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setPrintEnabled(false);
        engine::Director::getInstance()->reset();
        // Comes after the reset so that the size applies to the fresh director. The first test
        // reads these two numbers back as the dump's "window".
        engine::Director::getInstance()->setWinSize({768, 1024});
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::Log::setPrintEnabled(true);
    }
};

// The schema every tool reading dumps relies on.
void expectNodeSchema(const json& n) {
    ASSERT_TRUE(n.is_object());
    EXPECT_TRUE(n["type"].is_string());
    EXPECT_TRUE(n["name"].is_string());
    EXPECT_TRUE(n["tag"].is_number_integer());
    EXPECT_TRUE(n["z"].is_number_integer());
    EXPECT_TRUE(n["visible"].is_boolean());
    EXPECT_TRUE(n["opacity"].is_number_integer());
    // These six keys hold arrays of numbers. SCOPED_TRACE adds the key to a failure message, which
    // would otherwise not tell which of them was wrong.
    for (const char* key : {"color", "position", "anchor", "size", "scale", "world"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(n[key].is_array());
        for (const auto& v : n[key]) EXPECT_TRUE(v.is_number());
    }
    EXPECT_EQ(n["color"].size(), 3u);
    EXPECT_EQ(n["position"].size(), 2u);
    EXPECT_EQ(n["world"].size(), 4u);
    EXPECT_TRUE(n["rotation"].is_number());
    EXPECT_TRUE(n["image"].is_string() || n["image"].is_null());
    EXPECT_TRUE(n["actions"].is_number_integer());
    ASSERT_TRUE(n["children"].is_array());
    // Six scalar keys, six arrays, then rotation, image, actions and children make 16. A key added
    // to the dump fails here until this function checks it too.
    EXPECT_EQ(n.size(), 16u) << n.dump();
    // Recursion covers the whole tree. A failing ASSERT leaves just the current call, so the
    // siblings of a bad node are still checked.
    for (const auto& c : n["children"]) expectNodeSchema(c);
}

// Fills every input of the dump with a few known entries and compares the result section by
// section. The order of the calls matters, because the host, sound and warning lists are expected
// in the order in which things happened.
TEST_F(StateDumpTest, HoldsTheSceneTreeAndEveryLogInTheSchema) {
    WarningCollector warnings;
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    layer->setName("menu");
    layer->setTag(1113);
    scene->addChild(layer, 3);
    // The name matches no picture on purpose: the node must still report it as its image, and the
    // failed load must give the first of the two expected warnings.
    auto sprite = engine::Sprite::create("no-such-picture.png");
    sprite->setName("icon");
    sprite->setPosition(100, 50);
    sprite->setContentSize({20, 10});
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(128);
    sprite->setRotation(-30);
    sprite->setVisible(false);
    layer->addChild(sprite);
    engine::Director::getInstance()->runWithScene(scene);
    engine::Log::missingNode("Button_7", "a test");
    // Goes through the same log but is neither a missing asset nor a missing node, so it must stay
    // out of the dump.
    engine::Log::warning("an ordinary warning");

    RecordingHostBridge host;
    // A constant clock makes the host times predictable. One third has no finite decimal form, so
    // the expected 0.3333 also checks that times are rounded to four places.
    host.setClock([] { return 1.0 / 3; });
    // Makes the bridge treat this method as absent. The call below is still recorded, but with
    // "found": false.
    host.setMissing("activity", "showCBRewardJNI");
    host.setAnswer("helper", "getSDPictures", "/x/vexorine-0001.png");
    host.callStaticVoid("helper", "showAdmobJNI", "()V");
    host.callStaticVoid("activity", "showCBRewardJNI", "()V");
    host.callStaticString("helper", "getSDPictures", "()Ljava/lang/String;");
    host.recordDelivery("activity", "cacheRewardDone", "(ZI)V", {"true", "2"});

    SoundLog sounds;
    // A quarter second has an exact binary value, so the sums can be compared with ==. Two ticks
    // put the first sound at 0.5, and three more put the rest, and the dump itself, at 1.25.
    auto tick = [] { engine::Director::getInstance()->tick(0.25f); };
    tick(), tick();
    GameSoundManager::getInstance()->playBgSound("start.mp3");
    tick(), tick(), tick();
    GameSoundManager::getInstance()->playEffect("buttonup.mp3");
    GameSoundManager::getInstance()->setSoundVolume(0);
    GameSoundManager::getInstance()->setSoundVolume(1);

    const fs::path out = freshFolder("dump-files");
    PictureSequence pictures(out);
    const std::string first = pictures.next();
    pictures.next();  // handed out, never written
    // The picture has to exist before the dump is built, since "files" lists written pictures and
    // not names that were merely handed out.
    ASSERT_TRUE(engine::Image::create(4, 4)->savePNG(first));

    const json d = StateDump::build({&host, &sounds, &pictures, &warnings});
    // The nine keys are time, window, state, house, scene, host, sounds, files and warnings.
    EXPECT_EQ(d.size(), 9u) << d.dump();
    EXPECT_EQ(d["time"], 1.25);
    EXPECT_EQ(d["window"], json({768, 1024}));
    EXPECT_TRUE(d["state"].is_object());
    EXPECT_TRUE(d.contains("house"));

    expectNodeSchema(d["scene"]);
    EXPECT_EQ(d["scene"]["type"], "Scene");
    const json& menu = d["scene"]["children"][0];
    EXPECT_EQ(menu["name"], "menu");
    EXPECT_EQ(menu["tag"], 1113);
    EXPECT_EQ(menu["z"], 3);
    const json& icon = menu["children"][0];
    EXPECT_EQ(icon["type"], "Sprite");
    EXPECT_EQ(icon["image"], "no-such-picture.png");
    EXPECT_EQ(icon["visible"], false);
    EXPECT_EQ(icon["opacity"], 128);
    EXPECT_EQ(icon["color"], json({10, 20, 30}));
    EXPECT_EQ(icon["position"], json({100, 50}));
    EXPECT_EQ(icon["rotation"], -30);
    EXPECT_EQ(icon["size"], json({20, 10}));
    EXPECT_EQ(menu["image"], nullptr);

    // Optional keys appear just where they apply: "found" on the missing method, "result" on the
    // call that returned a string, "args" on the delivery that carried some.
    EXPECT_EQ(d["host"], json::parse(R"([
        {"t": 0.3333, "class": "helper", "method": "showAdmobJNI"},
        {"t": 0.3333, "class": "activity", "method": "showCBRewardJNI", "found": false},
        {"t": 0.3333, "class": "helper", "method": "getSDPictures", "result": "/x/vexorine-0001.png"},
        {"t": 0.3333, "class": "activity", "method": "cacheRewardDone", "args": [true, 2]}
    ])"));
    EXPECT_EQ(d["sounds"], json::parse(R"([
        {"t": 0.5, "op": "playBgSound", "name": "start.mp3"},
        {"t": 1.25, "op": "playEffect", "name": "buttonup.mp3"},
        {"t": 1.25, "op": "volume", "value": 0},
        {"t": 1.25, "op": "volume", "value": 1}
    ])"));
    EXPECT_EQ(d["files"], json({"vexorine-0001.png"}));
    ASSERT_EQ(d["warnings"].size(), 2u) << "only missing asset/node lines: " << d["warnings"].dump();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Whatever follows the file name in the message is left open.
    EXPECT_EQ(d["warnings"][0].get<std::string>().rfind("missing asset: no-such-picture.png", 0), 0u);
    EXPECT_EQ(d["warnings"][1], "missing node: Button_7 (a test)");
    fs::remove_all(out);
}

// Puts differently made nodes through the same lookup: four made from a named file report that
// name as it was given, while an empty sprite and a plain layer report null.
TEST_F(StateDumpTest, ImageNamesTheFileANodeWasMadeFrom) {
    struct Row {
        engine::RefPtr<engine::Node> node;
        json image;
    };
    const std::vector<Row> table = {
        {engine::Sprite::create("hair3.png"), "hair3.png"},
        {engine::SkeletonAnimation::create("guanka4"), "guanka4"},
        {engine::ParticleSystem::create("cloth_stars.plist"), "cloth_stars.plist"},
        {engine::LayoutRoot::create("GameMain.csb"), "GameMain.csb"},
        {engine::Sprite::create(), nullptr},
        {engine::Layer::create(), nullptr},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.node->typeName());
        EXPECT_EQ(StateDump::node(row.node)["image"], row.image);
    }
}

TEST_F(StateDumpTest, StateReadsGameDataAndTheSharedStaticsByName) {
    GameData* data = GameData::getInstance();
    data->hairADVector[3] = true;
    data->hairADVector[17] = true;
    // The static outlives this test, so its value is kept here and put back at the end.
    const int house = GameScene::_houseIndex;
    GameScene::_houseIndex = 4;
    GameScene::menuOffY = -120;

    // No recorders are passed, which shows that the state and house sections do not depend on
    // them.
    const json d = StateDump::build({});
    const json& st = d["state"];
    EXPECT_EQ(d["house"], 4);
    EXPECT_EQ(st["hairADVector"], json({3, 17})) << "flag vectors read as their true indexes";
    EXPECT_EQ(st["dressADVector"], json::array());
    EXPECT_EQ(st["dressIndex"], data->getDressIndex());
    // Settings are named but their values (ids, a signature) never leave the game.
    for (const char* setting : {"appname", "cbsig", "UACode"}) EXPECT_EQ(st[setting], "(setting)") << setting;
    // Searches the text of the whole dump, so the value would also be caught under some other key.
    EXPECT_EQ(d.dump().find(data->getcbsig()), std::string::npos);
    // Unlike the flag vectors above, this one is written out element by element, so five false
    // entries stay visible instead of shrinking to an empty list.
    EXPECT_EQ(st["leftZhijiaRenderVector"], json({false, false, false, false, false}));
    EXPECT_EQ(st["eyeRender"], false);
    EXPECT_EQ(st["printScreenVector"], 0);
    EXPECT_EQ(st["GameScene::menuOffY"], -120);
    for (const char* name : {"GameScene::isNewPic", "GameScene::isrefresh", "GameScene::eggVector", "StartScene::isSound",
                             "GameOther::isMenuTouch", "DropMediator::_curListType", "ADManager::rewardCount",
                             "ADManager::_isRewardCacheDone", "printScreenTypeVector", "isLeftRoot", "caidanIndex",
                             "UACode", "huazhuangADVector", "shoseADVector"})
        EXPECT_TRUE(st.contains(name)) << name;

    data->hairADVector[3] = data->hairADVector[17] = false;
    GameScene::_houseIndex = house;
    GameScene::menuOffY = 0;
}

// Having a name is not enough to be listed: the file must also have changed since next() returned
// that name.
TEST(PictureSequence, CountsOnlyFilesWrittenSinceTheyWereHandedOut) {
    const fs::path out = freshFolder("pictures");
    // Left over from an earlier run in the same folder.
    ASSERT_TRUE(engine::Image::create(2, 2)->savePNG((out / "vexorine-0001.png").string()));
    PictureSequence pictures(out);
    EXPECT_EQ(pictures.next(), (out / "vexorine-0001.png").string());
    EXPECT_EQ(pictures.next(), (out / "vexorine-0002.png").string());
    // The first name belongs to a file that is already there but untouched, and the second to no
    // file at all, so neither counts.
    EXPECT_TRUE(pictures.written().empty());
    // Moving the time stamp stands in for a new write. Five seconds ahead is a clear difference
    // even where the file system stores coarse times.
    fs::last_write_time(out / "vexorine-0001.png", fs::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(pictures.written(), std::vector<std::string>{"vexorine-0001.png"});
    fs::remove_all(out);
}

TEST(HeadlessProgram, PlaysAScriptOnTheRealHostAndWritesShotAndDump) {
    const fs::path out = freshFolder("headless-e2e");
    std::istringstream script("echo hello\nwait 0.1\nshot shot.png\ndump dump.json\n");
    std::ostringstream stdoutText, stderrText;
    engine::Log::setPrintEnabled(false);
    const int status =
        HeadlessProgram::run({"--size", "64x48", "--out", out.string(), "--seed", "7", "-"}, script, stdoutText, stderrText);
    engine::Log::setPrintEnabled(true);
    // Stops here on a failed run, with the program's own error text, rather than going on to open
    // files that may not exist.
    ASSERT_EQ(status, 0) << stderrText.str();
    EXPECT_EQ(stdoutText.str(), "hello\n");

    auto shot = engine::Image::createFromFile((out / "shot.png").string());
    EXPECT_EQ(shot->width(), 64);
    EXPECT_EQ(shot->height(), 48);

    std::ifstream file(out / "dump.json");
    const json d = json::parse(file);
    EXPECT_NEAR(d["time"].get<double>(), 0.1, 1e-3);
    EXPECT_EQ(d["window"], json({64, 48}));
    for (const char* key : {"host", "sounds", "files", "warnings"}) EXPECT_TRUE(d[key].is_array()) << key;
    fs::remove_all(out);
}

TEST(HeadlessProgram, AShotThatCannotBeWrittenFailsTheScript) {
    const fs::path out = freshFolder("headless-full");
    std::istringstream script("wait 0.1\nshot full.png\necho after\n");
    std::ostringstream stdoutText, stderrText;
    engine::Log::setPrintEnabled(false);
    // A file size limit stands in for a full disk.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the program can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copying the saved limits keeps the hard limit as it was. Only the soft one is lowered, and a
    // process may raise that again without privileges.
    struct rlimit tight = saved;
    // The PNG signature (8 bytes), header chunk (25) and end chunk (12) already make 45 before any
    // pixel data.
    tight.rlim_cur = 40;  // less than any PNG of a frame
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const int status =
        HeadlessProgram::run({"--size", "64x48", "--out", out.string(), "-"}, script, stdoutText, stderrText);
    // The limit holds for every file this process writes, so it is lifted before anything is
    // checked or reported. The signal handler comes back second, when an oversized write can no
    // longer raise the signal.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    engine::Log::setPrintEnabled(true);

    EXPECT_EQ(status, 1);
    EXPECT_NE(stderrText.str().find("line 2: cannot write"), std::string::npos) << stderrText.str();
    EXPECT_EQ(stdoutText.str(), "") << "nothing after the failed shot runs";
    EXPECT_TRUE(fs::is_empty(out)) << "no partial picture is left";
    fs::remove_all(out);
}

}  // namespace
