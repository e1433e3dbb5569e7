#pragma once
#include <functional>

// The host application's advertising, prompt and reward calls, and the two callbacks it makes
// back. A host method that does not exist is skipped silently.
class ADManager {
public:
    // Rooms whose reward badges the reward-cache callback refreshes, in the order it refreshes them.
    enum RewardRefresh {
        REFRESH_MAKEUP_ICONS,  // the makeup room's pattern-brush badges
        REFRESH_MAKEUP_LIST,
        REFRESH_DRESSUP_LIST,
        REFRESH_EGG_LIST,
        REFRESH_CARD_LIST,
        REFRESH_NAIL_LIST,
        REFRESH_COUNT
    };
    // A room fills in its slot (once, or while it is live); the hook must itself do nothing unless
    // its room is open. An empty function clears the slot.
    static void setRewardRefreshHook(RewardRefresh slot, std::function<void()> hook);
    // The room on stage fills this in while it is live: the banner callback has just moved the
    // menu down. An empty function clears it.
    static void setBannerShownHook(std::function<void()> hook);

    static void showBanner();
    static void hideBanner();
    static void showCBInterstial();
    static void showAmobInterstial();
    static void showAlert();
    static void showRewardInterstial();
    static bool getCacheRewardState();

    // The host reports the banner shown: the menu moves down by 120 design points.
    static void bannerCallBack();
    // The host reports whether a rewarded video is cached, and how many.
    static void cacheRewardDone(bool done, int count);
    // Hands both callbacks to the host bridge (at launch).
    static void registerHostCallbacks();

    static int rewardCount;
    static bool _isRewardCacheDone;
};
