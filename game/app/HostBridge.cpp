#include "game/app/HostBridge.h"

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/scene/Director.h"

namespace {

// Hosts deliver from their own threads, so the handlers are guarded; they only ever run on the
// engine's thread, from the Director's task queue. A host that reports in a loop (or while the game
// is paused and no tick drains the queue) must not grow it: each report keeps only its last state,
// and one drain task at a time sits in the queue.
struct BridgeState {
    std::mutex mutex;
    HostBridge* bridge = nullptr;
    std::function<void()> bannerShown;
    std::function<void(bool, int)> rewardCache;

    bool bannerPending = false;
    std::optional<std::pair<bool, int>> rewardPending;
    bool rewardFirst = false;  // which of the two pending reports came first
    bool drainPosted = false;
    unsigned drainGeneration = 0;
};

BridgeState& state() {
    static BridgeState s;
    return s;
}

// Runs on the engine's thread: the reports since the last drain, in the order they first came.
void drain() {
    bool banner = false;
    std::optional<std::pair<bool, int>> reward;
    bool rewardFirst = false;
    std::function<void()> bannerHandler;
    std::function<void(bool, int)> rewardHandler;
    {
        std::lock_guard lock(state().mutex);
        BridgeState& s = state();
        banner = std::exchange(s.bannerPending, false);
        reward = std::exchange(s.rewardPending, std::nullopt);
        rewardFirst = s.rewardFirst;
        s.drainPosted = false;
        // Looked up now, so a handler set after the delivery still sees it.
        bannerHandler = s.bannerShown;
        rewardHandler = s.rewardCache;
    }
    const auto runReward = [&] {
        if (reward && rewardHandler) rewardHandler(reward->first, reward->second);
    };
    if (rewardFirst) runReward();
    if (banner && bannerHandler) bannerHandler();
    if (!rewardFirst) runReward();
}

// Goes with the posted drain task, whether it runs or is dropped unrun (Director::reset): a
// dropped one must not keep later reports from posting another.
struct DrainTicket {
    explicit DrainTicket(unsigned g) : generation(g) {}
    DrainTicket(const DrainTicket&) = delete;
    DrainTicket& operator=(const DrainTicket&) = delete;
    ~DrainTicket() {
        std::lock_guard lock(state().mutex);
        if (state().drainPosted && state().drainGeneration == generation) state().drainPosted = false;
    }
    unsigned generation;
};

// Called with the state locked: the task to post, or none when one is already waiting.
std::function<void()> drainTask(BridgeState& s) {
    if (s.drainPosted) return {};
    s.drainPosted = true;
    return [ticket = std::make_shared<DrainTicket>(++s.drainGeneration)] { drain(); };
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
    std::function<void()> task;
    {
        std::lock_guard lock(state().mutex);
        BridgeState& s = state();
        if (!s.bannerPending && !s.rewardPending) s.rewardFirst = false;
        s.bannerPending = true;
        task = drainTask(s);
    }
    if (task) engine::Director::getInstance()->postTask(std::move(task));
}

void HostBridge::deliverRewardCache(bool done, int count) {
    std::function<void()> task;
    {
        std::lock_guard lock(state().mutex);
        BridgeState& s = state();
        if (!s.bannerPending && !s.rewardPending) s.rewardFirst = true;
        // The count and the flag follow the host's last report, so only the last one matters.
        s.rewardPending = std::make_pair(done, count);
        task = drainTask(s);
    }
    if (task) engine::Director::getInstance()->postTask(std::move(task));
}
