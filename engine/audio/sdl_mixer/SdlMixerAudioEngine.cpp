#include "engine/audio/sdl_mixer/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Adding 0.5 rounds to the nearest step: with the mixer's maximum of 128, 0.7 gives 89.6 and
// becomes 90 rather than 89.
int mixVolume(float v) { return static_cast<int>(clampVolume(v) * MIX_MAX_VOLUME + 0.5f); }

// ALSA prints a dozen lines of its own on a machine without a sound card while SDL probes it.
// SDL loads libasound itself; the library is one per process, so a handler set here holds
// for SDL's probe too. Without libasound there is nothing to quieten.
SDL_RWops* memoryOf(const std::vector<unsigned char>& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// ALSA prints a dozen lines of its own on a machine without a sound card while SDL probes it.
// SDL loads libasound itself; the library is one per process, so a handler set here holds
// for SDL's probe too. Without libasound there is nothing to quieten.
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    // Process-wide, so a second engine does not open the library again.
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(ignoreAlsa);
    // Kept open: the handler lives in the library.
}
}  // namespace

SdlMixerAudioEngine::SdlMixerAudioEngine() : channels_(kChannels) {
    // Only the reason is kept (and in the debug log): whether and how to tell the player that
    // the game plays silent is the host's business.
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyClosed_ = std::string("no audio device: ") + SDL_GetError();
        Log::debug("audio: " + whyClosed_);
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        whyClosed_ = std::string("cannot open the audio device: ") + Mix_GetError();
        Log::debug("audio: " + whyClosed_);
        // Undone here because the destructor returns early when open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // A null entry stands for a file that failed to load. Chunks and music are freed before the
    // mixer is closed.
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    // Through the engine's file system, so music plays from an archived pack as from a folder.
    auto bytes = FileSystem::readBytes(file);
    musicBytes_ = bytes ? std::move(*bytes) : std::vector<unsigned char>();
    if (bytes) music_ = Mix_LoadMUS_RW(memoryOf(musicBytes_), 1);
    if (!music_) {
        Log::missingAsset(file, "background music");
        return;
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlMixerAudioEngine::stopBackgroundMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlMixerAudioEngine::pauseBackgroundMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeBackgroundMusic() {
    if (open_) Mix_ResumeMusic();
}

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() const {
    // SDL_mixer still reports paused music as playing, hence the second test.
    return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

Mix_Chunk* SdlMixerAudioEngine::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    // Decoded whole at load, so the file's bytes go right after.
    if (auto bytes = FileSystem::readBytes(file)) c = Mix_LoadWAV_RW(memoryOf(*bytes), 1);
    if (!c) Log::missingAsset(file, "sound effect");
    chunks_[file] = c;
    return c;
}

void SdlMixerAudioEngine::applyChannelVolume(int channel) {
    // Gain 0.5 at effects volume 0.5 gives 0.25, which is mixer volume 32. The product is clamped,
    // not the gain, so a gain of 2 at volume 0.25 still works out as 0.5.
    Mix_Volume(channel, mixVolume(channels_[channel].gain * effectsVolume_));
}

unsigned SdlMixerAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    (void)pitch;
    if (++lastId_ == 0) ++lastId_;  // 0 is never an id
    // The id is returned even when nothing will sound; stopping it later simply finds no channel.
    const unsigned id = lastId_;
    if (!open_) return id;
    Mix_Chunk* c = chunk(file);
    if (!c) return id;
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return id;  // every channel busy: the effect is dropped
    // Overwrites the id of the effect that used this channel before, so stopping that older id
    // cannot cut off the new sound.
    channels_[ch] = Channel{id, gain};
    applyChannelVolume(ch);
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the pan is lowered: pan 0.5 gives left 127 and right 255.
    const auto left = static_cast<Uint8>(255 * (p > 0 ? 1 - p : 1));
    const auto right = static_cast<Uint8>(255 * (p < 0 ? 1 + p : 1));
    Mix_SetPanning(ch, left, right);
    return id;
}

void SdlMixerAudioEngine::stopEffect(unsigned id) {
    // 0 marks a channel whose effect was stopped, so it must not be looked up as an id.
    if (!open_ || id == 0) return;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (channels_[ch].id != id) continue;
        Mix_HaltChannel(ch);
        channels_[ch].id = 0;
    }
}

void SdlMixerAudioEngine::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (Channel& c : channels_) c.id = 0;
}

void SdlMixerAudioEngine::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlMixerAudioEngine::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlMixerAudioEngine::preloadEffect(const std::string& file) {
    // Loading into the cache is the whole effect; the first play then needs no disk access.
    if (open_) chunk(file);
}

void SdlMixerAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (!open_) return;
    // Reapplied per channel because each has its own gain; sounds already playing change at once.
    for (int ch = 0; ch < kChannels; ++ch) applyChannelVolume(ch);
}

bool SdlMixerAudioEngine::isEffectPlaying(unsigned id) const {
    if (!open_ || id == 0) return false;
    // An effect that ends by itself leaves its id in channels_, so the mixer is asked too. A
    // paused effect still counts as playing.
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[ch].id == id && Mix_Playing(ch)) return true;
    return false;
}

}  // namespace engine
