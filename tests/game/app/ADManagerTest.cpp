/*
 * Exercises ADManager in both directions against a recording host. Outgoing calls are read back
 * from the host's call list as class, method and signature. Incoming reports are made directly on
 * ADManager or through HostBridge, where they take effect on the next engine tick. Their results
 * land in static members of ADManager and GameScene, and reward reports also run hooks that the
 * fixture clears after each test.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/app/ADManager.h"
#include "game/scenes/GameScene.h"
#include "tests/game/GameTestSupport.h"

namespace {

class ADManagerTest : public gametest::GameTest {
protected:
    // Hooks are static and outlive a test, while one test registers lambdas that capture its local
    // vector by reference. Emptying each slot keeps a later report from writing into a vector that
    // is gone.
    void TearDown() override {
        for (int slot = 0; slot < ADManager::REFRESH_COUNT; ++slot) {
            ADManager::setRewardRefreshHook(static_cast<ADManager::RewardRefresh>(slot), nullptr);
        }
        GameTest::TearDown();
    }
};

TEST_F(ADManagerTest, EveryOperationCallsItsHostMethod) {
    ADManager::showBanner();
    ADManager::hideBanner();
    ADManager::showCBInterstial();
    ADManager::showAmobInterstial();
    ADManager::showAlert();
    ADManager::showRewardInterstial();
    const auto calls = host->calls();
    // Pairs stand in the order of the calls above because the loop compares by index. The reward
    // call is the one expected on "activity".
    const std::pair<const char*, const char*> want[] = {
        {"helper", "showAdmobJNI"},      {"helper", "hideAdmobJNI"},
        {"helper", "showChartBoostJNI"}, {"helper", "showAdmobInterstitialAdJNI"},
        {"helper", "showMessage"},       {"activity", "showCBRewardJNI"}};
    // Must stop the test on a mismatch, since the loop indexes want by the size of calls.
    ASSERT_EQ(calls.size(), std::size(want));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].className, want[i].first);
        EXPECT_EQ(calls[i].method, want[i].second);
        EXPECT_EQ(calls[i].signature, "()V");
    }
}

TEST_F(ADManagerTest, MissingHostMethodsAndNoHostAreSkipped) {
    host->setMissing("helper", "showAdmobJNI");
    ADManager::showBanner();
    ADManager::showCBInterstial();
    EXPECT_EQ(host->count("showChartBoostJNI"), 1u);
    HostBridge::set(nullptr);
    ADManager::showBanner();  // no host at all: nothing happens
    // The attempt on the missing method is recorded too, so it counts with showChartBoostJNI; the
    // call made without a host adds nothing.
    EXPECT_EQ(host->calls().size(), 2u);
}

TEST_F(ADManagerTest, BannerOffsetIs120DesignPointsDown) {
    // The expected offset is -120 times window height over 1024. For 1080x1920 that is 1.875 *
    // -120 = -225, whereas the width ratio 1080 / 768 would give -168.75.
    const std::pair<engine::Size, float> cases[] = {
        {{768, 1024}, -120.0f}, {{1536, 2048}, -240.0f}, {{1080, 1920}, -225.0f}};
    for (const auto& [size, offset] : cases) {
        setWindow(size.width, size.height);
        ADManager::bannerCallBack();
        EXPECT_FLOAT_EQ(GameScene::menuOffY, offset) << size.width << "x" << size.height;
    }
}

TEST_F(ADManagerTest, BannerMovesTheMenuOfTheLiveRoomHost) {
    auto roomScene = GameScene::createScene(HOUSE_SELECT, false);
    ASSERT_NE(GameScene::gameScene, nullptr);
    engine::Node* menu = GameScene::gameScene->getChildByTag(GameScene::kTagMenu);
    ASSERT_NE(menu, nullptr);
    ADManager::bannerCallBack();
    EXPECT_FLOAT_EQ(menu->getPositionY(), -120.0f);

    // Once the room host is gone the callback only stores the offset.
    roomScene = nullptr;
    // The static pointer has to be cleared with the room, or the next callback would reach for the
    // menu of a destroyed host.
    EXPECT_EQ(GameScene::gameScene, nullptr);
    setWindow(1536, 2048);
    ADManager::bannerCallBack();
    EXPECT_FLOAT_EQ(GameScene::menuOffY, -240.0f);
}

TEST_F(ADManagerTest, RewardCacheFollowsTheLastReportAndRefreshesRoomsInOrder) {
    std::vector<int> refreshed;
    // Registered out of order; they run in the fixed order of the slots.
    for (auto slot :
         {ADManager::REFRESH_NAIL_LIST, ADManager::REFRESH_MAKEUP_ICONS, ADManager::REFRESH_EGG_LIST,
          ADManager::REFRESH_MAKEUP_LIST, ADManager::REFRESH_CARD_LIST, ADManager::REFRESH_DRESSUP_LIST}) {
        // Each hook records its own slot number, so the vector shows the order in which the hooks
        // ran.
        ADManager::setRewardRefreshHook(slot, [&refreshed, slot] { refreshed.push_back(slot); });
    }
    ADManager::cacheRewardDone(true, 2);
    EXPECT_TRUE(ADManager::getCacheRewardState());
    EXPECT_EQ(ADManager::rewardCount, 2);
    EXPECT_EQ(refreshed, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    refreshed.clear();
    // A report of false still overwrites the state and the count but runs no hook.
    ADManager::cacheRewardDone(false, 0);
    EXPECT_FALSE(ADManager::getCacheRewardState());
    EXPECT_EQ(ADManager::rewardCount, 0);
    EXPECT_TRUE(refreshed.empty());
}

TEST_F(ADManagerTest, HostCallbacksArriveThroughTheBridgeOnTheEngineThread) {
    // Has to precede the deliver calls, as it connects the bridge to ADManager. One tick then
    // handles both reports.
    ADManager::registerHostCallbacks();
    HostBridge::deliverRewardCache(true, 3);
    HostBridge::deliverBannerShown();
    EXPECT_FALSE(ADManager::_isRewardCacheDone);  // not before the next tick
    ticks(1);
    EXPECT_TRUE(ADManager::_isRewardCacheDone);
    EXPECT_EQ(ADManager::rewardCount, 3);
    EXPECT_FLOAT_EQ(GameScene::menuOffY, -120.0f);
}

}  // namespace
