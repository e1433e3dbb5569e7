/*
 * Checks the static helpers of GameOther: window scales, hit tests, node search, sprite copies,
 * tints, name parsing, reward locks, stars, and the arrows and hands that guide the player. Most
 * tests build sprites with box, whose bottom-left corner is at the given point, so hit areas can
 * be read straight from the numbers. Several helpers keep static state, such as the current arrow,
 * the star list and the light circle flag, which decides whether a second call does anything.
 * Animated helpers are followed by advancing time past their stated length and checking that they
 * have cleaned up.
 */
#include <gtest/gtest.h>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/framework/GameOther.h"
#include "game/state/GameData.h"
#include "tests/game/GameTestSupport.h"

using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Adds one helper that makes sprites of an exact size without any picture file.
class GameOtherTest : public gametest::GameTest {
protected:
    // A sprite of w x h points whose bottom-left corner sits at (x, y) on stage.
    Sprite* box(float x, float y, float w, float h, Node* parent = nullptr) {
        // The size is cut to whole pixels, so pass whole numbers if the edges matter.
        auto sprite =
            Sprite::createWithTexture(engine::Texture::create(engine::Image::create(int(w), int(h))));
        // With the anchor at the corner, the position is the corner itself and the box spans x to
        // x + w and y to y + h.
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(x, y);
        (parent ? parent : scene.get())->addChild(sprite);
        // The parent keeps the sprite alive after the local reference goes, so the pointer is good
        // as long as the sprite stays attached.
        return sprite.get();
    }
};

TEST_F(GameOtherTest, WindowScales) {
    struct Case {
        float w, h, big, small, width, height;
    };
    // The design size is 768 x 1024. For 1080 x 1920 the width scale is 1080 / 768 = 1.40625 and
    // the height scale 1920 / 1024 = 1.875; big is the larger of the two and small the lesser.
    const Case cases[] = {{768, 1024, 1, 1, 1, 1},
                          {1536, 2048, 2, 2, 2, 2},
                          {1080, 1920, 1.875f, 1.40625f, 1.40625f, 1.875f},
                          {1024, 768, 1.3333334f, 0.75f, 1.3333334f, 0.75f}};
    for (const Case& c : cases) {
        setWindow(c.w, c.h);
        EXPECT_FLOAT_EQ(GameOther::getWindowBigScale(), c.big);
        EXPECT_FLOAT_EQ(GameOther::getWindowSmallScale(), c.small);
        EXPECT_FLOAT_EQ(GameOther::getWindwoWidthScale(), c.width);
        EXPECT_FLOAT_EQ(GameOther::getWindwoHeightScale(), c.height);
    }
}

TEST_F(GameOtherTest, ClickTestIncludesEdgesAndNeedsVisibleParentAndOpacity) {
    Sprite* tool = box(100, 100, 50, 40);
    EXPECT_TRUE(GameOther::getIsClickNode(tool, {150, 140}));  // the top-right corner
    EXPECT_TRUE(GameOther::getIsClickNode(tool, {100, 100}));
    EXPECT_FALSE(GameOther::getIsClickNode(tool, {150.5f, 120}));
    EXPECT_FALSE(GameOther::getIsClickNode(nullptr, {120, 120}));

    tool->setOpacity(0);
    EXPECT_FALSE(GameOther::getIsClickNode(tool, {120, 120}));
    // The lowest opacity above zero is enough for a hit.
    tool->setOpacity(1);
    scene->setVisible(false);  // visible node, invisible parent
    EXPECT_FALSE(GameOther::getIsClickNode(tool, {120, 120}));
    scene->setVisible(true);

    auto orphan = Sprite::createWithTexture(engine::Texture::create(engine::Image::create(10, 10)));
    orphan->setAnchorPoint(Vec2(0, 0));
    EXPECT_FALSE(GameOther::getIsClickNode(orphan, {5, 5}));  // no parent, no hit
}

