/*
 * Drives EventDispatcher with made-up touches and keys and compares what the listeners heard.
 * listen registers a listener that writes its callbacks to log as name plus event, so one vector
 * shows both who heard a touch and in what order. Nodes made by add hang below the fixture's
 * scene, and their z order decides who hears first. A listener claims a touch by returning true
 * from onTouchBegan, and only claimers get the later events.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

using namespace engine;
using enginetest::StageTest;

namespace {

class TouchDispatchTest : public StageTest {
protected:
    std::vector<std::string> log;
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // claim is the answer onTouchBegan gives, and swallow is a setting on the listener. Callers
    // may drop the result, since the dispatcher keeps the listener going on its own.
    RefPtr<TouchListener> listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*) {
            log.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*) { log.push_back(name + " cancelled"); };
        dispatcher()->addListener(l, node);
        return l;
    }
    RefPtr<Node> add(Node* parent, int z) {
        auto n = Node::create();
        parent->addChild(n, z);
        return n;
    }
};

TEST_F(TouchDispatchTest, TopMostFirstClaimingAndSwallowing) {
    struct Case {
        const char* name;
        bool topClaims, topSwallows;
        std::vector<std::string> expect;
    };
    // bottom never claims and mid always does, so only top varies. In claimedSwallow top ends the
    // round at once, and mid, which would claim, hears nothing.
    const Case cases[] = {
        {"notClaimed", false, false, {"top began", "mid began", "bottom began", "mid ended"}},
        {"claimedNoSwallow", true, false, {"top began", "mid began", "bottom began", "top ended", "mid ended"}},
        {"claimedSwallow", true, true, {"top began", "top ended"}},
        // Swallowing only hides a touch it claims.
        {"swallowUnclaimed", false, true, {"top began", "mid began", "bottom began", "mid ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto root = add(scene, 0);
        auto bottom = add(root, -1);  // drawn under root
        auto mid = add(root, 0);
        auto top = add(root, 5);
        listen(bottom, "bottom", false, false);
        listen(mid, "mid", true, false);
        listen(top, "top", c.topClaims, c.topSwallows);
        dispatcher()->touchBegan(0, {1, 1});
        dispatcher()->touchEnded(0, {1, 1});
        EXPECT_EQ(log, c.expect);
        root->removeFromParent();
        // Each case builds new nodes, so the listeners of the old ones are taken out and cannot
        // write to the next log.
        dispatcher()->removeListenersForNode(bottom);
        dispatcher()->removeListenersForNode(mid);
        dispatcher()->removeListenersForNode(top);
    }
}

TEST_F(TouchDispatchTest, MovesCarryPreviousAndStartLocations) {
    auto n = add(scene, 0);
    auto l = TouchListener::create();
    Touch seen;
    l->onTouchBegan = [](Touch*) { return true; };
    // The Touch is copied, so the checks read the last move as the handler saw it: previous (20,
    // 15), now (30, 25), delta (10, 10).
    l->onTouchMoved = [&](Touch* t) { seen = *t; };
    dispatcher()->addListener(l, n);
    dispatcher()->touchBegan(0, {10, 10});
    dispatcher()->touchMoved(0, {20, 15});
    dispatcher()->touchMoved(0, {30, 25});
    EXPECT_EQ(seen.getLocation(), Vec2(30, 25));
    EXPECT_EQ(seen.getPreviousLocation(), Vec2(20, 15));
    EXPECT_EQ(seen.getStartLocation(), Vec2(10, 10));
    EXPECT_EQ(seen.getDelta(), Vec2(10, 10));
}

TEST_F(TouchDispatchTest, OffStageAndRemovedNodesHearNothing) {
    auto a = add(scene, 0);
    listen(a, "a", true, false);
    auto off = Node::create();
    listen(off, "off", true, false);
    // Passing false lets the listener survive the removal: once a is back in the scene, touch 1
    // reaches it without a new registration.
    a->removeFromParent(false);
    dispatcher()->touchBegan(0, {0, 0});
    EXPECT_TRUE(log.empty());
    scene->addChild(a);
    dispatcher()->touchBegan(1, {0, 0});
    EXPECT_EQ(log, std::vector<std::string>{"a began"});
}

TEST_F(TouchDispatchTest, RemovalAndAdditionDuringDispatch) {
    auto holder = add(scene, 0);
    auto victim = add(holder, 1);
    auto l = TouchListener::create();
    RefPtr<Node> added;
    l->onTouchBegan = [&](Touch*) {
        log.push_back("victim began");
        victim->removeFromParent();  // removing itself mid-dispatch
        // l is still held by the test, so the running handler outlives the node.
        victim = nullptr;            // and dropping the last outside reference
        added = add(holder, 2);
        // late sits on top at z 2, so it is heard first, but from the next touch on.
        listen(added, "late", true, false);
        return true;
    };
    l->onTouchEnded = [&](Touch*) { log.push_back("victim ended"); };
    dispatcher()->addListener(l, victim);
    // victim claims without swallowing, so holder hears the touch as well.
    listen(holder, "holder", false, false);
    dispatcher()->touchBegan(0, {0, 0});
    dispatcher()->touchEnded(0, {0, 0});
    // The late listener did not take part in the touch it was added in; the removed one got no end.
    EXPECT_EQ(log, (std::vector<std::string>{"victim began", "holder began"}));
    log.clear();
    dispatcher()->touchBegan(0, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"late began", "holder began"}));
}

TEST_F(TouchDispatchTest, BackKeyReachesKeyListeners) {
    auto n = add(scene, 0);
    auto k = KeyListener::create();
    int got = -1;
    k->onKeyReleased = [&](int code) { got = code; };
    dispatcher()->addListener(k, n);
    dispatcher()->keyReleased(KeyListener::kKeyBack);
    // The literal 6 pins the value of kKeyBack too; comparing with the constant would pass for any
    // value.
    EXPECT_EQ(got, 6);
}

}  // namespace

namespace {

// A listener whose handler holds the last reference to another node with listeners: removing it
// must leave the dispatcher's list sound.
TEST_F(TouchDispatchTest, RemovingAListenerThatHoldsTheLastReferenceToANode) {
    auto a = add(scene, 0);
    RefPtr<Node> held = Node::create();
    // held is never added to the scene, so its listener must stay silent in the touch below.
    listen(held, "held", true, false);
    auto holder = TouchListener::create();
    holder->onTouchBegan = [held](Touch*) { return false; };
    dispatcher()->addListener(holder, a);
    held = nullptr;
    dispatcher()->removeListener(holder);
    listen(a, "a", true, false);
    dispatcher()->touchBegan(0, {0, 0});
    EXPECT_EQ(log, std::vector<std::string>{"a began"});
}

}  // namespace
