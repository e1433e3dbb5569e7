#include "game/app/HostBridge.h"

#include <mutex>
#include <utility>

#include "engine/scene/Director.h"

namespace {

// Hosts deliver from their own threads, so the handlers are guarded; they only ever run on the
// engine's thread, from the Director's task queue.
struct BridgeState {
    std::mutex mutex;
    HostBridge* bridge = nullptr;
    std::function<void()> bannerShown;
    std::function<void(bool, int)> rewardCache;
};

BridgeState& state() {
    static BridgeState s;
    return s;
}

}  // namespace

HostBridge* HostBridge::get() {
    std::lock_guard lock(state().mutex);
    return state().bridge;
}

void HostBridge::set(HostBridge* bridge) {
    std::lock_guard lock(state().mutex);
    state().bridge = bridge;
}

void HostBridge::setBannerShownHandler(std::function<void()> handler) {
    std::lock_guard lock(state().mutex);
    state().bannerShown = std::move(handler);
}

void HostBridge::setRewardCacheHandler(std::function<void(bool done, int count)> handler) {
    std::lock_guard lock(state().mutex);
    state().rewardCache = std::move(handler);
}

void HostBridge::deliverBannerShown() {
    // The handler is looked up when the task runs, so one set after the delivery still sees it.
    engine::Director::getInstance()->postTask([] {
        std::function<void()> handler;
        {
            std::lock_guard lock(state().mutex);
            handler = state().bannerShown;
        }
        if (handler) handler();
    });
}

void HostBridge::deliverRewardCache(bool done, int count) {
    engine::Director::getInstance()->postTask([done, count] {
        std::function<void(bool, int)> handler;
        {
            std::lock_guard lock(state().mutex);
            handler = state().rewardCache;
        }
        if (handler) handler(done, count);
    });
}
