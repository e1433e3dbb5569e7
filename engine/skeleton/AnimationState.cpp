/*
 * Plays named animations on numbered tracks and poses a skeleton's bones and slots from their
 * keys. Requests change tracks_ and set changed_, while events gather in pending_. update() moves
 * time forward through advance(), then drain() calls the listeners. Since listeners run only once
 * the walk over tracks_ is done, they may grow or clear tracks. apply() comes after update(): it
 * poses the entries handed over in that update, then the current ones.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/IntClamp.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The key pair around t: index of the first and the weight of the second (keys sorted by time).
template <class Key>
std::pair<size_t, float> bracket(const std::vector<Key>& keys, float t) {
    // The keys must not be empty, which applyEntry checks before sampling. Outside the keyed range
    // the nearest end key holds with weight 0, and the samplers return early on 0, so keys[i + 1]
    // is not read past the end.
    if (t <= keys.front().time) return {0, 0.0f};
    if (t >= keys.back().time) return {keys.size() - 1, 0.0f};
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    // With keys at 0, 1 and 3 and t = 2, i is 1 and the weight is (2 - 1) / 2 = 0.5.
    const float span = keys[i + 1].time - keys[i].time;
    return {i, span > 0 ? (t - keys[i].time) / span : 0.0f};
}

Vec2 sample(const std::vector<SkeletonData::VecKey>& keys, float t) {
    auto [i, w] = bracket(keys, t);
    if (w == 0) return Vec2(keys[i].x, keys[i].y);
    return Vec2(lerp(keys[i].x, keys[i + 1].x, w), lerp(keys[i].y, keys[i + 1].y, w));
}

// Angles blend as plain numbers, without wrapping: halfway from 350 to 10 is 180, not 0.
float sample(const std::vector<SkeletonData::AngleKey>& keys, float t) {
    auto [i, w] = bracket(keys, t);
    return w == 0 ? keys[i].angle : lerp(keys[i].angle, keys[i + 1].angle, w);
}

Color4B sample(const std::vector<SkeletonData::ColorKey>& keys, float t) {
    auto [i, w] = bracket(keys, t);
    if (w == 0) return keys[i].color;
    const Color4B& a = keys[i].color;
    const Color4B& b = keys[i + 1].color;
    // clang before 16 cannot capture a structured binding: copy it first.
    const float weight = w;
    // Rounds to nearest, as a bare cast would cut the fraction off; a weight between 0 and 1 keeps
    // the result within a byte.
    auto mix = [weight](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(lerp(x, y, weight))); };
    return Color4B(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a));
}

}  // namespace

// Shared checks of setAnimation and addAnimation; a refused request leaves the tracks as they
// were.
std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, const std::string& name, bool loop, float delay,
                                                      const char* how) {
    const std::string where = std::string(how) + " on " + (data_ ? data_->getFileName() : std::string("an empty skeleton"));
    if (track < 0 || track >= kMaxTracks) {
        Log::warning("skeleton: track " + std::to_string(track) + " is out of range (" + where + ")");
        return nullptr;
    }
    const SkeletonData::Animation* anim = data_ ? data_->findAnimation(name) : nullptr;
    if (!anim) {
        Log::missingAsset("animation " + name, where);
        return nullptr;
    }
    // Growing the vector can move its elements, so callers take their Track reference only after
    // this call.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = track;
    e->animation = anim;
    e->loop = loop;
    // A negative delay counts as none, so an entry cannot start before the one ahead of it ends.
    e->delay = std::max(0.0f, delay);
    changed_ = true;
    return e;
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    auto e = makeEntry(track, name, loop, 0, "setAnimation");
    if (!e) return nullptr;
    Track& t = tracks_[track];
    t.queue.clear();  // never started: nothing to report
    endCurrent(t);
    t.current = e;
    return e.get();
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    auto e = makeEntry(track, name, loop, delay, "addAnimation");
    if (!e) return nullptr;
    Track& t = tracks_[track];
    if (!t.current) {
        // On an empty track the delay is negative time: with a delay of 0.5 the entry begins at
        // -0.5, and advance() starts it once its time reaches 0.
        e->time = -e->delay;
        t.current = e;
    } else {
        // Only the front of the queue can be measured now, since the start depends on the entry
        // just ahead. Fixing it here also pins a looping entry to the loop playing at this moment.
        if (t.queue.empty()) e->startAt = startTimeFor(*t.current, *e);
        t.queue.push_back(e);
    }
    return e.get();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].current.get();
}

size_t AnimationState::getQueueLength(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return 0;
    return tracks_[track].queue.size();
}

// An entry still waiting out its delay had no start event, so it gets no end event either. The
// event shares ownership, keeping the entry alive until its listener has run.
void AnimationState::endCurrent(Track& track) {
    if (track.current && track.current->started) pending_.push_back({EventType::End, track.current});
    track.current = nullptr;
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    tracks_[track].queue.clear();
    endCurrent(tracks_[track]);
    changed_ = true;
}

void AnimationState::clearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) clearTrack(i);
}

float AnimationState::startTimeFor(const TrackEntry& before, const TrackEntry& next) {
    const float d = before.getDuration();
    float end = d;
    // Behind a looping entry: the end of the loop under way.
    if (before.loop && d > 0 && before.time > 0) end = std::max(d, std::ceil(before.time / d) * d);
    return end + next.delay;
}

// Moves one track on and only queues events. A round starts the current entry if due, notes its
// completion, then hands over; the next round treats the new entry the same way, so short entries
// can pass within one update.
void AnimationState::advance(Track& track, float dt) {
    if (!track.current) return;
    track.current->time += dt;
    // Each round hands over at most once; the bound only guards against zero-length loops.
    for (int round = 0; round < 64 && track.current; ++round) {
        std::shared_ptr<TrackEntry> cur = track.current;
        if (!cur->started) {
            if (cur->time < 0) return;
            cur->started = true;
            pending_.push_back({EventType::Start, cur});
        }
        const float d = cur->getDuration();
        int plays = cur->completions;
        if (d <= 0)
            plays = 1;
        else if (cur->loop)
            plays = clampToInt(std::floor(cur->time / d));  // a file may give a loop of 1e-30 s
        else if (cur->time >= d)
            plays = 1;
        if (plays > cur->completions) {
            cur->completions = plays;
            pending_.push_back({EventType::Complete, cur});
        }
        if (track.queue.empty()) return;
        std::shared_ptr<TrackEntry> next = track.queue.front();
        if (next->startAt < 0) next->startAt = startTimeFor(*cur, *next);
        if (cur->time < next->startAt) return;
        // The overshoot carries into the next entry: at 2.3 with a start of 2, it begins at 0.3
        // and no time is lost.
        const float over = cur->time - next->startAt;
        cur->time = next->startAt;  // posed once more where it ended, so its last keys are not skipped
        handedOver_.push_back(cur);
        track.queue.pop_front();
        endCurrent(track);
        next->time = over;
        next->startAt = -1;
        track.current = next;
        if (!track.queue.empty()) track.queue.front()->startAt = -1;  // measured from the new entry
    }
}

// Swapping the list out lets listeners add events while it is walked; the outer loop delivers
// those too.
void AnimationState::drain() {
    while (!pending_.empty()) {
        std::vector<Event> events;
        events.swap(pending_);
        for (const Event& e : events) {
            const Listener& l = e.type == EventType::Start ? onStart_ : e.type == EventType::End ? onEnd_ : onComplete_;
            if (l) l(e.entry.get());
        }
    }
}

void AnimationState::update(float dt) {
    // Requests made before this call are covered by the first advance, so only those from
    // listeners should trigger the rounds below.
    changed_ = false;
    handedOver_.clear();
    for (Track& t : tracks_) advance(t, dt * timeScale_);
    drain();
    // What the listeners set or queued takes effect now, not a frame late.
    for (int round = 0; round < 8 && changed_; ++round) {
        changed_ = false;
        for (Track& t : tracks_) advance(t, 0);
        drain();
    }
}

// Order matters: later entries overwrite earlier ones, so the current entry wins over the one it
// replaced, and a higher track over a lower one on the same bone or slot.
void AnimationState::apply(std::vector<SkeletonBone>& bones, std::vector<SkeletonSlot>& slots) const {
    for (const auto& e : handedOver_) applyEntry(*e, bones, slots);
    for (const Track& track : tracks_)
        if (track.current && track.current->started) applyEntry(*track.current, bones, slots);
}

void AnimationState::applyEntry(const TrackEntry& entry, std::vector<SkeletonBone>& bones,
                                std::vector<SkeletonSlot>& slots) {
    const float t = entry.getAnimationTime();
    for (const auto& tl : entry.animation->bones) {
        if (tl.bone < 0 || tl.bone >= static_cast<int>(bones.size())) continue;
        SkeletonBone& bone = bones[tl.bone];
        // Translation and rotation keys are offsets added to the setup pose, and scale keys are
        // factors of it: setup x 10 with key 5 gives 15, setup scale 2 with key 0.5 gives 1.
        // Starting from the setup values keeps frames from piling up.
        const auto& setup = bone.getData();
        if (!tl.translate.empty()) {
            const Vec2 v = sample(tl.translate, t);
            bone.setX(setup.x + v.x);
            bone.setY(setup.y + v.y);
        }
        if (!tl.rotate.empty()) bone.setRotation(setup.rotation + sample(tl.rotate, t));
        if (!tl.scale.empty()) {
            const Vec2 v = sample(tl.scale, t);
            bone.setScaleX(setup.scaleX * v.x);
            bone.setScaleY(setup.scaleY * v.y);
        }
    }
    for (const auto& tl : entry.animation->slots) {
        if (tl.slot < 0 || tl.slot >= static_cast<int>(slots.size())) continue;
        SkeletonSlot& slot = slots[tl.slot];
        if (!tl.attachment.empty()) {
            // Attachments switch in steps, without blending: the last key at or before t holds,
            // and before the first key its name already applies.
            size_t k = 0;
            while (k + 1 < tl.attachment.size() && tl.attachment[k + 1].time <= t) ++k;
            slot.setAttachment(tl.attachment[k].name);
        }
        if (!tl.color.empty()) slot.setColor(sample(tl.color, t));
    }
}

}  // namespace engine
