#include "engine/audio/AudioEngine.h"

#include "engine/audio/null/NullAudioEngine.h"

namespace engine {
namespace {
std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<NullAudioEngine>();
    return engine;
}
}  // namespace

AudioEngine* AudioEngine::get() { return current().get(); }

void AudioEngine::set(std::unique_ptr<AudioEngine> engine) {
    // Never leave the game without an engine: setting null falls back to a silent one.
    current() = engine ? std::move(engine) : std::make_unique<NullAudioEngine>();
}

}  // namespace engine
