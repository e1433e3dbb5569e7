#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonBone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonSlot.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine {

// The tracks of a skeleton: each plays one entry at a time, with a queue behind it.
//
// - setAnimation replaces what the track plays and drops its queue; addAnimation queues an entry
//   that starts `delay` seconds after the entry before it reaches the end of its (first, or for a
//   looping entry current) play; on an empty track it starts after `delay`.
// - Listeners are told only from update(), in this order at a hand-over: complete of the old
//   entry, end of the old entry, start of the new one. Complete comes each time an entry reaches
//   the end of a play (every loop of a looping entry); end when an entry stops being current
//   (replaced, handed over to the next, cleared); start when an entry begins to play.
// - A listener may set, queue or clear; update settles such changes before it returns, so an
//   entry queued from a complete listener starts in that same update.
class AnimationState {
public:
    using Listener = std::function<void(TrackEntry* entry)>;
    static constexpr int kMaxTracks = 16;

    // `data` may be null (an empty skeleton: every request is refused).
    explicit AnimationState(const SkeletonData* data) : data_(data) {}

    // Null (and a "missing asset:" warning) for an unknown animation or a bad track.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track) const;
    // Entries waiting behind the current one.
    size_t getQueueLength(int track) const;
    void clearTrack(int track);
    void clearTracks();

    void setStartListener(Listener l) { onStart_ = std::move(l); }
    void setEndListener(Listener l) { onEnd_ = std::move(l); }
    void setCompleteListener(Listener l) { onComplete_ = std::move(l); }

    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

    // Advances every track by dt seconds (times the time scale) and reports what happened.
    void update(float dt);
    // Poses the bones and slots that the current entries key.
    void apply(std::vector<SkeletonBone>& bones, std::vector<SkeletonSlot>& slots) const;

private:
    enum class EventType { Start, End, Complete };
    struct Event {
        EventType type;
        std::shared_ptr<TrackEntry> entry;
    };
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };

    std::shared_ptr<TrackEntry> makeEntry(int track, const std::string& name, bool loop, float delay,
                                          const char* how);
    static float startTimeFor(const TrackEntry& before, const TrackEntry& next);
    void advance(Track& track, float dt);
    void endCurrent(Track& track);
    void drain();
    static void applyEntry(const TrackEntry& entry, std::vector<SkeletonBone>& bones, std::vector<SkeletonSlot>& slots);

    const SkeletonData* data_;
    std::vector<Track> tracks_;
    std::vector<Event> pending_;
    std::vector<std::shared_ptr<TrackEntry>> handedOver_;  // entries that ended by hand-over this update
    Listener onStart_, onEnd_, onComplete_;
    float timeScale_ = 1;
    bool changed_ = false;
};

}  // namespace engine