TEST_F(GameOtherTest, ClickTestHonoursScaleAndRotationOfAncestors) {
    auto holder = Node::create();
    holder->setPosition(200, 200);
    holder->setScale(2);
    scene->addChild(holder);
    Sprite* tool = box(0, 0, 10, 10, holder);
    // The holder doubles the box, so it covers 200 to 220 on both axes: 219 is inside and 221
    // outside.
    EXPECT_TRUE(GameOther::getIsClickNode(tool, {219, 219}));
    EXPECT_FALSE(GameOther::getIsClickNode(tool, {221, 210}));
    holder->setRotation(90);  // clockwise: the box now hangs below the holder's origin
    // After the turn the box covers x from 200 to 220 but y from 180 to 200, so the point that is
    // hit changes from above the origin to below it.
    EXPECT_TRUE(GameOther::getIsClickNode(tool, {210, 190}));
    EXPECT_FALSE(GameOther::getIsClickNode(tool, {210, 210}));
}

TEST_F(GameOtherTest, ChildClickSkipsNoclickAndNeedsVisibleAncestors) {
    auto parent = Node::create();
    scene->addChild(parent);
    Sprite* arrow = box(0, 0, 100, 100, parent);
    arrow->setName("noclick");
    Sprite* tool = box(50, 50, 100, 100, parent);
    tool->setName("tool");
    box(60, 60, 100, 100, parent)->setName("later");
    // All three boxes cover this point. The arrow is passed over by its name, and of the other two
    // the first added wins, although the later one lies on top.
    EXPECT_EQ(GameOther::getIsChildClickNode(parent, {70, 70}), tool);
    // Only the noclick box is here, so there is no hit.
    EXPECT_EQ(GameOther::getIsChildClickNode(parent, {10, 10}), nullptr);
    parent->setOpacity(0);
    EXPECT_EQ(GameOther::getIsChildClickNode(parent, {70, 70}), nullptr);
    parent->setOpacity(255);
    scene->setVisible(false);
    EXPECT_EQ(GameOther::getIsChildClickNode(parent, {70, 70}), nullptr);
    scene->setVisible(true);
    // Taken off the stage, the parent has no parent of its own, and the search gives up before
    // looking at its children.
    parent->removeFromParent(false);
    EXPECT_EQ(GameOther::getIsChildClickNode(parent, {70, 70}), nullptr);  // no grandparent
}

TEST_F(GameOtherTest, RectTestsUseASquareAroundTheTouch) {
    Sprite* feature = box(100, 100, 40, 40);
    struct Case {
        const char* what;
        Vec2 point;
        int margin;
        bool whole, corner, centre;  // getIsClickRectNode, ...SizeScale (0,0,5,5), ...Scale (w/4..w/2)
    };
    // The margin is the full side of the square, so half of it reaches out from the touch. The
    // feature ends at x = 140: from 155 a margin of 30 reaches back to 140 and hits, from 156 only
    // to 141 and misses. A margin of 17 gives a reach of 8, so 148 still touches 140. The corner
    // area covers 100 to 105: from 90 a reach of 10 gets to 100 and hits, from 116 it gets to 106
    // and misses.
    const Case cases[] = {
        {"inside", {120, 120}, 0, true, false, true},
        {"15 right of the edge, margin 30", {155, 120}, 30, true, false, false},
        {"16 right of the edge, margin 30", {156, 120}, 30, false, false, false},
        {"near the origin corner", {90, 90}, 20, true, true, false},
        {"just past the corner square", {116, 116}, 20, true, false, true},
        {"odd margin rounds down", {148, 120}, 17, true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameOther::getIsClickRectNode(feature, c.point, c.margin, false), c.whole) << c.what;
        EXPECT_EQ(GameOther::getIsClickRectNodeSizeScale(feature, c.point, c.margin, false), c.corner)
            << c.what;
        EXPECT_EQ(GameOther::getIsClickRectNodeScale(feature, c.point, c.margin, false), c.centre) << c.what;
    }
    feature->setVisible(false);
    EXPECT_FALSE(GameOther::getIsClickRectNode(feature, {120, 120}, 0, false));
    // The last argument lets a hidden node be hit. It does not help a null node, as the next check
    // shows.
    EXPECT_TRUE(GameOther::getIsClickRectNode(feature, {120, 120}, 0, true));
    EXPECT_FALSE(GameOther::getIsClickRectNode(nullptr, {120, 120}, 0, true));
}

