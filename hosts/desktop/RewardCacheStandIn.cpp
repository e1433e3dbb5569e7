#include "hosts/desktop/RewardCacheStandIn.h"

void RewardCacheStandIn::set(int count) {
    cached_ = count;
    if (report_) report_(count > 0, count);
}

void RewardCacheStandIn::advance(double now) {
    if (!filledOnce_ && now >= kFirstFill) {
        filledOnce_ = true;
        set(kFull);
    }
    if (refillAt_ >= 0 && now >= refillAt_) {
        refillAt_ = -1;
        set(kFull);
    }
}

void RewardCacheStandIn::videoShown(double now) {
    if (cached_ > 0) set(cached_ - 1);
    // Only a network that has filled once refills; before that the first fill is on its way.
    if (filledOnce_) refillAt_ = now + kRefill;
}
