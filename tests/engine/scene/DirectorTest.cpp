/*
 * Runs a Director through scene replacements and reads the order of events from a log. A
 * replacement waits for the next tick, where the running scene leaves before the new one enters.
 * The scenes write through a raw pointer to the test's vector, so the director has to let go of
 * them before the test returns.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/scene/Scene.h"

using namespace engine;
using enginetest::StageTest;

namespace {

struct LoggingScene : Scene {
    std::string tag;
    std::vector<std::string>* log = nullptr;
    void onEnter() override {
        Scene::onEnter();
        log->push_back("enter " + tag);
    }
    void onExit() override {
        log->push_back("exit " + tag);
        Scene::onExit();
    }
};

RefPtr<LoggingScene> makeScene(const std::string& tag, std::vector<std::string>* log) {
    RefPtr<LoggingScene> s(new LoggingScene());
    s->init();
    s->tag = tag;
    s->log = log;
    return s;
}

TEST_F(StageTest, ReplaceSceneAppliesAtTheNextTickOldLeavesFirst) {
    std::vector<std::string> log;
    Director* d = Director::getInstance();
    d->reset();
    d->runWithScene(makeScene("a", &log));
    d->replaceScene(makeScene("b", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"enter a"}));
    d->tick(enginetest::kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
    // Two replacements before a tick: the last one wins.
    d->replaceScene(makeScene("c", &log));
    d->replaceScene(makeScene("d", &log));
    d->tick(enginetest::kDt);
    EXPECT_EQ(log.back(), "enter d");
    // Three lines from before, then "exit b" and "enter d": scene c was replaced while waiting and
    // never entered.
    EXPECT_EQ(log.size(), 5u);
    d->reset();  // the scenes log into this test's vector
}

}  // namespace
