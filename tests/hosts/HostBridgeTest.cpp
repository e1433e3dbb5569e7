#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/scene/Director.h"
#include "game/app/HostBridge.h"
#include "hosts/headless/RecordingHostBridge.h"

namespace {

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        // A report whose drain was dropped unrun (a reset) waits for the next drain: one with no
        // handlers set takes it, so each test starts with nothing pending.
        HostBridge::deliverBannerShown();
        tick();
        engine::Director::getInstance()->reset();
    }
    void TearDown() override {
        HostBridge::setBannerShownHandler(nullptr);
        HostBridge::setRewardCacheHandler(nullptr);
        HostBridge::set(nullptr);
        engine::Director::getInstance()->reset();
    }
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->tick(1.0f / 60);
    }
};

TEST_F(HostBridgeTest, RecordsEveryCallWithItsTimeAndAnswer) {
    RecordingHostBridge bridge;
    int picture = 0;
    // The answer is a function run for each call, so the counter gives picture 1, then picture 2.
    bridge.setAnswer("helper", "getSDPictures", [&] { return "/pics/vexorine-" + std::to_string(++picture) + ".png"; });
    bridge.setMissing("activity", "showCBRewardJNI");

    EXPECT_TRUE(bridge.callStaticVoid("helper", "showAdmobJNI", "()V"));
    tick(30);
    EXPECT_EQ(bridge.callStaticString("helper", "getSDPictures", "()Ljava/lang/String;"), "/pics/vexorine-1.png");
    EXPECT_EQ(bridge.callStaticString("helper", "getSDPictures", "()Ljava/lang/String;"), "/pics/vexorine-2.png");
    EXPECT_FALSE(bridge.callStaticVoid("activity", "showCBRewardJNI", "()V"));
    // Found but unanswered string methods give an empty string, not "not found".
    EXPECT_EQ(bridge.callStaticString("helper", "unknownString", "()Ljava/lang/String;"), "");

    // This is a copy, so the five entries stay as they are while more calls are made below.
    const auto calls = bridge.calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].className, "helper");
    EXPECT_EQ(calls[0].method, "showAdmobJNI");
    EXPECT_EQ(calls[0].signature, "()V");
    EXPECT_DOUBLE_EQ(calls[0].time, 0.0);
    EXPECT_FALSE(calls[0].result.has_value());
    EXPECT_NEAR(calls[1].time, 0.5, 1e-6);
    EXPECT_EQ(calls[2].result, "/pics/vexorine-2.png");
    EXPECT_FALSE(calls[3].found);
    EXPECT_EQ(bridge.count("getSDPictures"), 2u);

    // A missing string method is recorded too, and answers nothing.
    bridge.setMissing("helper", "getSDPictures");
    EXPECT_FALSE(bridge.callStaticString("helper", "getSDPictures", "()Ljava/lang/String;").has_value());
    // The counter is still 2: a method marked missing does not run its answer.
    EXPECT_EQ(picture, 2);
    bridge.setMissing("helper", "getSDPictures", false);
    EXPECT_TRUE(bridge.callStaticString("helper", "getSDPictures", "()Ljava/lang/String;").has_value());
    // Five calls from before, one while the method was missing and one after it was restored.
    EXPECT_EQ(bridge.calls().size(), 7u);

    // An answer may decline a single call (no folder for the picture, say): not found that time.
    bridge.setAnswer("helper", "getSDPictures", RecordingHostBridge::Answer([] { return std::nullopt; }));
    EXPECT_FALSE(bridge.callStaticString("helper", "getSDPictures", "()Ljava/lang/String;").has_value());
    EXPECT_FALSE(bridge.calls().back().found);
}

TEST_F(HostBridgeTest, InstalledBridgeIsTheOneTheGameReaches) {
    // Nothing is installed by default, and constructing a bridge does not install it; set() does.
    EXPECT_EQ(HostBridge::get(), nullptr);
    RecordingHostBridge bridge;
    HostBridge::set(&bridge);
    EXPECT_EQ(HostBridge::get(), &bridge);
}

TEST_F(HostBridgeTest, CallbacksFromAnotherThreadRunOnTheEngineThreadAtTheNextTick) {
    const std::thread::id engineThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    HostBridge::setBannerShownHandler([&] {
        seen.push_back("banner");
        threads.push_back(std::this_thread::get_id());
    });
    HostBridge::setRewardCacheHandler([&](bool done, int count) {
        seen.push_back("reward " + std::to_string(done) + " " + std::to_string(count));
        threads.push_back(std::this_thread::get_id());
    });

    std::thread host([] {
        HostBridge::deliverRewardCache(true, 2);
        HostBridge::deliverBannerShown();
        HostBridge::deliverRewardCache(false, 0);
    });
    host.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs before the engine ticks";

    tick();
    // The reward cache keeps only the host's last report; the reports run in the order they first came.
    EXPECT_EQ(seen, (std::vector<std::string>{"reward 0 0", "banner"}));
    for (const auto& id : threads) EXPECT_EQ(id, engineThread);
}

TEST_F(HostBridgeTest, ReportsInALoopWhilePausedWaitAsOneEachAndRunAtTheFirstTickAfter) {
    // A host that reports over and over while no tick drains the queue (the game paused) must not
    // grow it: each kind of report keeps only its last state.
    std::vector<std::string> seen;
    HostBridge::setBannerShownHandler([&] { seen.push_back("banner"); });
    HostBridge::setRewardCacheHandler([&](bool done, int count) {
        seen.push_back("reward " + std::to_string(done) + " " + std::to_string(count));
    });
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    std::thread host([] {
        for (int i = 0; i < 100000; ++i) {
            HostBridge::deliverBannerShown();
            HostBridge::deliverRewardCache(i % 2 == 0, i);
        }
    });
    host.join();
    int queued = 0;
    director->postTask([&] { ++queued; });
    tick(3);
    EXPECT_TRUE(seen.empty()) << "nothing runs while paused";

    director->startAnimation();
    tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"banner", "reward 0 99999"}));
    EXPECT_EQ(queued, 1);
    tick(2);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(HostBridgeTest, AReportWhoseTaskWasDroppedUnrunDoesNotHoldUpTheNextOnes) {
    int banners = 0;
    HostBridge::setBannerShownHandler([&] { ++banners; });
    HostBridge::deliverBannerShown();
    engine::Director::getInstance()->reset();  // drops the queued task
    HostBridge::deliverBannerShown();
    tick();
    EXPECT_EQ(banners, 1);
}

TEST_F(HostBridgeTest, DeliveryWithoutHandlerIsHarmless) {
    HostBridge::deliverBannerShown();
    HostBridge::deliverRewardCache(true, 1);
    tick();
    // A handler installed later does not see the old deliveries.
    int runs = 0;
    // The tick above has already used up the deliveries, so this handler must stay at zero runs.
    HostBridge::setBannerShownHandler([&] { ++runs; });
    tick();
    EXPECT_EQ(runs, 0);
}

}  // namespace
