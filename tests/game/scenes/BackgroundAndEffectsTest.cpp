/*
 * Checks what stands behind and in front of a room: the background built for each house, and the
 * particle effects with their moving and stopping. The background tests create a GameBGLayer for a
 * house and inspect its children, which are layouts, skeletons or both. The effect tests share one
 * GameEffectLayer instance, whose entries tie a particle system to the tool node that started it.
 * Both fixtures write small asset files first, since the layers load them by name as they are
 * built.
 */
#include <gtest/gtest.h>

#include "engine/layout/LayoutRoot.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/scenes/GameBGLayer.h"
#include "game/scenes/GameEffectLayer.h"
#include "tests/game/GameTestSupport.h"

namespace {

class BackgroundTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* name : {"zhanshichangjing", "caidanbeijingdonghua"}) {
            // One skeleton has an animation with its own name and the other one called
            // "animation". The layer starts them by these names, so the written files must offer
            // them.
            const std::string animation = std::string(name) == "zhanshichangjing" ? name : "animation";
            writeAsset(std::string(name) + ".json", R"({"bones": [{"name": "root"}], "animations": {")" +
                                                        animation + R"(": {"duration": 2.0}}})");
            writeAsset(std::string(name) + ".atlas", R"({"pages": []})");
        }
    }
    // A node that is no layout gives an empty string, which matches none of the expected file
    // names, so a wrong type fails the comparison and does not crash.
    static std::string fileOf(engine::Node* node) {
        auto* layout = dynamic_cast<engine::LayoutRoot*>(node);
        return layout ? layout->getFileName() : std::string();
    }
    // The skeleton in a window-filling holder, as the show and egg rooms have it.
    static engine::SkeletonAnimation* heldSkeleton(engine::Node* holder) {
        // Gives null unless the holder has exactly one child, so the caller's null check covers a
        // missing holder and extra children too.
        if (!holder || holder->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<engine::SkeletonAnimation*>(holder->getChildren()[0].get());
    }
};

TEST_F(BackgroundTest, LayoutRoomsLoadTheirBackgroundTaggedOne) {
    struct Case {
        int house;
        const char* file;
        float scale;  // on 768 x 2048: mode 1 (big) gives 2, mode 2 (width) gives 1
    };
    // The window is as wide as the 768 x 1024 design but twice as high, giving factors 1 and 2.
    // That separates the modes: scaling by the larger factor gives 2, by the width gives 1.
    setWindow(768, 2048);
    const Case cases[] = {{HOUSE_CARD, "bg_card.csb", 2},     {HOUSE_MAKEUP, "bg_makeup.csb", 2},
                          {HOUSE_MASK, "bg_mask.csb", 2},     {HOUSE_DRESSUP, "bg_dressup.csb", 2},
                          {HOUSE_SELECT, "bg_xuanze.csb", 1}, {HOUSE_NAIL, "bg_meijia.csb", 2}};
    for (const Case& c : cases) {
        auto bg = GameBGLayer::create(c.house);
        ASSERT_TRUE(bg);
        EXPECT_EQ(GameBGLayer::_houseIndex, c.house);
        EXPECT_EQ(GameBGLayer::gameBGLayer, bg.get());
        ASSERT_EQ(bg->getChildrenCount(), 1u) << c.file;
        engine::Node* layout = bg->getChildren()[0];
        EXPECT_EQ(fileOf(layout), c.file);
        EXPECT_EQ(layout->getTag(), 1);
        EXPECT_FLOAT_EQ(layout->getScaleX(), c.scale) << c.file;
        // The layout sits on the window's centre, half of 768 x 2048, whatever its scale.
        EXPECT_EQ(layout->getPosition(), engine::Vec2(384, 1024));
    }
}

