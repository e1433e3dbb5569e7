/*
 * Drives a tool drag from pick-up to release and checks the icon that stands in for the tool
 * meanwhile. A test puts a source sprite under holder, begin names it as the drop target and
 * starts the touch, moveTo feeds the moves, and RecordingDrop counts the hooks that the mediator
 * calls back. The source is hidden while its icon is out; it returns after a fly-back, at once for
 * one frame tool, or not at all when the drag is ended by hand. The last two tests cover the
 * particle bursts, which need no drag.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/FileSystem.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/GameTestSupport.h"
#include "game/framework/DropMediator.h"
#include "game/framework/GameOther.h"
#include "game/state/HouseType.h"

using namespace engine;

namespace {

// Counts the hook calls, and through two flags lets a test act from inside a hook, where a real
// room would react to the drag.
class RecordingDrop : public DropMediator {
public:
    static RefPtr<RecordingDrop> create() { return makeRef<RecordingDrop>(); }
    void onVirtualDropBegin(Touch*) override {
        ++begins;
        // The icon is used here without a null check, so the mediator must have made it before it
        // calls the begin hook.
        if (hideIconOnBegin) getDropIcon()->setVisible(false);
    }
    void onVirtualDropMove(Touch*) override { ++moves; }
    void onVirtualDropEnd(Touch*) override {
        ++ends;
        // Ends the drag from within the end hook, so on return the mediator finds the icon already
        // gone and must not start a fly-back.
        if (useUp) onEndCallBackManural();
    }
    int begins = 0, moves = 0, ends = 0;
    bool hideIconOnBegin = false, useUp = false;
};

class DropMediatorTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        drop = RecordingDrop::create();
        scene->addChild(drop);
        holder = Node::create();
        // The holder is off the origin so that local and world positions differ: a source at (20,
        // 30) inside it stands at (120, 80) in the world, which is where the icon has to fly back
        // to.
        holder->setPosition(100, 50);
        scene->addChild(holder);
    }
    Sprite* source(const std::string& name) {
        RefPtr<Sprite> s = Sprite::create();
        s->setName(name);
        s->setContentSize({40, 40});
        s->setPosition(20, 30);
        // From here the holder keeps the sprite alive, so the plain pointer returned stays good
        // after the local RefPtr goes.
        holder->addChild(s);
        return s;
    }
    void begin(Node* node, const Vec2& at = {200, 300}) {
        // The target has to be set before the touch begins; a begin without one starts no drag, as
        // NoSourceNoDrag shows.
        drop->setDropTargetNode(node);
        touch.location = touch.startLocation = touch.previousLocation = at;
        drop->onDropBegin(&touch);
    }
    void moveTo(const Vec2& at) {
        // The old location must be saved before it is overwritten, or the move would have no
        // length.
        touch.previousLocation = touch.location;
        touch.location = at;
        drop->onDropMove(&touch);
    }
    RefPtr<RecordingDrop> drop;
    RefPtr<Node> holder;
    Touch touch;
};

TEST_F(DropMediatorTest, GripPictureAndTiltByToolNameAndRoom) {
    struct Case {
        const char* name;
        int house;
        Vec2 anchor;
        float rotation;
        const char* picture;  // a special picture, or null for a copy of the source
    };
    // The grip depends on the name and the room together. Digits inside a name may vary, but some
    // names must match in full: zameijia is held at (0.72, 0.47), while zameijia2 falls back to
    // the centre. Two names can share one picture, as lemon1_mask and lemon2_mask both show
    // _lemon3_mask.png.
    const Case cases[] = {
        {"mianmo_chongxi2", HOUSE_MASK, {0.85f, 0.4f}, 0, nullptr},
        {"brush2_mask", HOUSE_MASK, {0.44f, 0.25f}, -30, nullptr},
        {"zameijia", HOUSE_NAIL, {0.72f, 0.47f}, 0, nullptr},
        {"zameijia2", HOUSE_NAIL, {0.5f, 0.5f}, 0, nullptr},  // an exact name only
        {"zhenglianqi", HOUSE_MASK, {0.5f, 0.28f}, 0, nullptr},
        {"browbrush2", HOUSE_MAKEUP, {0.5f, 0.28f}, -30, nullptr},
        {"eye_shadow_brush1", HOUSE_MAKEUP, {0.45f, 0.24f}, -30, nullptr},
        {"huawen_brush3", HOUSE_MAKEUP, {0.5f, 0.2f}, -30, nullptr},
        {"lipstick4", HOUSE_MAKEUP, {0.5f, 0.2f}, -30, nullptr},
        {"baoshi4_mask", HOUSE_MAKEUP, {0.5f, 0.5f}, 0, nullptr},  // the one tool of the room not tilted
        {"puff5_mask", HOUSE_MASK, {0.8f, 0.44f}, 45, nullptr},
        {"acne_needle3_mask", HOUSE_MASK, {0.8f, 0.5f}, 45, nullptr},
        {"browclipper3_mask", HOUSE_MASK, {0.8f, 0.5f}, 45, nullptr},
        {"mianqian3_mask", HOUSE_MASK, {0.8f, 0.5f}, 45, nullptr},
        {"shower_mask", HOUSE_MASK, {0.6f, 0.24f}, 0, "_shower_mask.png"},
        {"lemon1_mask", HOUSE_MASK, {0.5f, 0.5f}, 0, "_lemon3_mask.png"},
        {"lemon2_mask", HOUSE_MASK, {0.5f, 0.5f}, 0, "_lemon3_mask.png"},
        {"pouch4_mask", HOUSE_MASK, {0.5f, 0.5f}, 0, "_pouch4_mask.png"},
        {"pouch_4_mask", HOUSE_MASK, {0.5f, 0.5f}, 0, "_pouch_4_mask.png"},
        {"sponge", HOUSE_CARD, {0.5f, 0.5f}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The room number is static, so it has to be set for each case before the pick-up.
        GameScene::_houseIndex = c.house;
        Sprite* tool = source(c.name);
        begin(tool);
        ticks(16);
        Sprite* icon = drop->getDropIcon();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getParent(), drop.get());
        EXPECT_EQ(icon->getLocalZOrder(), 1);
        EXPECT_NEAR(icon->getAnchorPoint().x, c.anchor.x, 1e-6);
        EXPECT_NEAR(icon->getAnchorPoint().y, c.anchor.y, 1e-6);
        EXPECT_NEAR(icon->getRotation(), c.rotation, 1e-4);
        EXPECT_EQ(icon->getFileName(), c.picture ? c.picture : "");
        EXPECT_FALSE(tool->isVisible());
        // Drops the icon and the target so that the next case starts idle; the source stays hidden
        // under the holder.
        drop->onEndCallBackManural();
    }
}

TEST_F(DropMediatorTest, PickUpPulseEndsTenPointTwoFivePercentLarger) {
    // The third window has another shape than the first two, so its width and height scales differ
    // and the larger one, 1920 / 1024 = 1.875, must be the base of the icon's scale.
    for (Size window : {Size(768, 1024), Size(1536, 2048), Size(1080, 1920)}) {
        SCOPED_TRACE(window.width);
        setWindow(window.width, window.height);
        begin(source("brush"), {100, 100});
        EXPECT_FLOAT_EQ(drop->getDropIcon()->getScale(), GameOther::getWindowBigScale());
        ticks(31);
        // 1.1025 is 1.05 times 1.05. In the 1080 x 1920 window the icon therefore ends at 1.875 *
        // 1.1025, about 2.067, on both axes.
        EXPECT_NEAR(drop->getDropIcon()->getScaleX(), GameOther::getWindowBigScale() * 1.1025f, 1e-4);
        EXPECT_NEAR(drop->getDropIcon()->getScaleY(), GameOther::getWindowBigScale() * 1.1025f, 1e-4);
        drop->onEndCallBackManural();
    }
}

TEST_F(DropMediatorTest, FrameSpritesAreCopiedFrameAndAll) {
    Sprite* tool = source("zhijia1");
    // The user string marks a sprite as framed, and the mark has to reach the icon along with the
    // name.
    tool->setUserString("frame");
    begin(tool);
    EXPECT_EQ(drop->getDropIcon()->getUserString(), "frame");
    EXPECT_EQ(drop->getDropIcon()->getName(), "zhijia1");
}

TEST_F(DropMediatorTest, IconFollowsTheFingerAndFliesBackToTheSource) {
    Sprite* tool = source("brush");
    begin(tool);
    EXPECT_EQ(drop->getDropIcon()->getPosition(), Vec2(200, 300));
    moveTo({250, 320});
    moveTo({260, 330});
    EXPECT_EQ(drop->getDropIcon()->getPosition(), Vec2(260, 330));
    EXPECT_EQ(drop->moves, 2);
    // The release calls the end hook at once, but the icon lives on until its flight is over.
    drop->onDropEnd(&touch);
    EXPECT_EQ(drop->ends, 1);
    ticks(9);  // 0.15 s: half way to the source's world position (120, 80)
    EXPECT_NEAR(drop->getDropIcon()->getPositionX(), 190, 1);
    EXPECT_NEAR(drop->getDropIcon()->getPositionY(), 205, 1);
    EXPECT_FALSE(tool->isVisible());
    // Eighteen ticks, 0.3 s, complete the flight. Only then is the source shown again and the
    // target cleared.
    ticks(9);
    EXPECT_EQ(drop->getDropIcon(), nullptr);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(drop->getDropTargetNode(), nullptr);
    // Idle again: moves and ends do nothing.
    moveTo({10, 10});
    drop->onDropEnd(&touch);
    EXPECT_EQ(drop->moves, 2);
    EXPECT_EQ(drop->ends, 1);
}

TEST_F(DropMediatorTest, FrameToolReappearsInTheFrameOfTheRelease) {
    Sprite* tool = source("kuang_xguang_gongju");
    begin(tool);
    // No tick runs between the release and the checks, so this tool must skip the flight
    // altogether.
    drop->onDropEnd(&touch);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(drop->getDropIcon(), nullptr);
    EXPECT_EQ(drop->getDropTargetNode(), nullptr);
}

TEST_F(DropMediatorTest, HiddenIconStillMovesButReportsNoMoves) {
    drop->hideIconOnBegin = true;
    begin(source("brush"));
    // The position is updated whether or not the icon can be seen; it is the move hook that is
    // held back for a hidden icon.
    moveTo({300, 400});
    EXPECT_EQ(drop->getDropIcon()->getPosition(), Vec2(300, 400));
    EXPECT_EQ(drop->moves, 0);
}

TEST_F(DropMediatorTest, ManualEndLeavesTheSourceHiddenAndSkipsTheFlyBack) {
    drop->useUp = true;
    Sprite* tool = source("lemon1_mask");
    begin(tool);
    drop->onDropEnd(&touch);
    EXPECT_EQ(drop->ends, 1);
    EXPECT_EQ(drop->getDropIcon(), nullptr);
    EXPECT_EQ(drop->getDropTargetNode(), nullptr);
    // Half a second is longer than the 0.3 s flight, so a fly-back started by mistake would have
    // shown the source by now.
    ticks(30);
    EXPECT_FALSE(tool->isVisible());
}

TEST_F(DropMediatorTest, NoSourceNoDrag) {
    drop->onDropBegin(&touch);
    EXPECT_EQ(drop->getDropIcon(), nullptr);
    EXPECT_EQ(drop->begins, 0);
    // Both calls must return quietly with no icon and no target; there is nothing to check beyond
    // that.
    drop->onDropEndBegin();
    drop->onEndCallBackManural();
}

TEST_F(DropMediatorTest, SparkleBurstsAddAnEmitterAndPlayTheirSound) {
    drop->yanhuaParticleEffect(holder, {10, 20});
    drop->circleParticleEffect(holder, {30, 40}, 0.5f);
    // The two effects share one sound, hence a count of two for one call of each.
    EXPECT_EQ(audioCount("playEffect", "buttonclothes.mp3"), 2u);
    ASSERT_EQ(holder->getChildrenCount(), 2u);
    // Children are read in the order they were added: the stars first, then the circle.
    auto* stars = dynamic_cast<ParticleSystem*>(holder->getChildren()[0].get());
    auto* circle = dynamic_cast<ParticleSystem*>(holder->getChildren()[1].get());
    ASSERT_NE(stars, nullptr);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(stars->getFileName(), "cloth_stars.plist");
    EXPECT_EQ(stars->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(stars->getScale(), GameOther::getWindowSmallScale());
    EXPECT_EQ(stars->getPosition(), Vec2(10, 20));
    EXPECT_EQ(circle->getFileName(), "bigstar_android.plist");
    EXPECT_FLOAT_EQ(circle->getScale(), 0.5f);
    EXPECT_EQ(circle->getPosition(), Vec2(30, 40));
}

// Each dress chosen sets off a burst: a burst that has ended takes itself away, so bursts do
// not pile up under the room.
TEST_F(DropMediatorTest, SparkleBurstsLeaveOnceTheirLastStarIsGone) {
    // The asset root is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const std::string previous = FileSystem::assetRoot();
    gametest::useAssetPack();
    for (int i = 0; i < 5; ++i) {
        drop->yanhuaParticleEffect(holder, {10, 20});
        drop->circleParticleEffect(holder, {30, 40}, 0.5f);
        seconds(0.1f);
    }
    // Five rounds of two bursts. The oldest is about 0.5 s old at this point and must still be
    // there.
    EXPECT_EQ(holder->getChildrenCount(), 10u);
    auto* first = dynamic_cast<ParticleSystem*>(holder->getChildren()[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->getParticleCount(), 0u);  // a real burst, from the pack
    // The youngest burst is now about 2.1 s old, so all ten have had time to end and remove
    // themselves.
    seconds(2.0f);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    FileSystem::setAssetRoot(previous);
}

}  // namespace