TEST_F(GameOtherTest, BoneTestUsesTheDisplayBoxScaledByTheWindow) {
    auto armature = engine::Armature::create("hand");
    armature->setPosition(100, 100);
    scene->addChild(armature);
    auto display = Sprite::createWithTexture(engine::Texture::create(engine::Image::create(20, 20)));
    display->setAnchorPoint(Vec2(0, 0));
    engine::ArmatureBone* bone = armature->addBone("finger", {}, display);
    ASSERT_NE(bone, nullptr);
    // The display box covers 100 to 120. The touch at 125 with a margin of 2 reaches back to 124
    // and misses.
    EXPECT_TRUE(GameOther::getIsBoneClickRectNode(bone, armature, {110, 110}, 2));
    EXPECT_FALSE(GameOther::getIsBoneClickRectNode(bone, armature, {125, 110}, 2));
    setWindow(1536, 2048);  // the box is taken twice as large
    // At window scale 2 the 20-point box counts as 40 points and covers 100 to 140, so 135 is now
    // inside, although the armature itself was not scaled.
    EXPECT_TRUE(GameOther::getIsBoneClickRectNode(bone, armature, {135, 110}, 2));
    bone->setVisible(false);
    EXPECT_FALSE(GameOther::getIsBoneClickRectNode(bone, armature, {110, 110}, 2));
}

TEST_F(GameOtherTest, SkeletonTests) {
    // The attachment is placed by its centre: (50, 25) with a size of 100 x 50 spans 0 to 100 and
    // 0 to 50 from the skeleton's origin.
    writeAsset("button.json", R"({"bones": [{"name": "root"}], "slots": [{"name": "anjian", "bone": "root",
        "attachment": "anjian",
        "attachments": [{"name": "anjian", "x": 50, "y": 25, "width": 100, "height": 50}]}]})");
    writeAsset("button.atlas", R"({"pages": []})");
    auto skeleton = engine::SkeletonAnimation::create("button");
    skeleton->setPosition(200, 300);
    scene->addChild(skeleton);
    // An update of zero seconds runs before the first hit test without moving the animation on.
    skeleton->update(0);
    // With the skeleton at (200, 300) the area ends at (300, 350), and that corner still counts as
    // a hit.
    EXPECT_TRUE(GameOther::getIsSkeletonkNode(skeleton, {300, 350}));
    EXPECT_FALSE(GameOther::getIsSkeletonkNode(skeleton, {301, 320}));
    const engine::RegionAttachment* button = skeleton->getAttachment("anjian", "anjian");
    ASSERT_NE(button, nullptr);
    // Here the caller passes the attachment's centre and the size comes from the attachment. Half
    // of 100 to the left of x = 250 is 200, so 200 hits and 199 misses.
    EXPECT_TRUE(GameOther::getIsSkeletonAttachmentNode(skeleton, {50, 25}, button, {250, 325}));
    EXPECT_TRUE(GameOther::getIsSkeletonAttachmentNode(skeleton, {50, 25}, button, {200, 300}));
    EXPECT_FALSE(GameOther::getIsSkeletonAttachmentNode(skeleton, {50, 25}, button, {199, 300}));
    // A missing attachment is no hit, even at a point that hit before.
    EXPECT_FALSE(GameOther::getIsSkeletonAttachmentNode(skeleton, {50, 25}, nullptr, {250, 325}));
    skeleton->setOpacity(0);
    EXPECT_FALSE(GameOther::getIsSkeletonkNode(skeleton, {300, 350}));
}

TEST_F(GameOtherTest, NodeSearchAndScales) {
    auto a = Node::create();
    a->setScale(2, 3);
    scene->addChild(a);
    auto b = Node::create();
    b->setName("b");
    b->setTag(7);
    a->addChild(b);
    auto c = Node::create();
    c->setName("c");
    c->setTag(7);
    c->setScale(0.5f);
    b->addChild(c);
    auto d = Node::create();
    d->setName("c");
    a->addChild(d);
    // Scales multiply up the chain: 0.5 * 1 * 2 = 1 across and 0.5 * 1 * 3 = 1.5 up.
    EXPECT_EQ(GameOther::getNodeToParentScale(c), Vec2(1, 1.5f));
    EXPECT_EQ(GameOther::seekNodeByName(scene, "c"), c.get());  // depth first, before the later sibling
    // Both b and c carry tag 7; a node is tested before its children, so b is found first.
    EXPECT_EQ(GameOther::seekNodeByTag(scene, 7), b.get());
    EXPECT_EQ(GameOther::seekNodeByName(scene, "none"), nullptr);
    EXPECT_EQ(GameOther::seekNodeByTag(nullptr, 7), nullptr);
}

