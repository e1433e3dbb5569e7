/*
 * Checks how a layout file written as JSON becomes a tree of nodes, and what remains of that tree
 * when the file or a part of it is bad. Each test writes its text into a fresh asset folder under
 * a .csb name, loads it by that name, then reads the nodes and the warnings logged meanwhile.
 * Broken input is expected to give a usable root, with defaults in place of bad values, and to be
 * reported through warnings. The warning list belongs to the fixture, so loops over several inputs
 * clear it before each load.
 */
#include <gtest/gtest.h>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/layout/TempAssets.h"

using engine::LayoutLoader;
using engine::Node;
using engine::Sprite;

namespace {

// The file order differs on purpose from the drawing order: "face" comes first but has z 3, "late"
// comes last but has z -1. The fields are spread over the entries, so those an entry leaves out
// show the defaults.
const char* kLayout = R"({
  "sheets": ["ui.atlas"],
  "name": "grilNode",
  "children": [
    {"type": "Sprite", "name": "face", "image": "face.png", "position": [384, 600], "tag": 5, "z": 3,
     "rotation": -30, "scale": [0.5, 2], "flipX": true, "opacity": 200, "color": [10, 20, 30],
     "children": [{"name": "inner", "position": [1, 2]}]},
    {"type": "Sprite", "name": "brush1", "frame": "brush1.png", "anchor": [0, 1], "visible": false},
    {"name": "tray", "size": [768, 200], "scale": 1.5},
    {"name": "late", "z": -1}
  ]
})";

// GoogleTest builds a new fixture for each test, so each one starts with its own folder and an
// empty warning list, and the destructor of `assets` restores the asset root and empties the
// caches.
class LayoutLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writePng("face.png", 40, 30);
        assets.writePng("ui.png", 64, 64);
        // "brush1.png" exists only as a region of this sheet, not as a file, so the sprite gets
        // its 20 x 50 size only if the layout's "sheets" entry was loaded.
        assets.write("ui.atlas",
                     R"({"pages": [{"image": "ui.png", "size": [64, 64],
                         "regions": {"brush1.png": {"xy": [8, 4], "size": [20, 50]}}}]})");
    }
    enginetest::TempAssets assets;
};

