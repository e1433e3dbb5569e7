#include "hosts/headless/SoundLog.h"

#include <utility>

#include "engine/audio/null/NullAudioEngine.h"

void SoundLog::add(double time, std::string op, std::string name, float value) {
    entries_.push_back({time, std::move(op), std::move(name), value});
}

void SoundLog::stamp(double time) {
    if (!audio_) return;
    const auto& calls = audio_->calls();
    for (; seen_ < calls.size(); ++seen_) {
        const auto& c = calls[seen_];
        if (c.op == "playBackgroundMusic") {
            add(time, "playBgSound", c.file);
        } else if (c.op == "playEffect") {
            if (c.loop) loops_[c.id] = c.file;
            add(time, c.loop ? "playLoopEffect" : "playEffect", c.file);
        } else if (c.op == "stopEffect") {
            // The front only ever stops its looping effects, by name.
            auto it = loops_.find(c.id);
            if (it == loops_.end()) continue;
            add(time, "stopLoopEffect", it->second);
            loops_.erase(it);
        } else if (c.op == "stopAllEffects") {
            loops_.clear();
            add(time, "stopAllEffect", {});
        } else if (c.op == "setBackgroundMusicVolume" || c.op == "setEffectsVolume") {
            // The switch sets music and effects together: one entry for the pair.
            const bool pair = !entries_.empty() && entries_.back().op == "volume" &&
                              entries_.back().value == c.value && entries_.back().time == time;
            if (!pair) add(time, "volume", {}, c.value);
        }
    }
}