TEST_F(GameOtherTest, CloneSpriteLeavesHiddenChildrenOut) {
    Sprite* source = box(0, 0, 30, 30);
    source->setName("brush");
    source->setRotation(-30);
    source->setScale(2, 3);
    source->setFlippedX(true);
    Sprite* first = box(4, 5, 10, 10, source);
    first->setName("tip");
    first->setTag(9);
    first->setColor({10, 20, 30});
    // The hidden child must not turn up in the copy, which is why one child is expected below.
    box(1, 1, 5, 5, source)->setVisible(false);
    auto copy = GameOther::cloneSprite(source);
    ASSERT_TRUE(copy);
    // The picture is shared with the source, not drawn or loaded again.
    EXPECT_EQ(copy->getTexture(), source->getTexture());
    EXPECT_EQ(copy->getName(), "brush");
    EXPECT_EQ(copy->getRotation(), -30);
    EXPECT_EQ(copy->getScaleY(), 3);
    EXPECT_TRUE(copy->isFlippedX());
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    Node* tip = copy->getChildren()[0];
    EXPECT_EQ(tip->getName(), "tip");
    EXPECT_EQ(tip->getTag(), 9);
    EXPECT_EQ(tip->getPosition(), Vec2(4, 5));
    EXPECT_EQ(tip->getColor(), engine::Color3B(10, 20, 30));
}

TEST_F(GameOtherTest, CloneSpriteFrameKeepsFramesAndGrandchildren) {
    Sprite* source = box(0, 0, 30, 30);
    // A scale other than 1 makes it visible that this copy, unlike cloneSprite, leaves the scale
    // behind.
    source->setScale(2);
    Sprite* framed = box(1, 2, 10, 10, source);
    framed->setUserString("frame");
    Sprite* gem = box(3, 3, 4, 4, framed);
    gem->setFlippedX(true);
    box(0, 0, 2, 2, framed)->setVisible(false);
    Sprite* plain = box(5, 5, 6, 6, source);
    box(0, 0, 2, 2, plain);  // grandchildren of a plain child are not copied
    auto copy = GameOther::cloneSpriteFrame(source);
    ASSERT_TRUE(copy);
    // The source itself carries no such mark; the copy gets it from the helper.
    EXPECT_EQ(copy->getUserString(), "frame");
    EXPECT_EQ(copy->getScaleX(), 1);  // not its scale
    ASSERT_EQ(copy->getChildrenCount(), 2u);
    auto* framedCopy = dynamic_cast<Sprite*>(copy->getChildren()[0].get());
    ASSERT_NE(framedCopy, nullptr);
    EXPECT_EQ(framedCopy->getUserString(), "frame");
    // The framed child had two children, but the hidden one is left out here as well.
    ASSERT_EQ(framedCopy->getChildrenCount(), 1u);
    EXPECT_TRUE(dynamic_cast<Sprite*>(framedCopy->getChildren()[0].get())->isFlippedX());
    EXPECT_EQ(copy->getChildren()[1]->getChildrenCount(), 0u);
    EXPECT_EQ(copy->getChildren()[1]->getUserString(), "");
}

