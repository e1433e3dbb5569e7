/*
 * Builds armatures bone by bone and checks the geometry they report and the bones they refuse. A
 * bone's position and scale apply to the picture it shows and to the bones under it, and the
 * results are given in the armature's own space. A refused bone returns null and leaves the
 * armature unchanged.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/Armature.h"
#include "engine/EngineTestSupport.h"
#include "engine/layout/TempAssets.h"

using engine::Armature;
using engine::Rect;
using engine::Vec2;

namespace {

class ArmatureTest : public enginetest::StageTest {
protected:
    enginetest::TempAssets assets;  // catches the warnings
};

TEST_F(ArmatureTest, BoneBoxesAndPositionsAreInArmatureSpace) {
    auto arm = Armature::create("hand");
    auto picture = engine::Node::create();
    picture->setContentSize({30, 40});
    picture->setPosition(5, 5);
    engine::ArmatureBone* upper = arm->addBone("upper", "", picture);
    ASSERT_NE(upper, nullptr);
    upper->setPosition(10, 20);
    upper->setScale(2);
    engine::ArmatureBone* finger = arm->addBone("finger", "upper");
    ASSERT_NE(finger, nullptr);
    finger->setPosition(30, 0);

    EXPECT_EQ(arm->getBone("upper"), upper);
    EXPECT_EQ(upper->getArmature(), arm.get());
    EXPECT_EQ(finger->getArmature(), arm.get());
    EXPECT_EQ(upper->getDisplayNode(), picture.get());
    // The picture's corner (5, 5) is doubled by the bone's scale and moved by (10, 20) to (20,
    // 30); its 30 x 40 size becomes 60 x 80.
    EXPECT_EQ(upper->getDisplayBoundingBox(), Rect(20, 30, 60, 80));
    // The finger's offset of 30 is doubled by its parent: 10 + 30 * 2 = 70. Without a picture its
    // box is empty.
    EXPECT_EQ(finger->getPositionInArmature(), Vec2(70, 20));
    EXPECT_EQ(finger->getDisplayBoundingBox(), Rect());

    // Moving the armature moves the world box, not the armature-space one.
    arm->setPosition(100, 0);
    scene->addChild(arm);
    EXPECT_EQ(upper->getDisplayBoundingBox(), Rect(20, 30, 60, 80));
    EXPECT_EQ(arm->convertToWorldSpace(upper->getDisplayBoundingBox().origin), Vec2(120, 30));
}

TEST_F(ArmatureTest, TakenNamesAndUnknownParentsAreRefused) {
    auto arm = Armature::create("a");
    ASSERT_NE(arm->addBone("b"), nullptr);
    EXPECT_EQ(arm->addBone("b"), nullptr);
    EXPECT_EQ(arm->addBone(""), nullptr);
    EXPECT_EQ(arm->addBone("c", "ghost"), nullptr);
    // The taken name, the empty name and the unknown parent added nothing, so the first bone is
    // still alone.
    EXPECT_EQ(arm->getBoneCount(), 1u);
    EXPECT_EQ(assets.countWarnings("missing node: bone ghost"), 1u);
    EXPECT_EQ(arm->getBone("ghost"), nullptr);
}

}  // namespace
