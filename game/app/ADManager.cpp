/*
 * Passes advertising requests to the host application as static calls by name, and takes the
 * host's two reports back. A banner report shifts the game menu, and a reward report updates the
 * shared cache state; both then run hooks that the rooms have registered. registerHostCallbacks
 * has to run before the host's reports can arrive here.
 */
#include "game/app/ADManager.h"

#include <array>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/scenes/GameScene.h"
#include "game/app/HostBridge.h"

int ADManager::rewardCount = 0;
bool ADManager::_isRewardCacheDone = false;

namespace {
// Built on first use, so a hook can be registered even during static initialisation.
std::array<std::function<void()>, ADManager::REFRESH_COUNT>& refreshHooks() {
    static std::array<std::function<void()>, ADManager::REFRESH_COUNT> hooks;
    return hooks;
}

std::function<void()>& bannerShownHook() {
    static std::function<void()> hook;
    return hook;
}

void callHost(const char* className, const char* method) {
    // "()V" is the JNI signature for no arguments and no result. Without a bridge the request is
    // dropped.
    if (HostBridge* bridge = HostBridge::get()) bridge->callStaticVoid(className, method, "()V");
}
}  // namespace

void ADManager::setRewardRefreshHook(RewardRefresh slot, std::function<void()> hook) {
    if (slot < 0 || slot >= REFRESH_COUNT) return;
    refreshHooks()[slot] = std::move(hook);
}

void ADManager::setBannerShownHook(std::function<void()> hook) { bannerShownHook() = std::move(hook); }

void ADManager::showBanner() { callHost("helper", "showAdmobJNI"); }
void ADManager::hideBanner() { callHost("helper", "hideAdmobJNI"); }
void ADManager::showCBInterstial() { callHost("helper", "showChartBoostJNI"); }
void ADManager::showAmobInterstial() { callHost("helper", "showAdmobInterstitialAdJNI"); }
void ADManager::showAlert() { callHost("helper", "showMessage"); }
void ADManager::showRewardInterstial() { callHost("activity", "showCBRewardJNI"); }
bool ADManager::getCacheRewardState() { return _isRewardCacheDone; }

void ADManager::bannerCallBack() {
    // Scales 120 points of a 1024-high design to the window: a height of 2048 gives −240.
    const float offset = engine::Director::getInstance()->getWinSize().height * -120.0f * (1.0f / 1024.0f);
    engine::Node* menu =
        GameScene::gameScene ? GameScene::gameScene->getChildByTag(GameScene::kTagMenu) : nullptr;
    if (menu) {
        menu->setPositionY(offset);
        engine::Log::debug("callback if");
    } else {
        engine::Log::debug("callback else");
    }
    // Stored even when there is no menu to move. The hook runs after this, so it sees the final
    // offset.
    GameScene::menuOffY = offset;
    if (const auto& hook = bannerShownHook()) hook();
}

void ADManager::cacheRewardDone(bool done, int count) {
    // The count is stored for either outcome, and both values are set before the hooks run, so a
    // hook reads the new state. A report of false runs no hooks.
    rewardCount = count;
    if (done) {
        engine::Log::debugf("_isRewardCacheDone = true :%d", count);
        _isRewardCacheDone = true;
        for (const auto& hook : refreshHooks()) {
            if (hook) hook();
        }
    } else {
        engine::Log::debug("_isRewardCacheDone = false");
        _isRewardCacheDone = false;
    }
}

void ADManager::registerHostCallbacks() {
    HostBridge::setBannerShownHandler([] { bannerCallBack(); });
    HostBridge::setRewardCacheHandler([](bool done, int count) { cacheRewardDone(done, count); });
}
