#pragma once
#include <functional>
#include <utility>

// The desktop's stand-in for an ad network's rewarded-video cache: two videos cached 1 s after
// launch, one fewer after each video shown, back to two 10 s after the last one shown. Every
// change is reported as the real network would, through report(done, count).
class RewardCacheStandIn {
public:
    static constexpr int kFull = 2;
    static constexpr double kFirstFill = 1.0;
    static constexpr double kRefill = 10.0;

    using Report = std::function<void(bool done, int count)>;
    explicit RewardCacheStandIn(Report report) : report_(std::move(report)) {}

    // Host time in seconds since launch; call every frame.
    void advance(double now);
    void videoShown(double now);
    int cached() const { return cached_; }

private:
    void set(int count);

    Report report_;
    int cached_ = 0;
    bool filledOnce_ = false;
    double refillAt_ = -1;
};