TEST_F(BackgroundTest, ShowRoomIsALoopingSkeletonOnTheDesignSpace) {
    setWindow(1536, 1024);
    auto bg = GameBGLayer::create(HOUSE_SHOW);
    ASSERT_EQ(bg->getChildrenCount(), 1u);
    engine::Node* holder = bg->getChildren()[0];
    // The holder stretches each axis by itself, 1536 / 768 = 2 across and 1024 / 1024 = 1 up, so
    // the skeleton in it can keep using design units.
    EXPECT_EQ(holder->getScaleX(), 2);
    EXPECT_EQ(holder->getScaleY(), 1);
    EXPECT_EQ(holder->getPosition(), engine::Vec2(768, 512));
    engine::SkeletonAnimation* skeleton = heldSkeleton(holder);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getSkeletonName(), "zhanshichangjing");
    EXPECT_EQ(skeleton->getPosition(), engine::Vec2(0, 0));  // design (384, 512) is the holder's origin
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "zhanshichangjing");
    EXPECT_TRUE(skeleton->getCurrent(0)->isLoop());
}

// Children are drawn in order, so the skeleton lies over the first layout and under the second.
// Only the first carries tag 1, and a search for that tag finds the lower one.
TEST_F(BackgroundTest, EggRoomLaysTheSkeletonBetweenTwoLayouts) {
    auto bg = GameBGLayer::create(HOUSE_EGG);
    ASSERT_EQ(bg->getChildrenCount(), 3u);
    EXPECT_EQ(fileOf(bg->getChildren()[0]), "bg1_caidan.csb");
    EXPECT_EQ(bg->getChildren()[0]->getTag(), 1);
    engine::SkeletonAnimation* skeleton = heldSkeleton(bg->getChildren()[1]);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "animation");
    EXPECT_EQ(fileOf(bg->getChildren()[2]), "bg2_caidan.csb");
    EXPECT_NE(bg->getChildren()[2]->getTag(), 1);
}

TEST_F(BackgroundTest, SkeletonsAreSetAtDesignPoints) {
    auto parent = engine::Node::create();
    engine::SkeletonAnimation* still =
        GameBGLayer::createSkeleton(parent, "zhanshichangjing", {400, 500}, true);
    ASSERT_NE(still, nullptr);
    // Design points are measured from the design's middle: (400 - 384, 500 - 512) = (16, -12).
    EXPECT_EQ(still->getPosition(), engine::Vec2(16, -12));
    EXPECT_EQ(still->getCurrent(0), nullptr);
    engine::SkeletonAnimation* moving =
        GameBGLayer::createSkeleton(parent, "zhanshichangjing", {0, 0}, false);
    // The last argument decides whether an animation starts: true above left track 0 empty, false
    // fills it. A null parent gives no skeleton at all.
    ASSERT_NE(moving->getCurrent(0), nullptr);
    EXPECT_EQ(GameBGLayer::createSkeleton(nullptr, "zhanshichangjing", {0, 0}, true), nullptr);
}

class EffectLayerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        writeAsset("sparkle.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>duration</key><real>-1</real>
  <key>startParticleSize</key><real>30</real>
  <key>startParticleSizeVariance</key><real>6</real>
</dict></plist>)");
        // The instance outlives a test unless it is reset, so it is dropped here as well as in
        // TearDown; otherwise entries left by an earlier test would be counted.
        GameEffectLayer::resetInstance();
        layer = GameEffectLayer::getInstance();
        scene->addChild(layer, 11);
    }
    void TearDown() override {
        GameEffectLayer::resetInstance();
        GameTest::TearDown();
    }
    GameEffectLayer* layer = nullptr;
};

TEST_F(EffectLayerTest, InstanceIsKeptUntilReset) {
    EXPECT_EQ(GameEffectLayer::getInstance(), layer);
    GameEffectLayer::resetInstance();
    EXPECT_NE(GameEffectLayer::getInstance(), layer);
}

