/*
 * Checks what a room gets from GameMediator: its touch listener, the moving head used as a hint,
 * and the animations that bring it in and take it out. ClaimingMediator overrides the handlers to
 * count calls, and the fixture's finger sends touches through the dispatcher instead of calling
 * the handlers directly. Time is advanced by hand, so each motion is checked at a known moment.
 * Mediators go on stage before a touch or motion is tried, and an exit already under way makes
 * later exit calls do nothing.
 */
#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/framework/GameMediator.h"

using namespace engine;

namespace {

// Claims each touch by returning true from onTouchBegan; without the claim no end event would
// follow and ended would stay at zero.
class ClaimingMediator : public GameMediator {
public:
    static RefPtr<ClaimingMediator> create() { return makeRef<ClaimingMediator>(); }
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    void onTouchEnded(Touch*) override { ++ended; }
    void onVirtualEndAction() override { ++endActions; }
    int began = 0, ended = 0, endActions = 0;
};

class GameMediatorTest : public gametest::GameTest {
protected:
    gametest::Finger finger;
};

TEST_F(GameMediatorTest, ListenerUsesTheRoomsHandlersAndItsSwallowFlag) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow);
        auto below = ClaimingMediator::create();
        // The lower z order puts this one behind, so it hears of the touch after the other, and
        // only if that one does not swallow it.
        scene->addChild(below, 0);
        auto above = ClaimingMediator::create();
        above->setSwallowTouches(swallow);
        scene->addChild(above, 1);
        finger.down({10, 10});
        finger.up({10, 10});
        EXPECT_EQ(above->began, 1);
        EXPECT_EQ(above->ended, 1);
        EXPECT_EQ(below->began, swallow ? 0 : 1);
        // Both leave the stage, or their listeners would also take the touch of the next pass.
        above->removeFromParent();
        below->removeFromParent();
    }
}

TEST_F(GameMediatorTest, ComingBackOnStageKeepsOneListener) {
    auto mediator = ClaimingMediator::create();
    scene->addChild(mediator);
    mediator->removeFromParent();
    scene->addChild(mediator);
    // A listener left over from the first stay would make this single touch count twice.
    finger.down({10, 10});
    EXPECT_EQ(mediator->began, 1);
}

TEST_F(GameMediatorTest, HeadIsMadeOnceAndMotionsGoOnTheOneThatExists) {
    auto mediator = GameMediator::create();
    scene->addChild(mediator);
    auto parent = Node::create();
    scene->addChild(parent);
    mediator->addHead(parent, {10, 20});
    Sprite* head = mediator->getHead();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(head->getFileName(), "head.png");
    // The head exists already, so no second one is made and the first is not moved to (100, 100).
    // It travels from (10, 20) to the far point in 1.6 s, then back to the near point in another
    // 1.6 s.
    mediator->addMoveHead(parent, {100, 100}, {200, 100});
    EXPECT_EQ(mediator->getHead(), head);
    EXPECT_EQ(head->getPosition(), Vec2(10, 20));  // left where it was
    seconds(1.6f);
    EXPECT_NEAR(head->getPositionX(), 200, 0.01);
    seconds(1.6f);
    EXPECT_NEAR(head->getPositionX(), 100, 0.01);
    mediator->removeHead();
    EXPECT_EQ(mediator->getHead(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Removing a head that is gone must do nothing.
    mediator->removeHead();
}

TEST_F(GameMediatorTest, OneMoveHeadRestartsFromItsStartEachCycle) {
    auto mediator = GameMediator::create();
    scene->addChild(mediator);
    mediator->addOneMoveHead(mediator, {0, 0}, {160, 0});
    Sprite* head = mediator->getHead();
    seconds(1.6f);
    EXPECT_NEAR(head->getPositionX(), 160, 0.01);
    seconds(0.5f);
    EXPECT_EQ(head->getOpacity(), 255);  // back at the start, shown again
    // The head covers 160 points in 1.6 s, 100 a second on average, so 2.7 points leave room for
    // one tick or so of the new cycle.
    EXPECT_NEAR(head->getPositionX(), 0, 2.7);
}

TEST_F(GameMediatorTest, EndAndEndActionRunOnce) {
    auto ui = Node::create();
    auto mediator = ClaimingMediator::create();
    mediator->addChild(ui);
    mediator->setReaderUINode(ui);
    scene->addChild(mediator);
    mediator->onEndAction(1);
    // The second call arrives while the first is still running and must neither restart the
    // animation nor report its end twice.
    mediator->onEndAction(1);
    mediator->onEnd();
    seconds(0.85f);
    EXPECT_EQ(mediator->endActions, 1);
    EXPECT_FLOAT_EQ(ui->getScale(), 0);
    EXPECT_EQ(mediator->getParent(), scene.get());  // onEnd came after the end action: ignored
}

TEST_F(GameMediatorTest, PopInAndSlideIn) {
    auto ui = Node::create();
    // A resting scale other than 1 shows that the pop-in returns to the node's own scale.
    ui->setScale(0.8f);
    auto mediator = GameMediator::create();
    mediator->addChild(ui);
    mediator->setReaderUINode(ui);
    scene->addChild(mediator);
    mediator->onAction();
    // The node shrinks to nothing in the call itself, so it is not seen at full size before it
    // grows.
    EXPECT_FLOAT_EQ(ui->getScale(), 0);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(ui->getScale(), 0.8f);

    mediator->onStartAction(2);
    // Here the mediator moves and not its ui node: it jumps to its offset at once, then slides
    // home to 0.
    EXPECT_FLOAT_EQ(mediator->getPositionY(), 512);
    seconds(0.8f);
    EXPECT_FLOAT_EQ(mediator->getPositionY(), 0);

    // No exit ran before this one, so unlike in the test above it takes effect and the mediator
    // leaves its parent.
    mediator->onEnd();
    seconds(0.5f);
    EXPECT_EQ(mediator->getParent(), nullptr);
}

}  // namespace
