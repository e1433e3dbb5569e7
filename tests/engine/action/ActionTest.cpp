/*
 * Runs actions on nodes of a live scene and checks node properties, callback order and
 * running-action counts after an exact number of ticks. Time passes only through ticks(), at 1/60
 * s each, so a duration converts directly into a tick count: 0.1 s is 6 ticks and 0.5 s is 30.
 * Tests that record moments use a scheduled counter on a node and read it inside action callbacks.
 * The later cases cover what happens when nodes, timers or other moves change while an action is
 * under way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "engine/EngineTestSupport.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/schedule/Scheduler.h"

using namespace engine;
using enginetest::StageTest;

namespace {

class ActionTest : public StageTest {
protected:
    // The node goes straight into the running scene, because actions of a node outside it do not
    // advance.
    RefPtr<Node> node() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
};

// 0.5 s times 60 is 30 ticks, so the very first tick already counts in full. After 29 ticks x is
// still about 290; the 30th must both land on 300 and take the action off the node.
TEST_F(ActionTest, HalfSecondActionEndsAfterThirtyTicks) {
    auto n = node();
    n->runAction(MoveTo::create(0.5f, {300, 0}));
    ticks(29);
    EXPECT_LT(n->getPositionX(), 300);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    ticks(1);
    EXPECT_FLOAT_EQ(n->getPositionX(), 300);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, MidwayValues) {
    struct Case {
        const char* name;
        std::function<RefPtr<Action>()> make;
        std::function<float(Node*)> read;
        float atHalf, atEnd;
    };
    // Every action lasts 1 s, so the two readings fall at ticks 30 and 60. A turn to 270 takes the
    // short way, hence -45 and then -90. The jump is at its peak of 40 halfway and back on the
    // ground at the end. The two back eases mirror each other: 108.77 is 8.77 past the target,
    // -8.77 the same distance before the start.
    const Case cases[] = {
        {"moveBy", [] { return RefPtr<Action>(MoveBy::create(1, {100, 0})); }, [](Node* n) { return n->getPositionX(); }, 50, 100},
        {"scaleTo", [] { return RefPtr<Action>(ScaleTo::create(1, 3)); }, [](Node* n) { return n->getScaleX(); }, 2, 3},
        {"rotateBy", [] { return RefPtr<Action>(RotateBy::create(1, 90)); }, [](Node* n) { return n->getRotation(); }, 45, 90},
        {"rotateToShortWay", [] { return RefPtr<Action>(RotateTo::create(1, 270)); }, [](Node* n) { return n->getRotation(); }, -45, -90},
        {"fadeOut", [] { return RefPtr<Action>(FadeOut::create(1)); }, [](Node* n) { return float(n->getOpacity()); }, 127, 0},
        {"tint", [] { return RefPtr<Action>(TintTo::create(1, 55, 0, 0)); }, [](Node* n) { return float(n->getColor().r); }, 155, 55},
        {"jumpHeight", [] { return RefPtr<Action>(JumpBy::create(1, {0, 0}, 40, 1)); }, [](Node* n) { return n->getPositionY(); }, 40, 0},
        {"backOutOvershoots", [] { return RefPtr<Action>(EaseBackOut::create(MoveTo::create(1, {100, 0}))); },
         [](Node* n) { return n->getPositionX(); }, 108.76975f, 100},
        {"backInUndershoots", [] { return RefPtr<Action>(EaseBackIn::create(MoveTo::create(1, {100, 0}))); },
         [](Node* n) { return n->getPositionX(); }, -8.76975f, 100},
        {"elasticOut", [] { return RefPtr<Action>(EaseElasticOut::create(MoveTo::create(1, {100, 0}), 0.3f)); },
         [](Node* n) { return n->getPositionX(); }, 101.5625f, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = node();
        n->runAction(c.make());
        ticks(30);
        // The wide tolerance leaves room for whole-number channels: half of 255 is 127.5, while
        // the table says 127.
        EXPECT_NEAR(c.read(n.get()), c.atHalf, 1.0f);
        ticks(30);
        EXPECT_NEAR(c.read(n.get()), c.atEnd, 1e-3f);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, ScaleByTwiceCompounds) {
    auto n = node();
    // Each round is 6 + 6 ticks, so two rounds take 24. The second round must scale from where the
    // first ended, 1.05 * 1.05 = 1.1025; starting again from the original scale would leave 1.05.
    n->runAction(Repeat::create(Sequence::create({ScaleBy::create(0.1f, 1.05f), ScaleBy::create(0.1f, 1.0f)}), 2));
    ticks(24);
    EXPECT_NEAR(n->getScale(), 1.1025f, 1e-5f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceSpawnAndRepeatTiming) {
    auto n = node();
    std::vector<int> firedAt;
    int tick = 0;
    // Reading 30 in a callback on the 30th tick needs this timer to run before the actions within
    // a tick; the other order would record 29.
    n->schedule("count", [&](float) { ++tick; });
    // The spawn lasts as long as its longest member, so the second callback waits for the 0.5 s
    // delay and not for the 0.25 s move.
    n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { firedAt.push_back(tick); }),
                                   Spawn::create({MoveBy::create(0.25f, {10, 0}), DelayTime::create(0.5f)}),
                                   CallFunc::create([&] { firedAt.push_back(tick); })}));
    auto counter = node();
    // Negative values tell this node's callbacks apart from those of the first node in the shared
    // list.
    counter->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { firedAt.push_back(-tick); })}), 3));
    ticks(70);
    // Delays fire on the 30th and 60th ticks; the repeat every 6 ticks, three times.
    EXPECT_EQ(firedAt, (std::vector<int>{-6, -12, -18, 30, 60}));
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);
}

TEST_F(ActionTest, RepeatForeverKeepsItsPeriodAndStopsByTag) {
    auto n = node();
    int count = 0;
    auto a = RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++count; })}));
    a->setTag(5);
    n->runAction(a);
    // Ten periods of 6 ticks fill the 60 exactly, so a period that lost even one tick would bring
    // the count below 10.
    ticks(60);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(n->getActionByTag(5), a.get());
    n->stopActionByTag(5);
    ticks(60);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, InstantsAndRemoveSelfFromInsideASequence) {
    auto parent = node();
    auto child = Node::create();
    parent->addChild(child);
    bool after = false;
    child->runAction(Sequence::create({Hide::create(), DelayTime::create(0.1f), Show::create(), RemoveSelf::create(),
                                       CallFunc::create([&] { after = true; })}));
    ticks(1);
    EXPECT_FALSE(child->isVisible());
    ticks(6);
    // The local reference keeps the child alive after its parent has let it go, so its visibility
    // can still be read.
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Removal with cleanup stopped the rest of the sequence.
    EXPECT_FALSE(after);
}

TEST_F(ActionTest, ActionsOfNodesOffStageWait) {
    auto n = Node::create();
    n->runAction(MoveBy::create(0.1f, {10, 0}));
    ticks(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    // The full six ticks of 0.1 s are still needed here, since the ten ticks spent off stage did
    // not use up any of the duration.
    ticks(6);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);
}

TEST_F(ActionTest, CallbackStoppingAllActionsOfItsNode) {
    auto n = node();
    int later = 0;
    // The first callback removes the very sequence that is running it, and the list of actions
    // changes during the tick. The second callback must then not run, and the separate move must
    // be gone too.
    n->runAction(Sequence::create({CallFunc::create([&] { n->stopAllActions(); }), CallFunc::create([&] { ++later; })}));
    n->runAction(MoveBy::create(1, {10, 0}));
    ticks(5);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, FinishedActionHoldingTheLastReferenceToANodeWithActions) {
    // The sequence's callback is the only owner of `held`; letting the finished sequence go frees
    // `held`, whose own actions are dropped while the finished ones are still being cleared out.
    auto n = node();
    auto other = node();
    RefPtr<Node> held = node();
    held->runAction(MoveBy::create(1, {10, 0}));
    held->runAction(RotateBy::create(1, 90));
    // The capture copies the reference, so the closure keeps the node alive until the sequence
    // itself is released, after 0.05 s or 3 ticks.
    n->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([held] {})}));
    other->runAction(MoveBy::create(0.5f, {30, 0}));
    other->runAction(RotateBy::create(0.5f, 90));
    other->runAction(ScaleTo::create(0.5f, 2));
    // Passing false skips the cleanup, so the node leaves the scene with its two actions still
    // registered.
    scene->removeChild(held, false);
    held = nullptr;
    ticks(10);
    n->runAction(MoveBy::create(0.2f, {0, 10}));
    // The nodes that stay must come through undisturbed: 70 ticks in total cover the 30 that the
    // actions of `other` need, and the 12 of the new move.
    ticks(60);
    EXPECT_FLOAT_EQ(other->getPositionX(), 30);
    EXPECT_FLOAT_EQ(other->getRotation(), 90);
    EXPECT_FLOAT_EQ(other->getScaleX(), 2);
    EXPECT_FLOAT_EQ(n->getPositionY(), 10);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

}  // namespace

namespace {

// However it was started, an action of 0.2 s and a 0.2 s timer started together end together,
// twelve ticks later; the room host's loading picture and rebuild rely on it.
TEST_F(ActionTest, ActionAndTimerOfOneLengthStartedTogetherEndOnTheSameTick) {
    struct Case {
        const char* name;
        // Calls `start` the way the case says.
        std::function<void(Node* n, const std::function<void()>& start)> arrange;
    };
    const Case cases[] = {
        {"between ticks, as a touch does", [](Node*, const std::function<void()>& start) { start(); }},
        {"from a scheduled callback",
         [](Node* n, const std::function<void()>& start) {
             // `start` is copied because the callback runs on a later tick, after arrange has
             // returned. Interval 0 fires on each tick, so the callback unschedules itself first
             // and starts the pair once.
             n->schedule("starter", [n, start](float) {
                 n->unschedule("starter");
                 start();
             }, 0, Scheduler::kRepeatForever, 0);
         }},
        {"from another action's callback",
         [](Node* n, const std::function<void()>& start) { n->runAction(CallFunc::create(start)); }},
        {"from a per-frame update", [](Node*, const std::function<void()>& start) {
             struct Starter : Node {
                 std::function<void()> fn;
                 void update(float) override {
                     // Emptying fn before the call makes later updates do nothing, so the pair
                     // starts once although update keeps running.
                     if (fn) std::exchange(fn, nullptr)();
                 }
             };
             // Held by the scene below.
             RefPtr<Starter> s(new Starter());
             s->init();
             s->fn = start;
             Director::getInstance()->getRunningScene()->addChild(s);
             s->scheduleUpdate();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = node();
        int tick = 0, startedAt = -1, actionEnd = -1, timerEnd = -1;
        n->schedule("count", [&](float) { ++tick; });
        // `n` keeps the node alive for the whole case, so the callbacks can use a plain pointer
        // without holding a reference.
        Node* self = n.get();
        c.arrange(self, [&, self] {
            startedAt = tick;
            self->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { actionEnd = tick; })}));
            // `self` is copied again, because a reference would point into the enclosing closure,
            // which need not live until the timer fires.
            self->schedule("timer", [&, self](float) {
                self->unschedule("timer");
                timerEnd = tick;
            }, 0.2f, Scheduler::kRepeatForever, 0);
        });
        ticks(30);
        // Both end marks begin at -1, so without a start they would compare equal; this stops the
        // test before that.
        ASSERT_GE(startedAt, 0);
        EXPECT_EQ(actionEnd, timerEnd);
        EXPECT_EQ(actionEnd - startedAt, 12);
        // The counter and callbacks write to this iteration's locals, so the node has to go before
        // they do.
        n->removeFromParent();
    }
}

// A move adds its progress to wherever the node is: a finger's move made meanwhile is kept,
// and two moves at once add up.
TEST_F(ActionTest, MovesComposeWithMovesMadeMeanwhile) {
    struct Case {
        const char* name;
        std::function<RefPtr<Action>()> make;
        Vec2 end;  // with the node pushed by (0, 40) halfway
    };
    // Halfway the plain moves have x at 50 when the push adds 40 to y. Setting an absolute
    // position on each step would wipe the push out and end at y 0; adding only the progress since
    // the last step ends at (100, 40).
    const Case cases[] = {
        {"moveTo", [] { return RefPtr<Action>(MoveTo::create(1, {100, 0})); }, {100, 40}},
        {"moveBy", [] { return RefPtr<Action>(MoveBy::create(1, {100, 0})); }, {100, 40}},
        {"eased moveTo", [] { return RefPtr<Action>(EaseBackOut::create(MoveTo::create(1, {100, 0}))); }, {100, 40}},
        {"jumpTo", [] { return RefPtr<Action>(JumpTo::create(1, {100, 0}, 30, 2)); }, {100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = node();
        n->runAction(c.make());
        ticks(30);
        n->setPosition(n->getPosition() + Vec2(0, 40));
        ticks(30);
        EXPECT_NEAR(n->getPositionX(), c.end.x, 1e-3f);
        EXPECT_NEAR(n->getPositionY(), c.end.y, 1e-3f);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        n->removeFromParent();
    }

    auto n = node();
    n->runAction(MoveBy::create(0.5f, {100, 0}));
    // This move works out its displacement from the start position (0, 0), giving (0, 60), and so
    // does not pull x back to 0 against the other move. The sum is (100, 60).
    n->runAction(MoveTo::create(0.5f, {0, 60}));
    ticks(30);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 60, 1e-3f);
}

}  // namespace
