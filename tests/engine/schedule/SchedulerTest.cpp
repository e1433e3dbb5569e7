#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/scene/Node.h"

using namespace engine;
using enginetest::StageTest;

namespace {

class SchedulerTest : public StageTest {
protected:
    RefPtr<Node> n;
    int tick = 0;
    std::vector<int> fired;
    void SetUp() override {
        StageTest::SetUp();
        n = Node::create();
        scene->addChild(n);
        scene->schedule("clock", [this](float) { ++tick; });
    }
    void TearDown() override {
        n = nullptr;
        StageTest::TearDown();
    }
};

TEST_F(SchedulerTest, FiringTicks) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> expect;  // ticks (1-based) at which it fires within 40 ticks
    };
    const Case cases[] = {
        {"everyTick3", 0, 2, 0, {1, 2, 3}},
        {"interval0.2forever", 0.2f, Node::kRepeatForever, 0, {12, 24, 36}},
        {"onceAfterDelay", 0, 0, 0.5f, {30}},
        {"delayThenInterval", 0.1f, 1, 0.2f, {12, 18}},
        {"interval0.05", 0.05f, 3, 0, {3, 6, 9, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        tick = 0;
        n->schedule(c.name, [this](float) { fired.push_back(tick); }, c.interval, c.repeat, c.delay);
        ticks(40);
        n->unschedule(c.name);
        // The clock (scheduled first) already counted this tick.
        EXPECT_EQ(fired, c.expect);
    }
}

TEST_F(SchedulerTest, SelfUnscheduleOnFirstRunActsOnce) {
    n->schedule("timer", [this](float) {
        fired.push_back(tick);
        n->unschedule("timer");
    }, 0.2f);
    ticks(60);
    EXPECT_EQ(fired, std::vector<int>{12});
    EXPECT_FALSE(n->isScheduled("timer"));
}

TEST_F(SchedulerTest, SchedulingAgainRestartsTheWaitWithTheNewInterval) {
    n->schedule("delayUpdate", [this](float) { fired.push_back(tick); n->unschedule("delayUpdate"); }, 0.5f);
    ticks(20);
    n->schedule("delayUpdate", [this](float) { fired.push_back(-tick); n->unschedule("delayUpdate"); }, 0.2f);
    ticks(60);
    // Only the second request runs, 12 ticks after it was made.
    EXPECT_EQ(fired, std::vector<int>{-32});
}

// Scheduled again from a callback that runs before it in the same tick, a timer still waits
// its whole interval from the next tick on, as a new one would.
TEST_F(SchedulerTest, SchedulingAgainDuringATickCountsFromTheNextTick) {
    scene->schedule("restarter", [this](float) {
        scene->unschedule("restarter");
        n->schedule("replaceUpdate", [this](float) {
            fired.push_back(tick);
            n->unschedule("replaceUpdate");
        }, 0.2f);
    }, 0.1f);
    n->schedule("replaceUpdate", [this](float) { fired.push_back(-tick); }, 5.0f);
    ticks(40);
    EXPECT_EQ(fired, std::vector<int>{6 + 12});
}

TEST_F(SchedulerTest, CallbacksOfNodesOffStagePause) {
    n->schedule("t", [this](float) { fired.push_back(tick); }, 0.1f);
    ticks(3);
    n->removeFromParent(false);
    ticks(30);
    EXPECT_TRUE(fired.empty());
    scene->addChild(n);
    ticks(3);
    EXPECT_EQ(fired, std::vector<int>{36});
}

TEST_F(SchedulerTest, UpdatesRunAfterCallbacksAndStopWithCleanup) {
    struct Counter : Node {
        std::vector<std::string>* log;
        void update(float) override { log->push_back("update"); }
    };
    std::vector<std::string> log;
    RefPtr<Counter> c(new Counter());
    c->log = &log;
    scene->addChild(c);
    c->scheduleUpdate();
    c->schedule("cb", [&](float) { log.push_back("callback"); });
    ticks(1);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "update"}));
    c->removeFromParent();  // with cleanup
    scene->addChild(c);
    ticks(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SchedulerTest, DirectorStoppedRunsNoTicksAndTasksRunFirst) {
    Director* d = Director::getInstance();
    std::vector<std::string> log;
    n->schedule("cb", [&](float) { log.push_back("cb"); });
    d->postTask([&] { log.push_back("task"); });
    d->stopAnimation();
    ticks(3);
    EXPECT_TRUE(log.empty());
    d->startAnimation();
    ticks(1);
    EXPECT_EQ(log, (std::vector<std::string>{"task", "cb"}));
}

}  // namespace

namespace {

// Dropping a callback may free a node that has callbacks of its own; the scheduler's list must
// survive the node's destructor coming back into it.
TEST_F(SchedulerTest, DroppingTheLastHolderOfANodeWithCallbacksIsSafe) {
    for (int round = 0; round < 3; ++round) {
        RefPtr<Node> held = Node::create();
        held->schedule("own", [](float) {}, 0.1f);
        held->schedule("other", [](float) {}, 0.2f);
        n->schedule("holder", [held](float) {}, 0.1f);
        held = nullptr;
        n->unschedule("holder");  // lets the held node go
        ticks(2);
    }
    // And the same from inside a tick: a callback that drops itself and with it the last holder.
    RefPtr<Node> held = Node::create();
    held->schedule("own", [](float) {});
    n->schedule("once", [this, held](float) { n->unschedule("once"); });
    held = nullptr;
    ticks(3);
    EXPECT_FALSE(n->isScheduled("once"));
}

}  // namespace
