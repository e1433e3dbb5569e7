#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/framework/ButtonMediator.h"
#include "game/framework/GameOther.h"
#include "game/state/GameData.h"

using namespace engine;
using gametest::Finger;

namespace {

// A room that writes down what the tray reports.
class RecordingRoom : public ButtonMediator {
public:
    static RefPtr<RecordingRoom> create() { return makeRef<RecordingRoom>(); }

    void onVirtualDropBegin(Touch*) override { log.push_back("dropBegin"); }
    void onVirtualDropMove(Touch*) override { ++moves; }
    void onVirtualDropEnd(Touch*) override { log.push_back("dropEnd"); }
    void onVirtualEnd(Touch*, const std::string& name) override { log.push_back("end " + name); }
    void onVirtualPage() override { log.push_back("page"); }
    bool isTrayRewardRoom() const override { return rewardRoom; }

    size_t count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
    Layer* dots() const { return pageDotLayer; }

    std::vector<std::string> log;
    int moves = 0;
    bool rewardRoom = false;
};

// A layout root with a tray "page" of `pages` pages, 768 points apart, 200 points high.
struct Tray {
    RefPtr<Node> root = Node::create();
    Node* tray = nullptr;
    std::vector<Node*> pages;

    explicit Tray(int pageCount) {
        root->setContentSize({768, 1024});
        RefPtr<Node> t = Node::create();
        t->setName("page");
        root->addChild(t);
        tray = t;
        for (int i = 0; i < pageCount; ++i) {
            RefPtr<Node> p = Node::create();
            p->setName("page" + std::to_string(i + 1));
            p->setContentSize({768, 200});
            p->setPosition(768.0f * i, 0);
            tray->addChild(p);
            pages.push_back(p);
        }
    }
    // An 80 x 80 tool with its bottom-left corner at (x, 50) of its page.
    Node* tool(int page, const std::string& name, float x, bool withShadow = false) {
        if (withShadow) tool(page, "_" + name, x);
        RefPtr<Node> n = Node::create();
        n->setName(name);
        n->setContentSize({80, 80});
        n->setPosition(x, 50);
        pages[page]->addChild(n);
        return n;
    }
};

class ButtonMediatorTest : public gametest::GameTest {
protected:
    RefPtr<RecordingRoom> makeRoom(Tray& tray, int pageMaxNum) {
        auto room = RecordingRoom::create();
        room->setPageMaxNum(pageMaxNum);
        room->setReaderUINode(tray.root);
        room->addChild(tray.root);
        scene->addChild(room);
        return room;
    }
    Finger finger;
};

// Hold, pull and move rules before the 0.2 s timer, as touch sequences on one tool.
TEST_F(ButtonMediatorTest, HoldAndPullStartDragsOnlyAsWritten) {
    struct Case {
        const char* name;
        const char* tool;
        Vec2 move;       // one move after 2 ticks, (0, 0) for none
        bool dragAfterMove;  // dragging right after the move
        bool dragAfterHold;  // dragging after 0.3 s
    };
    const Case cases[] = {
        {"still hold", "brush1", {0, 0}, false, true},
        {"diagonal move cancels the timer", "brush1", {3, 3}, false, false},
        {"horizontal move keeps it", "brush1", {6, 0}, false, true},
        {"vertical move keeps it", "brush1", {0, 6}, false, true},
        {"upward pull beyond 50", "brush1", {5, 51}, true, true},
        {"pull of exactly 50 is no pull", "brush1", {5, 50}, false, false},
        {"pull 50 sideways is no pull", "brush1", {50, 60}, false, false},
        {"plaster drags on any move", "chuangketieon2", {10, 3}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tray tray(1);
        Node* tool = tray.tool(0, c.tool, 100, true);
        auto room = makeRoom(tray, 1);
        const Vec2 start(140, 90);
        finger.down(start);
        ticks(2);
        if (c.move != Vec2(0, 0)) finger.move(start + c.move);
        EXPECT_EQ(room->getDropIcon() != nullptr, c.dragAfterMove);
        ticks(16);
        EXPECT_EQ(room->getDropIcon() != nullptr, c.dragAfterHold);
        if (c.dragAfterHold) {
            EXPECT_FALSE(tool->isVisible());
            EXPECT_FALSE(tray.pages[0]->getChildByName(std::string("_") + c.tool)->isVisible());
            EXPECT_EQ(room->count("dropBegin"), 1u);
        }
        finger.up(start + c.move);
        seconds(0.7f);
        EXPECT_TRUE(tool->isVisible());
        EXPECT_EQ(room->getClickTargetNode(), nullptr);
        room->removeFromParent();
    }
}

TEST_F(ButtonMediatorTest, TimerFiresAtTwoTenthsOfASecond) {
    Tray tray(1);
    tray.tool(0, "brush1", 100);
    auto room = makeRoom(tray, 1);
    finger.down({140, 90});
    ticks(11);
    EXPECT_EQ(room->getDropIcon(), nullptr);
    ticks(1);
    EXPECT_NE(room->getDropIcon(), nullptr);
}

TEST_F(ButtonMediatorTest, DragReportsBeginMovesEndThenFliesBackAndShowsTheShadow) {
    Tray tray(1);
    Node* tool = tray.tool(0, "brush1", 100, true);
    Node* shadow = tray.pages[0]->getChildByName("_brush1");
    auto room = makeRoom(tray, 1);
    finger.down({140, 90});
    finger.move({145, 200});  // upward pull
    ASSERT_NE(room->getDropIcon(), nullptr);
    finger.move({200, 300});
    finger.move({210, 310});
    EXPECT_EQ(room->getDropIcon()->getPosition(), Vec2(210, 310));
    finger.up({210, 310});
    EXPECT_EQ(room->log, (std::vector<std::string>{"dropBegin", "dropEnd"}));
    EXPECT_EQ(room->moves, 2);  // the pull that started the drag is not a drag move
    EXPECT_FALSE(shadow->isVisible());
    ticks(17);  // 0.28 s: still flying
    EXPECT_FALSE(tool->isVisible());
    EXPECT_FALSE(shadow->isVisible());
    ticks(2);  // 0.3 s
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(room->getDropIcon(), nullptr);
    EXPECT_EQ(room->getDropTargetNode(), nullptr);
}

TEST_F(ButtonMediatorTest, TapsUnderTwentyPointsHopAndReport) {
    struct Case {
        const char* name;
        Vec2 end;
        int holdTicks;
        bool reported;
        bool hops;
    };
    const Case cases[] = {
        {"in place", {0, 0}, 1, true, true},
        {"19 across and up", {19, 19}, 1, true, true},
        {"19 across and down", {-19, -19}, 1, true, true},
        {"20 across is no tap", {20, 0}, 1, false, false},
        {"20 down is no tap", {0, -20}, 1, false, false},
        // A drag let go where it began: no tap report, but the tool hops as it comes back.
        {"released after a hold-drag", {0, 0}, 13, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio->clearCalls();
        Tray tray(1);
        Node* tool = tray.tool(0, "brush1", 100);
        auto room = makeRoom(tray, 1);
        const Vec2 start(140, 90);
        finger.down(start);
        ticks(c.holdTicks);
        finger.up(start + c.end);
        EXPECT_EQ(room->count("end brush1"), c.reported ? 1u : 0u);
        EXPECT_EQ(audioCount("playEffect", "jump.mp3"), c.hops ? 1u : 0u);
        if (c.hops) {
            EXPECT_EQ(room->getClickTargetNode(), tool);  // the hop holds the lock
            EXPECT_GT(tool->getNumberOfRunningActions(), 0u);
            finger.down(start);  // refused while it hops
            finger.up(start);
            EXPECT_EQ(room->count("end brush1"), c.reported ? 1u : 0u);
            seconds(0.65f);
            EXPECT_EQ(tool->getPosition(), Vec2(100, 50));
        }
        seconds(0.4f);
        EXPECT_EQ(room->getClickTargetNode(), nullptr);
        room->removeFromParent();
    }
}

TEST_F(ButtonMediatorTest, SecondFingerIgnoredWhileAToolIsHeld) {
    Tray tray(1);
    Node* first = tray.tool(0, "brush1", 100);
    Node* second = tray.tool(0, "brush2", 400);
    auto room = makeRoom(tray, 1);
    Finger other{1};
    finger.down({140, 90});
    ticks(13);
    ASSERT_EQ(room->getDropTargetNode(), first);
    other.down({440, 90});
    ticks(20);
    other.up({440, 90});
    EXPECT_EQ(room->getClickTargetNode(), first);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(room->count("end brush2"), 0u);
    EXPECT_EQ(room->count("dropBegin"), 1u);
    finger.up({140, 90});
    EXPECT_EQ(room->count("dropEnd"), 1u);
}

// The drag starts where the finger that holds the tool is, whatever a second finger did.
TEST_F(ButtonMediatorTest, SecondFingerBeforeTheHoldFiresIsIgnoredFromItsTouchDown) {
    Tray tray(1);
    Node* first = tray.tool(0, "brush1", 100);
    tray.tool(0, "brush2", 400);
    auto room = makeRoom(tray, 1);
    Finger other{1};
    finger.down({140, 90});
    ticks(5);
    other.down({440, 90});
    ticks(8);
    ASSERT_EQ(room->getDropTargetNode(), first);
    ASSERT_NE(room->getDropIcon(), nullptr);
    EXPECT_EQ(room->getDropIcon()->getPosition(), Vec2(140, 90));
    other.up({440, 90});
    finger.up({140, 90});
    EXPECT_EQ(room->count("dropEnd"), 1u);
}

// A cancelled touch lets go of what it held but is never a tap.
TEST_F(ButtonMediatorTest, ACancelledTouchEndsWithoutTheTapsAction) {
    struct Case {
        const char* tool;
        bool locked;
    };
    const Case cases[] = {{"brush1", false}, {"eyebox_makeup", false}, {"blush_box", false}, {"huawen_brush3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        Tray tray(1);
        Node* tool = tray.tool(0, c.tool, 100, true);
        Node* other = tray.tool(0, "lipstick1", 300);
        if (c.locked) {
            RefPtr<Sprite> badge = Sprite::create();
            badge->setName("RewardLock");
            tool->addChild(badge);
        }
        auto room = makeRoom(tray, 1);
        room->rewardRoom = true;
        finger.down({140, 90});
        ticks(3);
        finger.cancel({140, 90});
        EXPECT_EQ(room->getClickTargetNode(), nullptr);
        EXPECT_EQ(room->count(std::string("end ") + c.tool), 0u);
        EXPECT_EQ(tool->getNumberOfRunningActions(), c.tool == std::string("eyebox_makeup") ? 1u : 0u);  // its tint only
        EXPECT_EQ(other->getNumberOfRunningActions(), 0u);  // no hint hop
        EXPECT_EQ(GameOther::isRewardLock(tool), c.locked);
        EXPECT_EQ(host->count("showCBRewardJNI"), 0u);
        seconds(0.5f);
        EXPECT_EQ(room->getDropIcon(), nullptr);
        room->removeFromParent();
    }
}

TEST_F(ButtonMediatorTest, BoxTapMakesTheNearestOtherToolHop) {
    Tray tray(2);
    Node* box = tray.tool(0, "eye_shadow_box1", 300);
    Node* far = tray.tool(0, "eye_shadow_brush1", 100);
    Node* sameX = tray.tool(0, "lid", 300);  // same x as the box: never the hint
    Node* near = tray.tool(0, "eye_shadow_brush2", 420, true);
    Node* nextPage = tray.tool(1, "blush_brush1", 10);  // 478 away on the next page
    auto room = makeRoom(tray, 2);
    seconds(3.1f);  // the tray's opening slide
    finger.down({320, 90});
    ASSERT_EQ(room->getClickTargetNode(), sameX);  // the top-most tool under the finger
    finger.up({320, 90});
    seconds(0.7f);

    box->setLocalZOrder(10);  // now the box is on top
    audio->clearCalls();
    room->log.clear();
    finger.down({320, 90});
    ASSERT_EQ(room->getClickTargetNode(), box);
    seconds(0.3f);
    EXPECT_EQ(room->getDropIcon(), nullptr);  // a box is never dragged
    finger.up({320, 90});
    EXPECT_GT(near->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(far->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(nextPage->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(tray.pages[0]->getChildByName("_eye_shadow_brush2")->isVisible());
    EXPECT_EQ(audioCount("playEffect", "jump.mp3"), 1u);
    seconds(0.7f);
    EXPECT_EQ(room->getClickTargetNode(), nullptr);
    for (const std::string& entry : room->log) EXPECT_EQ(entry.rfind("end ", 0), std::string::npos) << entry;
}

// Nothing to hop would leave the lock on for ever; the tray lets go at once instead.
TEST_F(ButtonMediatorTest, BoxTapWithNoOtherToolReleasesTheTray) {
    Tray tray(1);
    Node* box = tray.tool(0, "blush_box", 300);
    auto room = makeRoom(tray, 1);
    finger.down({320, 90});
    finger.up({320, 90});
    EXPECT_EQ(room->getClickTargetNode(), nullptr);
    EXPECT_EQ(box->getColor(), Color3B(166, 166, 166));  // tinting back to white
    finger.down({320, 90});
    EXPECT_EQ(room->getClickTargetNode(), box);
}

TEST_F(ButtonMediatorTest, NoclickShadowsAndEmptySpaceAreNotTools) {
    Tray tray(1);
    Node* tool = tray.tool(0, "brush1", 100);
    tray.tool(0, "noclick", 100);
    tray.tool(0, "yingzi", 100);
    auto room = makeRoom(tray, 1);
    finger.down({140, 90});
    EXPECT_EQ(room->getClickTargetNode(), tool);  // found under the two that do not count
    finger.up({140, 90});
    seconds(0.7f);

    tray.tool(0, "_brush9", 500);
    finger.down({540, 90});
    EXPECT_EQ(room->getClickTargetNode(), nullptr);
    finger.up({540, 90});
    finger.down({700, 600});  // nothing there
    EXPECT_EQ(room->getClickTargetNode(), nullptr);
}

class PagingTest : public ButtonMediatorTest {
protected:
    void SetUp() override {
        ButtonMediatorTest::SetUp();
        tray.tool(0, "brush1", 100);
        tray.tool(1, "brush2", 100);
        room = makeRoom(tray, 2);
    }
    // A swipe from the tool on the shown page by dx (a little y jitter, as a finger has).
    void swipe(float dx) {
        const Vec2 start(140, 90);
        finger.down(start);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) finger.move(start + Vec2(dx * i / steps, -1));
        finger.up(start + Vec2(dx, -1));
        seconds(0.5f);
    }
    Tray tray{2};
    RefPtr<RecordingRoom> room;
};

TEST_F(PagingTest, OpensOnTheLastPageAndSlidesToTheFirst) {
    EXPECT_FLOAT_EQ(tray.tray->getPositionX(), -768);
    seconds(3);
    EXPECT_FLOAT_EQ(tray.tray->getPositionX(), 0);
    ASSERT_NE(room->dots(), nullptr);
    ASSERT_EQ(room->dots()->getChildrenCount(), 2u);
    EXPECT_EQ(room->dots()->getChildren()[0]->getColor(), Color3B(166, 166, 166));
    EXPECT_EQ(room->dots()->getChildren()[1]->getColor(), Color3B::white());
}

TEST_F(PagingTest, SwipesSnapAt110LeftAndBeyond114Right) {
    seconds(3.1f);
    struct Case {
        int from;
        float dx;
        int page;
    };
    // Leftwards 110 points past the boundary turn the page; rightwards r < 654 turns, so 114
    // points stay and anything beyond turns.
    const Case cases[] = {{0, -100, 0}, {0, -109, 0}, {0, -110, 1},
                          {1, 100, 1},  {1, 114, 1},  {1, 115, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        if (room->getCurrentPage() != c.from) swipe(c.from == 0 ? 200 : -200);
        ASSERT_EQ(room->getCurrentPage(), c.from);
        room->log.clear();
        swipe(c.dx);
        EXPECT_EQ(room->getCurrentPage(), c.page);
        EXPECT_FLOAT_EQ(tray.tray->getPositionX(), -768.0f * c.page);
        EXPECT_EQ(room->count("page"), c.page != c.from ? 1u : 0u);
        EXPECT_EQ(room->dots()->getChildren()[c.page]->getColor(), Color3B(166, 166, 166));
        EXPECT_EQ(room->dots()->getChildren()[1 - c.page]->getColor(), Color3B::white());
    }
}

TEST_F(PagingTest, SwipesPastTheEndsSnapBackAndEmptySpaceDoesNotMoveTheTray) {
    seconds(3.1f);
    swipe(150);
    EXPECT_FLOAT_EQ(tray.tray->getPositionX(), 0);
    EXPECT_EQ(room->getCurrentPage(), 0);
    swipe(-200);
    swipe(-300);  // from page 1, the last
    EXPECT_FLOAT_EQ(tray.tray->getPositionX(), -768);
    EXPECT_EQ(room->count("page"), 1u);

    finger.down({500, 600});
    finger.move({300, 590});
    EXPECT_FLOAT_EQ(tray.tray->getPositionX(), -768);
    finger.up({300, 590});
}

// A finger's swipe adds to a slide under way instead of being overwritten by it, and the tray
// always comes to rest on the page its dots show.
class SlidingTrayTest : public ButtonMediatorTest {
protected:
    void SetUp() override {
        ButtonMediatorTest::SetUp();
        // One tool as wide as its page, so a finger anywhere on the tray is on a tool.
        for (int i = 0; i < 9; ++i) tray.tool(i, "brush" + std::to_string(i + 1), 0)->setContentSize({768, 80});
        room = makeRoom(tray, 9);
    }
    // A sideways flick by dx in six ticks (with a little y jitter, as a finger has).
    void flick(float dx) {
        const Vec2 start(400, 90);
        finger.down(start);
        for (int i = 1; i <= 6; ++i) {
            finger.move(start + Vec2(dx * i / 6, -1));
            ticks(1);
        }
        finger.up(start + Vec2(dx, -1));
    }
    void expectAtRestOnItsPage() {
        const int page = room->getCurrentPage();
        EXPECT_FLOAT_EQ(tray.tray->getPositionX(), -768.0f * page);
        EXPECT_EQ(tray.tray->getNumberOfRunningActions(), 0u);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(room->dots()->getChildren()[i]->getColor(),
                      i == page ? Color3B(166, 166, 166) : Color3B::white()) << i;
    }
    Tray tray{9};
    RefPtr<RecordingRoom> room;
};

TEST_F(SlidingTrayTest, TwoQuickFlicksTurnTwoPages) {
    seconds(3.1f);
    flick(-300);
    ticks(3);  // the first snap is under way
    flick(-300);
    seconds(0.5f);
    EXPECT_EQ(room->getCurrentPage(), 2);
    EXPECT_EQ(room->count("page"), 2u);
    expectAtRestOnItsPage();
}

TEST_F(SlidingTrayTest, ASwipeDuringTheOpeningSlideEndsOnThePageItShows) {
    seconds(1);
    flick(-200);
    seconds(3);
    EXPECT_GT(room->getCurrentPage(), 0);
    expectAtRestOnItsPage();
}

// Narrow tools at the same place on every page, as the makeup tray has them: while the tray snaps
// to a page the tools slide past the finger, so a quick second flick may land on none. It turns the
// tray all the same; a finger that only rests there leaves the slide alone, and on a tray at rest
// empty space still does not move it.
class QuickFlicksTest : public ButtonMediatorTest {
protected:
    void SetUp() override {
        ButtonMediatorTest::SetUp();
        for (int i = 0; i < 4; ++i) tray.tool(i, "brush" + std::to_string(i + 1), 100);
        room = makeRoom(tray, 4);
        seconds(3.1f);
    }
    // A flick from the tool's place, 300 points to the left in six ticks.
    void flick() {
        const Vec2 start(140, 90);
        finger.down(start);
        for (int i = 1; i <= 6; ++i) {
            finger.move(start + Vec2(-50.0f * i, -1));
            ticks(1);
        }
        finger.up(start + Vec2(-300, -1));
    }
    Tray tray{4};
    RefPtr<RecordingRoom> room;
};

TEST_F(QuickFlicksTest, ASecondFlickDuringTheSnapTurnsASecondPage) {
    for (int gap : {3, 6, 12}) {  // 0.05 s, 0.1 s, 0.2 s after the first
        SCOPED_TRACE(gap);
        room->log.clear();
        flick();
        ticks(gap);
        flick();
        seconds(0.5f);
        EXPECT_EQ(room->getCurrentPage(), 2);
        EXPECT_EQ(room->count("page"), 2u);
        EXPECT_FLOAT_EQ(tray.tray->getPositionX(), -768 * 2);
        EXPECT_EQ(tray.tray->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(room->dots()->getChildren()[2]->getColor(), Color3B(166, 166, 166));
        // Back to the first page for the next round.
        for (int page = 0; page < 2; ++page) {
            finger.down({140, 90});
            finger.move({200, 89});
            finger.move({440, 89});
            finger.up({440, 89});
            seconds(0.5f);
        }
        ASSERT_EQ(room->getCurrentPage(), 0);
    }
}

TEST_F(QuickFlicksTest, AFingerRestingOnTheSlidingTrayLeavesTheSlideAlone) {
    flick();
    ticks(3);
    ASSERT_EQ(room->getClickTargetNode(), nullptr);
    finger.down({140, 90});  // no tool there at this moment
    ticks(3);
    finger.up({140, 90});
    seconds(0.5f);
    EXPECT_EQ(room->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(tray.tray->getPositionX(), -768);
    EXPECT_EQ(room->count("page"), 1u);  // the first flick's only

    // At rest, a swipe from the tray's empty space does not move it.
    finger.down({400, 90});
    finger.move({200, 89});
    EXPECT_FLOAT_EQ(tray.tray->getPositionX(), -768);
    finger.up({100, 89});
    seconds(0.5f);
    EXPECT_EQ(room->getCurrentPage(), 1);
}

TEST_F(ButtonMediatorTest, OnePageMakesNoDotsAndSwipesDoNothing) {
    Tray tray(1);
    tray.tool(0, "brush1", 100);
    auto room = makeRoom(tray, 1);
    EXPECT_EQ(room->dots(), nullptr);
    finger.down({140, 90});
    finger.move({0, 88});
    EXPECT_FLOAT_EQ(tray.tray->getPositionX(), 0);
    finger.up({0, 88});
    seconds(0.3f);
    EXPECT_FLOAT_EQ(tray.tray->getPositionX(), 0);
    EXPECT_EQ(room->dots(), nullptr);
}

class RewardUnlockTest : public ButtonMediatorTest {
protected:
    // Three locked brushes, each with its badge, as the makeup room sets them up.
    void SetUp() override {
        ButtonMediatorTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            Node* brush = tray.tool(0, "huawen_brush" + std::to_string(i + 1), 100.0f + 200 * i, true);
            RefPtr<Sprite> badge = Sprite::create();
            badge->setName("RewardLock");
            brush->addChild(badge);
            data()->rewardLockVector.push_back(badge);
            data()->huazhuangRewardNodeVector.push_back(brush);
            brushes.push_back(brush);
        }
        room = makeRoom(tray, 1);
        room->rewardRoom = true;
    }
    static GameData* data() { return GameData::getInstance(); }
    Tray tray{1};
    std::vector<Node*> brushes;
    RefPtr<RecordingRoom> room;
};

TEST_F(RewardUnlockTest, TapUnlocksAndRemovesOneBadgeWhenMoreVideosAreCached) {
    ADManager::rewardCount = 2;
    finger.down({340, 90});
    seconds(0.3f);
    EXPECT_EQ(room->getDropIcon(), nullptr);  // a locked brush is never dragged
    finger.up({340, 90});
    const std::vector<bool> flags = data()->gethuazhuangADVector();
    EXPECT_TRUE(flags[1]);
    EXPECT_FALSE(flags[0]);
    EXPECT_FALSE(flags[2]);
    EXPECT_FALSE(GameOther::isRewardLock(brushes[1]));
    EXPECT_TRUE(GameOther::isRewardLock(brushes[0]));
    EXPECT_EQ(data()->rewardLockVector.size(), 2u);
    EXPECT_EQ(host->count("showCBRewardJNI"), 1u);
    EXPECT_EQ(room->getClickTargetNode(), nullptr);
    EXPECT_EQ(room->count("end huawen_brush2"), 0u);
}

// A touch on a locked brush right after a flick of another tool: the flick's hold timer must not
// drag the locked brush, and the tray (and the menu behind it) must still answer afterwards.
TEST_F(RewardUnlockTest, AnEarlierTouchsHoldTimerNeverDragsALockedTool) {
    ADManager::rewardCount = 2;
    Node* plain = tray.tool(0, "lipstick1", 650);
    finger.down({690, 90});
    ticks(2);
    finger.move({640, 90});  // a flick: the finger moves sideways only
    ticks(2);
    finger.up({640, 90});
    ticks(2);
    finger.down({340, 90});  // the locked brush, 0.1 s after the first touch
    seconds(0.3f);
    EXPECT_EQ(room->getDropIcon(), nullptr);
    EXPECT_EQ(room->getDropTargetNode(), nullptr);
    finger.up({340, 90});
    EXPECT_TRUE(data()->gethuazhuangADVector()[1]);
    EXPECT_EQ(room->getClickTargetNode(), nullptr);
    EXPECT_EQ(room->getDropTargetNode(), nullptr);
    seconds(0.7f);
    finger.down({690, 90});
    EXPECT_EQ(room->getClickTargetNode(), plain);
    finger.up({690, 90});
}

TEST_F(RewardUnlockTest, LastCachedVideoTakesEveryBadge) {
    ADManager::rewardCount = 1;
    finger.down({540, 90});
    finger.up({540, 90});
    EXPECT_TRUE(data()->gethuazhuangADVector()[2]);
    EXPECT_TRUE(data()->rewardLockVector.empty());
    for (Node* brush : brushes) EXPECT_FALSE(GameOther::isRewardLock(brush));
    EXPECT_EQ(host->count("showCBRewardJNI"), 1u);
}

TEST_F(RewardUnlockTest, OutsideTheUnlockingRoomALockedToolOnlyHopsAndKeepsItsShadow) {
    room->rewardRoom = false;
    Node* shadow = tray.pages[0]->getChildByName("_huawen_brush1");
    finger.down({140, 90});
    finger.move({145, 200});  // a pull never drags a locked tool
    EXPECT_EQ(room->getDropIcon(), nullptr);
    finger.up({145, 200});
    EXPECT_TRUE(GameOther::isRewardLock(brushes[0]));
    EXPECT_EQ(host->count("showCBRewardJNI"), 0u);
    seconds(0.5f);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(room->getClickTargetNode(), nullptr);
}

}  // namespace

namespace {

// A room without a tray: a touch on a layout piece must not leave the room locked.
TEST_F(ButtonMediatorTest, RoomWithoutTrayIsFreeAgainAfterEachTouch) {
    auto root = Node::create();
    root->setContentSize({768, 1024});
    auto piece = Node::create();
    piece->setName("card");
    piece->setContentSize({400, 400});
    piece->setPosition(100, 100);
    root->addChild(piece);
    auto room = RecordingRoom::create();
    room->setPageMaxNum(1);
    room->setReaderUINode(root);
    room->addChild(root);
    scene->addChild(room);

    for (float hold : {0.05f, 0.5f}) {  // a tap, and a hold long enough to start a drag
        SCOPED_TRACE(hold);
        finger.down({300, 300});
        ticks(static_cast<int>(hold * 60));
        finger.up({300, 300});
        ticks(60);
        EXPECT_EQ(room->getClickTargetNode(), nullptr);
        EXPECT_EQ(room->getDropTargetNode(), nullptr);
        EXPECT_EQ(room->getDropIcon(), nullptr);
    }
}

}  // namespace