// The window is twice the design on both axes, so the emitter gets scale 2 and its start size is
// halved, 30 to 15 and the variance 6 to 3. Scale times size is again the file's value. The flip
// argument makes only the x scale negative.
TEST_F(EffectLayerTest, EffectsScaleWithTheWindowButParticlesKeepTheirSize) {
    setWindow(1536, 2048);
    auto tool = engine::Node::create();
    auto parent = engine::Node::create();
    scene->addChild(parent);
    layer->addParticleEffect("sparkle.plist", tool, {10, 20}, nullptr, true, 45);
    layer->addParticleEffect("sparkle.plist", tool, {30, 40}, parent, false, 0);
    // Both effects are entered in the layer's list, though the second hangs under another parent.
    ASSERT_EQ(layer->particleVector.size(), 2u);
    engine::ParticleSystem* onLayer = layer->particleVector[0].particle;
    engine::ParticleSystem* onParent = layer->particleVector[1].particle;
    EXPECT_EQ(onLayer->getParent(), layer);
    EXPECT_EQ(onLayer->getLocalZOrder(), -1);
    EXPECT_EQ(onParent->getParent(), parent.get());
    EXPECT_EQ(onLayer->getScaleX(), -2);
    EXPECT_EQ(onLayer->getScaleY(), 2);
    EXPECT_EQ(onLayer->getRotation(), 45);
    EXPECT_EQ(onLayer->getPosition(), engine::Vec2(10, 20));
    EXPECT_FLOAT_EQ(onLayer->getStartSize(), 15);
    EXPECT_FLOAT_EQ(onLayer->getStartSizeVar(), 3);
    EXPECT_TRUE(onLayer->isActive());
}

// Two effects share one key. Moving or removing by key goes to the first entry that is still
// active, so each call affects one effect.
TEST_F(EffectLayerTest, SameKeyMovesAndStopsTheFirstActiveOnly) {
    auto tool = engine::Node::create();
    auto other = engine::Node::create();
    layer->addParticleEffect("sparkle.plist", tool, {0, 0}, nullptr, false, 0);
    layer->addParticleEffect("sparkle.plist", tool, {0, 0}, nullptr, false, 0);
    // Held here because a removed effect leaves the list, and the test still looks at it
    // afterwards.
    engine::RefPtr<engine::ParticleSystem> first = layer->particleVector[0].particle;
    engine::RefPtr<engine::ParticleSystem> second = layer->particleVector[1].particle;

    layer->moveParticleEffect(tool, {50, 60});
    EXPECT_EQ(first->getPosition(), engine::Vec2(50, 60));
    EXPECT_EQ(second->getPosition(), engine::Vec2(0, 0));
    layer->moveParticleEffect(other, {1, 1});  // no entry: nothing
    layer->removeParticleEffect(other);
    EXPECT_EQ(layer->particleVector.size(), 2u);

    // An emitter that stopped by itself is skipped and kept.
    first->stopSystem();
    // The first emitter is no longer active, so the call passes over it and takes the second. The
    // entry left in the list is the first one.
    layer->removeParticleEffect(tool);
    ASSERT_EQ(layer->particleVector.size(), 1u);
    EXPECT_EQ(layer->particleVector[0].particle.get(), first.get());
    EXPECT_FALSE(second->isActive());
    EXPECT_EQ(second->getParent(), layer);  // its live particles finish their lives
}

TEST_F(EffectLayerTest, StoppingAfterTheParentWentAwayIsSafe) {
    auto tool = engine::Node::create();
    auto parent = engine::Node::create();
    scene->addChild(parent);
    layer->addParticleEffect("sparkle.plist", tool, {0, 0}, parent, false, 0);
    // The effect loses its parent while its entry stays in the list. Move and remove must still
    // find it by the tool, and the entry has to go in the end.
    parent->removeFromParent();
    parent = nullptr;
    ticks(1);
    layer->moveParticleEffect(tool, {5, 5});
    layer->removeParticleEffect(tool);
    EXPECT_TRUE(layer->particleVector.empty());
}

}  // namespace