TEST_F(GameOtherTest, TintsAndStrings) {
    Sprite* tool = box(0, 0, 5, 5);
    Sprite* part = box(0, 0, 5, 5, tool);
    GameOther::setGray(tool);
    EXPECT_TRUE(GameOther::isGray(tool));
    GameOther::setWhite(tool);
    EXPECT_FALSE(GameOther::isGray(tool));
    // The call sets the node and its child to gray at once, then fades both to white in about a
    // second.
    GameOther::changeGRAYNodeToWhite(tool);
    EXPECT_EQ(tool->getColor(), engine::Color3B(166, 166, 166));
    EXPECT_EQ(part->getColor(), engine::Color3B(166, 166, 166));
    seconds(1.05f);
    EXPECT_EQ(tool->getColor(), engine::Color3B::white());
    EXPECT_EQ(part->getColor(), engine::Color3B::white());

    EXPECT_EQ(GameOther::getPlatformPlist("bigstar"), "bigstar_android.plist");
    // The number is what follows the prefix. Text that does not extend past the prefix gives 0, as
    // with ab and abc.
    EXPECT_EQ(GameOther::getStrNumber("huawen_box3", "huawen_box"), 3);
    EXPECT_EQ(GameOther::getStrNumber("browbrushtong12", "browbrushtong"), 12);
    EXPECT_EQ(GameOther::getStrNumber("ab", "abc"), 0);
    EXPECT_EQ(GameOther::numbered("eye%d.png", 12), "eye12.png");
    // A long pattern keeps its whole name.
    const std::string longName(80, 'x');
    EXPECT_EQ(GameOther::numbered(longName + "%d.png", 3), longName + "3.png");
    // The total is static and may hold points from earlier, so the change is compared and not the
    // value.
    const int before = GameOther::_babyExpAddValue;
    GameOther::addBabyExp(4);
    GameOther::addBabyExp(-1);
    EXPECT_EQ(GameOther::_babyExpAddValue, before + 3);
}

TEST_F(GameOtherTest, RewardLockOnlyWhenAVideoIsCachedAndOnlyOnce) {
    Sprite* item = box(0, 0, 40, 20);
    item->setRotation(30);
    item->setLocalZOrder(4);
    // With no video cached the call adds nothing, so the item stays usable without a lock.
    GameOther::setRewardLockSprite(item);
    EXPECT_FALSE(GameOther::isRewardLock(item));
    ADManager::_isRewardCacheDone = true;
    GameOther::setRewardLockSprite(item);
    // The second call finds the badge in place and must not add another, either as a child or to
    // the list in GameData.
    GameOther::setRewardLockSprite(item);
    EXPECT_TRUE(GameOther::isRewardLock(item));
    EXPECT_EQ(item->getChildrenCount(), 1u);
    Node* badge = item->getChildByName("RewardLock");
    // The badge turns against the item's 30 degrees and so stands upright on screen; (20, 10) is
    // the middle of the 40 x 20 item.
    EXPECT_EQ(badge->getRotation(), -30);
    EXPECT_EQ(badge->getPosition(), Vec2(20, 10));
    EXPECT_EQ(badge->getLocalZOrder(), 4);
    EXPECT_EQ(GameData::getInstance()->rewardLockVector, std::vector<Node*>{badge});
    GameOther::setRewardLockSprite(nullptr);

    Sprite* other = box(0, 0, 10, 10);
    // A lock is recognised by the child's name alone, so any child with this name locks its
    // parent.
    box(0, 0, 1, 1, other)->setName("RewardLock");  // whoever added it
    EXPECT_TRUE(GameOther::isRewardLock(other));
}

TEST_F(GameOtherTest, StarsScatterAndClearAtOnce) {
    GameOther::clearEffect();  // no stars: nothing
    auto bg = Node::create();
    bg->setContentSize({768, 1024});
    scene->addChild(bg);
    // The second argument seeds the random numbers, which makes the scatter repeatable.
    GameOther::starEffect(bg, 1);
    ASSERT_EQ(GameOther::starVector.size(), 30u);
    ASSERT_EQ(bg->getChildrenCount(), 30u);
    for (const auto& star : GameOther::starVector) {
        // Stars start small and fully transparent, and are placed inside the background's width.
        EXPECT_FLOAT_EQ(star->getScale(), 0.3f);
        EXPECT_EQ(star->getOpacity(), 0);
        EXPECT_GE(star->getPositionX(), 0);
        EXPECT_LT(star->getPositionX(), 768);
        EXPECT_GE(star->getRotation(), 0);
        EXPECT_LE(star->getRotation(), 359);
    }
    // Same seed, same stars.
    engine::Random::seed(1);
    engine::Random::nextDouble();
    const float u = GameOther::starVector[0]->getPositionX() / 768;
    // The draw above moved the generator on, so it is seeded again. The first number after the
    // seed is the x of star 0 as a fraction of the width: x = 768 * u.
    engine::Random::seed(1);
    EXPECT_FLOAT_EQ(static_cast<float>(engine::Random::nextDouble()), u);

    seconds(0.5f);
    EXPECT_EQ(GameOther::starVector[0]->getOpacity(), 255);
    // Star 0 runs the first cycle (shrinking, turning left), star 29 the second.
    const float r0 = GameOther::starVector[0]->getRotation(), r29 = GameOther::starVector[29]->getRotation();
    seconds(0.5f);
    // In this half second the two stars turn by 30 degrees in opposite directions, which is 60
    // degrees a second.
    EXPECT_NEAR(GameOther::starVector[0]->getRotation(), r0 + 30, 0.01f);
    EXPECT_NEAR(GameOther::starVector[29]->getRotation(), r29 - 30, 0.01f);

    // The list is emptied at once, so new stars could be made straight away, while the old sprites
    // stay on the background until they have faded.
    GameOther::clearEffect();
    EXPECT_TRUE(GameOther::starVector.empty());
    EXPECT_EQ(bg->getChildrenCount(), 30u);  // fading out
    seconds(0.55f);
    EXPECT_EQ(bg->getChildrenCount(), 0u);
}