TEST_F(LayoutLoaderTest, BuildsTheTreeWithEveryField) {
    assets.write("room.csb", kLayout);
    auto root = LayoutLoader::load("room.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getFileName(), "room.csb");
    EXPECT_STREQ(root->typeName(), "Layout");
    EXPECT_EQ(root->getName(), "grilNode");
    EXPECT_EQ(root->getContentSize(), engine::Size(768, 1024));  // the design window by default
    EXPECT_EQ(root->getAnchorPoint(), engine::Vec2(0, 0));
    // Stops the test here on a wrong count, since the lines below index the children.
    ASSERT_EQ(root->getChildrenCount(), 4u);
    // Drawing order: z −1 first, then the z 0 children in file order, then z 3.
    EXPECT_EQ(root->getChildren()[0]->getName(), "late");
    EXPECT_EQ(root->getChildren()[1]->getName(), "brush1");
    EXPECT_EQ(root->getChildren()[2]->getName(), "tray");
    EXPECT_EQ(root->getChildren()[3]->getName(), "face");

    auto* face = root->getChildByName<Sprite>("face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getTag(), 5);
    EXPECT_EQ(face->getLocalZOrder(), 3);
    EXPECT_EQ(face->getPosition(), engine::Vec2(384, 600));
    EXPECT_EQ(face->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));  // a sprite's default
    EXPECT_EQ(face->getContentSize(), engine::Size(40, 30));     // the picture decides
    EXPECT_FLOAT_EQ(face->getRotation(), -30);
    EXPECT_FLOAT_EQ(face->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(face->getScaleY(), 2.0f);
    EXPECT_TRUE(face->isFlippedX());
    EXPECT_FALSE(face->isFlippedY());
    EXPECT_EQ(face->getOpacity(), 200);
    EXPECT_EQ(face->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(face->getUserString(), "");
    EXPECT_EQ(face->getFileName(), "face.png");
    ASSERT_NE(face->getChildByName("inner"), nullptr);
    EXPECT_EQ(face->getChildByName("inner")->getPosition(), engine::Vec2(1, 2));

    auto* brush = root->getChildByName<Sprite>("brush1");
    ASSERT_NE(brush, nullptr);
    // A sprite made from a "frame" carries this mark, while "face", made from an "image", has an
    // empty user string.
    EXPECT_EQ(brush->getUserString(), "frame");
    EXPECT_EQ(brush->getContentSize(), engine::Size(20, 50));
    EXPECT_EQ(brush->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_FALSE(brush->isVisible());

    Node* tray = root->getChildByName("tray");
    ASSERT_NE(tray, nullptr);
    // An entry without a "type" becomes a plain node, whose anchor defaults to the corner and not
    // to the middle as a sprite's does.
    EXPECT_EQ(dynamic_cast<Sprite*>(tray), nullptr);
    EXPECT_EQ(tray->getContentSize(), engine::Size(768, 200));
    EXPECT_EQ(tray->getAnchorPoint(), engine::Vec2(0, 0));
    // A single number scales both axes; "face" gives a pair for separate ones.
    EXPECT_FLOAT_EQ(tray->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(tray->getScaleY(), 1.5f);
    EXPECT_TRUE(assets.warnings.empty());
}

TEST_F(LayoutLoaderTest, UnreadableFilesGiveAnEmptyRootAndOneWarning) {
    const std::string full = kLayout;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty.csb", ""},
        {"truncated.csb", full.substr(0, full.size() / 2)},
        {"notjson.csb", "\x89PNG binary layout from another tool"},
        {"array.csb", "[1, 2, 3]"},
        {"string.csb", "\"root\""},
    };
    // The first three texts do not parse as JSON; the last two do, but their top value is not an
    // object. All end the same way.
    for (const auto& c : cases) {
        assets.warnings.clear();
        assets.write(c.name, c.text);
        auto root = LayoutLoader::load(c.name);
        ASSERT_TRUE(root) << c.name;
        EXPECT_EQ(root->getChildrenCount(), 0u) << c.name;
        EXPECT_EQ(root->getFileName(), c.name);
        EXPECT_EQ(root->getContentSize(), engine::Size(768, 1024)) << c.name;
        EXPECT_EQ(assets.countWarnings("missing asset: " + std::string(c.name)), 1u) << c.name;
    }
    assets.warnings.clear();
    auto missing = LayoutLoader::load("nothere.csb");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    EXPECT_EQ(assets.countWarnings("missing asset: nothere.csb"), 1u);
}

TEST_F(LayoutLoaderTest, BadEntriesAreSkippedOrDefaultedAndTheRestLoads) {
    assets.write("bad.csb", R"({
      "children": [
        7,
        {"name": "wrongTypes", "position": "here", "scale": [1], "tag": "x", "visible": 1, "color": [1, 2]},
        {"type": "Button", "name": "unknownType"},
        {"type": "Sprite", "name": "lostPicture", "image": "gone.png"},
        {"type": "Sprite", "name": "lostFrame", "frame": "gone_frame"},
        {"name": "kids", "children": "none"}
      ]
    })");
    auto root = LayoutLoader::load("bad.csb");
    // Of the six entries only the bare 7 is dropped; the other five are objects and each gives a
    // node.
    ASSERT_EQ(root->getChildrenCount(), 5u);

    Node* wrong = root->getChildByName("wrongTypes");
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(wrong->getPosition(), engine::Vec2(0, 0));
    // A one-element scale is refused whole, not applied to x alone.
    EXPECT_FLOAT_EQ(wrong->getScaleX(), 1);
    EXPECT_EQ(wrong->getTag(), Node::kInvalidTag);
    EXPECT_TRUE(wrong->isVisible());
    EXPECT_EQ(wrong->getColor(), engine::Color3B::white());

    Node* unknown = root->getChildByName("unknownType");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(dynamic_cast<Sprite*>(unknown), nullptr);

    // A sprite whose picture is gone stays findable by name, as an empty sprite.
    auto* lostPicture = root->getChildByName<Sprite>("lostPicture");
    ASSERT_NE(lostPicture, nullptr);
    EXPECT_EQ(lostPicture->getContentSize(), engine::Size(0, 0));
    auto* lostFrame = root->getChildByName<Sprite>("lostFrame");
    ASSERT_NE(lostFrame, nullptr);
    EXPECT_EQ(lostFrame->getUserString(), "frame");
    EXPECT_EQ(assets.countWarnings("missing asset: gone.png"), 1u);
    EXPECT_EQ(assets.countWarnings("missing asset: gone_frame"), 1u);
    EXPECT_GE(assets.warnings.size(), 8u);  // every bad value said something
}

// Tags and z-orders are ints: the whole range loads exactly, anything beyond is refused with a
// warning (the node keeps its default) instead of wrapping.
TEST_F(LayoutLoaderTest, TagsAndZOutsideTheIntRangeAreRefused) {
    struct Case {
        const char* number;
        bool loads;
        int value;
    };
    // -7.9 loses its fraction towards zero. 4294967296 is 2^32, which would wrap to 0, the default
    // z, so there the tag and the warning count reveal a wrap. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {"2147483647", true, 2147483647},     {"-2147483648", true, -2147483647 - 1},
        {"-7.9", true, -7},                   {"2147483648", false, 0},
        {"-2147483649", false, 0},            {"1e38", false, 0},
        {"-1e308", false, 0},                 {"4294967296", false, 0},
    };
    for (const Case& c : cases) {
        assets.warnings.clear();
        assets.write("tags.csb", std::string(R"({"children": [{"name": "n", "tag": )") + c.number +
                                     R"(, "z": )" + c.number + "}]}");
        auto root = LayoutLoader::load("tags.csb");
        Node* n = root->getChildByName("n");
        ASSERT_NE(n, nullptr) << c.number;
        EXPECT_EQ(n->getTag(), c.loads ? c.value : Node::kInvalidTag) << c.number;
        EXPECT_EQ(n->getLocalZOrder(), c.loads ? c.value : 0) << c.number;
        // A refused number is reported twice, once for the tag and once for the z.
        EXPECT_EQ(assets.warnings.size(), c.loads ? 0u : 2u) << c.number;
    }
}

// The text is well-formed JSON: 200 nested objects around an empty one. Loaded whole it would give
// 200 levels below the root, so a smaller count shows that the loader stopped early, and more than
// 10 that ordinary nesting still loads.
TEST_F(LayoutLoaderTest, DeepNestingStopsWithAWarningInsteadOfOverflowing) {
    std::string text;
    const int depth = 200;
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    assets.write("deep.csb", text);
    auto root = LayoutLoader::load("deep.csb");
    int levels = 0;
    for (Node* n = root; n->getChildrenCount() > 0; n = n->getChildren()[0]) ++levels;
    EXPECT_GT(levels, 10);
    EXPECT_LT(levels, depth);
    EXPECT_FALSE(assets.warnings.empty());
}

}  // namespace
