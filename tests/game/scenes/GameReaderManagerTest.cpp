/*
 * Checks how a layout file becomes a node fitted to the window. getNodeReaderFile loads the file,
 * scales the node by the mode number, then places it by the placement name;
 * GameReader::getNodeFile does the loading alone. The window size must be set before the call,
 * because scale and place are worked out from it while loading.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/scenes/GameReader.h"
#include "game/scenes/GameReaderManager.h"
#include "tests/game/GameTestSupport.h"

namespace {

class GameReaderManagerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The root's position (10, 20) equals none of the computed places, so a case that ends
        // there shows that the file's own value was kept.
        writeAsset("x.csb", R"({"name": "root", "position": [10, 20], "children": [
            {"type": "Node", "name": "plain", "size": [50, 50]},
            {"type": "Sprite", "name": "pic", "image": "nothing.png"}]})");
    }
};

struct Fit {
    float w, h;
    const char* placement;
    int mode;
    float sx, sy;
    float x, y;
    float ax, ay;  // anchor afterwards
};

// With the design at 768 x 1024, mode 0 takes the smaller factor, 1 the larger, 2 the width's, 3
// the height's and 4 each axis by itself. Edge placements use the scaled size: "left_center" on
// 768 x 1536 at scale 1 gives y = (1536 - 1024) / 2 = 256, and "bottom_right" on 1536 x 1024 gives
// x = 1536 - 768 = 768.
TEST_F(GameReaderManagerTest, ScaleModesAndPlacements) {
    const Fit cases[] = {
        {1536, 2048, "bottom", 0, 2, 2, 768, 1024, 0.5f, 0.5f},
        {1024, 768, "center", 1, 1024.0f / 768, 1024.0f / 768, 512, 384, 0.5f, 0.5f},
        {1024, 768, "center", 0, 0.75f, 0.75f, 512, 384, 0.5f, 0.5f},
        {1536, 1024, "right_center", 4, 2, 1, 0, 0, 0, 0},
        {1536, 1024, "left_center", 3, 1, 1, 0, 0, 0, 0},
        {768, 1536, "left_center", 0, 1, 1, 0, 256, 0, 0},
        {1536, 1024, "bottom_right", 0, 1, 1, 768, 0, 0, 0},
        {1536, 2048, "bottom_left", 2, 2, 2, 0, 0, 0, 0},
        {1080, 1920, "bottom", 3, 1.875f, 1.875f, 540, 960, 0.5f, 0.5f},
        {1536, 2048, "somewhere", 5, 1, 1, 10, 20, 0, 0},  // no scale, file position kept
        {1536, 2048, "Center", 1, 2, 2, 10, 20, 0, 0},     // names are exact
    };
    for (const Fit& c : cases) {
        setWindow(c.w, c.h);
        auto node = GameReaderManager::getNodeReaderFile("x.csb", c.placement, c.mode);
        ASSERT_TRUE(node);
        const std::string what = std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)) + " " +
                                 c.placement + " mode " + std::to_string(c.mode);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.sx) << what;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.sy) << what;
        EXPECT_FLOAT_EQ(node->getPositionX(), c.x) << what;
        EXPECT_FLOAT_EQ(node->getPositionY(), c.y) << what;
        EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(c.ax, c.ay)) << what;
        EXPECT_EQ(node->getParent(), nullptr);
    }
}

TEST_F(GameReaderManagerTest, PlainLoadKeepsTheFileAsItIs) {
    setWindow(1536, 2048);
    auto node = GameReader::getNodeFile("x.csb");
    EXPECT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 20));
}

TEST_F(GameReaderManagerTest, ChildLookups) {
    auto root = GameReaderManager::getNodeReaderFile("x.csb", "center", 0);
    EXPECT_NE(GameReaderManager::getNodeFromParent(root, "plain"), nullptr);
    // The sprite lookup checks the type as well as the name, so a plain node gives null.
    EXPECT_EQ(GameReaderManager::getSpriteFromParent(root, "plain"), nullptr);  // a plain node is no sprite
    EXPECT_NE(GameReaderManager::getSpriteFromParent(root, "pic"), nullptr);
    EXPECT_EQ(GameReaderManager::getNodeFromParent(root, "absent"), nullptr);
    EXPECT_EQ(GameReaderManager::getNodeFromParent(nullptr, "plain"), nullptr);
}

TEST_F(GameReaderManagerTest, MissingFileStillGivesANodeToPlace) {
    auto node = GameReaderManager::getNodeReaderFile("absent.csb", "center", 1);
    ASSERT_TRUE(node);
    // An absent file still yields a node, placed at the centre of the 768 x 1024 window, so
    // callers get something to hang in the scene.
    EXPECT_EQ(node->getPosition(), engine::Vec2(384, 512));
}

}  // namespace