TEST_F(GameOtherTest, GuidesThatMayRunOnlyOnce) {
    auto parent = Node::create();
    scene->addChild(parent);
    GameOther::arrowFunc(parent, {100, 100}, true);
    engine::Sprite* arrow = GameOther::arrowSprite.get();
    ASSERT_NE(arrow, nullptr);
    // The name keeps getIsChildClickNode from returning the arrow when it covers a tool.
    EXPECT_EQ(arrow->getName(), "noclick");
    EXPECT_EQ(arrow->getRotation(), 135);
    // While an arrow is up a new request is dropped: the new place is ignored and the old arrow
    // stays.
    GameOther::arrowFunc(parent, {300, 300}, false);
    EXPECT_EQ(GameOther::arrowSprite.get(), arrow);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    seconds(3.05f);  // five pulses of 0.6 s, then gone
    EXPECT_EQ(GameOther::arrowSprite, nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    Vec2 point(100, 100);
    GameOther::arrowGuide(parent, point, nullptr, nullptr);
    GameOther::arrowGuide(parent, point, nullptr, nullptr);
    // Both arrow guides respect the one that is already there, so three calls leave a single
    // arrow.
    GameOther::arrowGuide1(parent, point);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    seconds(1.25f);  // three wobbles of 0.4 s
    EXPECT_EQ(parent->getChildByTag(GameOther::kTagArrowGuide), nullptr);

    Sprite* circle = box(0, 0, 10, 10);
    GameOther::lightCircleFunc(circle);
    // A second start must not stack another action on the circle.
    GameOther::lightCircleFunc(circle);
    EXPECT_EQ(circle->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(circle->getOpacity(), 0);
    GameOther::lightCircleRemoveFunc(circle);
    // Stopping hides the circle and clears the static flag, without which a later start would be
    // refused.
    EXPECT_FALSE(circle->isVisible());
    EXPECT_FALSE(GameOther::isLightCircleShow);
}

TEST_F(GameOtherTest, ArrowOfATornDownRoomDoesNotBlockTheNextOne) {
    auto room = Node::create();
    scene->addChild(room);
    GameOther::arrowFunc(room, {100, 100}, false);
    room->removeFromParent();
    // The last reference to the room goes here, and the arrow's parent with it, without
    // arrowRemoveFunc having been called.
    room = nullptr;
    ticks(1);
    auto next = Node::create();
    scene->addChild(next);
    // An arrow still held in the static pointer would make this call return without adding one.
    GameOther::arrowFunc(next, {100, 100}, false);
    EXPECT_EQ(next->getChildrenCount(), 1u);
    GameOther::arrowRemoveFunc();
    EXPECT_EQ(next->getChildrenCount(), 0u);
    GameOther::arrowRemoveFunc();  // none left: nothing
}

TEST_F(GameOtherTest, ArrowGuidePlacement) {
    auto parent = Node::create();
    scene->addChild(parent);
    auto space = Node::create();
    space->setPosition(50, 60);
    scene->addChild(space);
    auto scaleFrom = Node::create();
    scaleFrom->setScale(2, 3);
    Vec2 point(10, 20);
    GameOther::arrowGuide(parent, point, scaleFrom, space);
    // The point is passed by reference and converted in place: (10, 20) in a space at (50, 60)
    // becomes (60, 80). Pass a copy if the local point is needed later.
    EXPECT_EQ(point, Vec2(60, 80));  // the caller's point is now in world space
    Node* arrow = parent->getChildByTag(GameOther::kTagArrowGuide);
    ASSERT_NE(arrow, nullptr);
    const float w = arrow->getContentSize().width;
    // The arrow stands to the left of the point by 20 plus half its width, times the horizontal
    // scale of 2. If it were 40 wide, x would be 60 - 80 = -20.
    EXPECT_FLOAT_EQ(arrow->getPositionX(), 60 + (-20 - w / 2) * 2);
    EXPECT_FLOAT_EQ(arrow->getPositionY(), 80);
    EXPECT_EQ(arrow->getScaleY(), 3);
    GameOther::removeArrowGuide(parent);
    EXPECT_EQ(parent->getChildByTag(GameOther::kTagArrowGuide), nullptr);
}

TEST_F(GameOtherTest, HandsRunThreeTimesThenGo) {
    auto parent = Node::create();
    scene->addChild(parent);
    Sprite* from = box(0, 0, 10, 10);
    Sprite* to = box(330, 0, 10, 10);
    GameOther::handFunc(parent, from, to, false);
    Node* hand = parent->getChildByTag(GameOther::kTagHand);
    ASSERT_NE(hand, nullptr);
    seconds(1.0f);  // 330 points at 330 points a second
    // The hand stops half its own width short of the target's x, so its picture and not the target
    // decides the exact spot.
    EXPECT_NEAR(hand->getPositionX(), 330 - hand->getContentSize().width / 2, 0.5f);
    // The hand has taken 1 s already; these 7.5 s cover the rest of the three runs.
    seconds(3 * 2.5f);
    EXPECT_EQ(parent->getChildByTag(GameOther::kTagHand), nullptr);

    GameOther::clickHandFunc(parent, to, 1, 1, false);
    Node* first = parent->getChildByTag(GameOther::kTagClickHand1);
    Node* second = parent->getChildByTag(GameOther::kTagClickHand2);
    ASSERT_TRUE(first && second);
    // The two hand pictures take turns: one is shown at first, and about half a second later they
    // have swapped.
    EXPECT_FALSE(second->isVisible());
    seconds(0.55f);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    GameOther::removeClickHandFunc(parent);
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    // Started afresh after the manual removal, this time to see both pictures leave by themselves.
    GameOther::clickHandFunc(parent, to, 1, 1, false);
    seconds(3.05f);
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    GameOther::shakeHand(to);
    // The hand is added to the parent of the node it points at, here the scene, and not to the
    // node.
    EXPECT_NE(scene->getChildByTag(GameOther::kTagHand), nullptr);
    seconds(2.45f);
    EXPECT_EQ(scene->getChildByTag(GameOther::kTagHand), nullptr);
}

TEST_F(GameOtherTest, IconWobblesEndWhereTheyStarted) {
    Sprite* icon = box(0, 0, 10, 10);
    GameOther::setIconAnimation(icon, false, 2);
    seconds(1.0f / 12);
    // The wobble is relative to the scale passed in: 2 * 0.9 = 1.8 across and 2 * 1.1 = 2.2 up, so
    // the icon is squeezed and stretched at the same time.
    EXPECT_NEAR(icon->getScaleX(), 1.8f, 0.01f);
    EXPECT_NEAR(icon->getScaleY(), 2.2f, 0.01f);
    seconds(0.9f);
    // It must end on exactly the given scale, or repeated wobbles would slowly change the icon's
    // size.
    EXPECT_FLOAT_EQ(icon->getScaleX(), 2);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
    GameOther::setIconAnimation3(icon, true, 1);
    seconds(10);
    // With true the animation repeats, so its action is still running long after one round would
    // have ended.
    EXPECT_EQ(icon->getNumberOfRunningActions(), 1u);
    Sprite* eye = box(0, 0, 10, 10);
    GameOther::zhayan(eye);
    ticks(1);
    // The blink hides the eye on the first tick and has to leave it shown when it is over.
    EXPECT_FALSE(eye->isVisible());
    seconds(2.0f);
    EXPECT_TRUE(eye->isVisible());
}

}  // namespace
