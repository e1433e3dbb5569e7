#include "hosts/jni/JniHost.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/audio/sdl_mixer/SdlMixerAudioEngine.h"
#include "engine/base/Application.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Letterbox.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/scene/Director.h"
#include "game/app/GameApplication.h"
#include "game/app/HostBridge.h"
#include "hosts/headless/GameLaunch.h"
#include "hosts/headless/StateDump.h"
#include "hosts/headless/WarningCollector.h"
#include "hosts/jni/JniEngineLock.h"
#include "hosts/jni/JniHostBridge.h"

namespace {

constexpr int kBackKey = 6;

// Everything below `lock` is read and written only while it is held.
struct HostState {
    JniEngineLock lock;
    std::unique_ptr<JniHostBridge> bridge;
    std::unique_ptr<WarningCollector> warnings;
    // Draws on the GL view's context; made on the GL thread once a context is current.
    std::unique_ptr<engine::Gles2Renderer> renderer;
    engine::Size surface;  // the GL view's surface, in the units of its touches
    bool soundChosen = false;
    bool launched = false;
    bool paused = false;
    // The thread that draws: the one that called init() or frame() last.
    std::thread::id glThread;
    // A trim asked for off the GL thread, for its next frame (the highest level asked).
    std::optional<int> pendingTrim;
    // Touches down, by id, where they were last.
    std::map<int, engine::Vec2> touchesDown;

    // The tests' seam, apart: the host callbacks reach it without waiting for a frame.
    std::mutex faultMutex;
    std::function<void(const char*)> faultHook;
};

// Never destroyed: the JVM may still run frames while the process exits, and the scene's
// textures must not outlive the renderer they live on.
HostState& host() {
    static HostState* s = new HostState();
    return *s;
}

void faultPoint(const char* operation) {
    std::function<void(const char*)> hook;
    {
        std::lock_guard lock(host().faultMutex);
        hook = host().faultHook;
    }
    if (hook) hook(operation);
}

// The director is pointed at the new renderer before the old one goes: it never draws through,
// or drops a picture on, a renderer that is gone.
void useRenderer(std::unique_ptr<engine::Gles2Renderer> renderer) {
    engine::Director::getInstance()->setRenderer(renderer.get());
    host().renderer = std::move(renderer);
}

void purge(int level) {
    engine::Log::debug("jni: trim memory, level " + std::to_string(level));
    engine::Director::getInstance()->purgeCachedData();
}

}  // namespace

void JniHost::start(JNIEnv* env, jobject activity) {
    HostState& h = host();
    const auto hold = h.lock.enter();
    faultPoint("start");
    if (!h.warnings) h.warnings = std::make_unique<WarningCollector>();
    if (!h.bridge) h.bridge = std::make_unique<JniHostBridge>();
    if (!h.bridge->useClassLoaderOf(env, activity))
        engine::Log::warning("jni: no class loader from the activity; host classes are looked up with FindClass");
    HostBridge::set(h.bridge.get());

    engine::Log::debugTagged("main", "native start");
    if (!engine::Application::getInstance()) new GameApplication();  // the one, never destroyed
}

void JniHost::setAssetRoot(const std::string& dir) {
    const auto hold = host().lock.enter();
    faultPoint("setAssetRoot");
    engine::FileSystem::setAssetRoot(dir);
}

void JniHost::setAssetArchive(const std::string& path, const std::string& prefix) {
    const auto hold = host().lock.enter();
    faultPoint("setAssetArchive");
    engine::FileSystem::setAssetArchive(path, prefix);
}

void JniHost::setDebugLog(bool on) {
    const auto hold = host().lock.enter();
    faultPoint("setDebugLog");
    engine::Log::setDebugEnabled(on);
}

void JniHost::surfaceCreated() {
    HostState& h = host();
    const auto hold = h.lock.enter();
    h.glThread = std::this_thread::get_id();
    faultPoint("surfaceCreated");
    // A new context: the old one took every GL object with it. The first one needs nothing yet:
    // init() makes the renderer on it.
    if (h.renderer) h.renderer->contextLost();
}

bool JniHost::init(int width, int height) {
    HostState& h = host();
    const auto hold = h.lock.enter();
    h.glThread = std::this_thread::get_id();
    faultPoint("init");
    if (width <= 0 || height <= 0) {
        engine::Log::warning("jni: surface size " + std::to_string(width) + "x" + std::to_string(height) +
                             " refused");
        return false;
    }
    if (!engine::Application::getInstance()) {
        engine::Log::warning("jni: init before the native start hook; nothing to launch");
        return false;
    }

    engine::Director* director = engine::Director::getInstance();
    // The game lays its rooms out once, for the first surface; a later one shows the same window,
    // fitted into it.
    if (!h.launched) director->setWinSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    h.surface = engine::Size(static_cast<float>(width), static_cast<float>(height));
    if (!h.renderer) {
        useRenderer(engine::Gles2Renderer::create());
        if (!h.renderer) engine::Log::warning("jni: no renderer; the game runs without drawing");
    }
    if (h.renderer) {
        h.renderer->setWindowPointSize(director->getWinSize());
        h.renderer->setSurface(width, height);
    }
    if (h.launched) return true;

    if (!h.soundChosen) {
        h.soundChosen = true;
        // Where SDL's audio cannot start, the same backend stays silent and keeps no more than its
        // bookkeeping (the null backend would record every call of a long session).
        auto audio = std::make_unique<engine::SdlMixerAudioEngine>();
        if (!audio->isOpen()) engine::Log::warning("jni: no sound (" + audio->whyClosed() + "); the game plays silent");
        engine::AudioEngine::set(std::move(audio));
    }

    faultPoint("launch");
    h.launched = GameLaunch::launch();
    return h.launched;
}

void JniHost::frame(float dt) {
    HostState& h = host();
    const auto hold = h.lock.enterForFrame();
    h.glThread = std::this_thread::get_id();
    faultPoint("frame");
    if (!h.launched) return;
    if (h.pendingTrim) {
        const int level = *h.pendingTrim;
        h.pendingTrim.reset();
        purge(level);
    }
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    if (dt > kLongestFrame) dt = kLongestFrame;
    engine::Director* director = engine::Director::getInstance();
    director->tick(dt);
    director->drawScene();
}

void JniHost::touch(TouchPhase phase, int id, float x, float y) {
    HostState& h = host();
    const auto hold = h.lock.enter();
    faultPoint("touch");
    if (!h.launched || h.paused || !std::isfinite(x) || !std::isfinite(y)) return;
    // A touch whose begin was dropped (it came while paused) is not the game's.
    const auto down = h.touchesDown.find(id);
    if (phase != TouchPhase::Began && down == h.touchesDown.end()) return;

    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 at = engine::Letterbox(director->getWinSize(), h.surface).toGame(engine::Vec2(x, y));
    engine::EventDispatcher* events = director->getEventDispatcher();
    switch (phase) {
        case TouchPhase::Began:
            h.touchesDown[id] = at;
            events->touchBegan(id, at);
            break;
        case TouchPhase::Moved:
            down->second = at;
            events->touchMoved(id, at);
            break;
        case TouchPhase::Ended:
            h.touchesDown.erase(down);
            events->touchEnded(id, at);
            break;
        case TouchPhase::Cancelled:
            h.touchesDown.erase(down);
            events->touchCancelled(id, at);
            break;
    }
}

void JniHost::backKey() {
    const auto hold = host().lock.enter();
    faultPoint("backKey");
    if (host().launched && !host().paused) engine::Director::getInstance()->getEventDispatcher()->keyReleased(kBackKey);
}

void JniHost::pause() {
    HostState& h = host();
    const auto hold = h.lock.enter();
    faultPoint("pause");
    if (!h.launched || h.paused) return;
    h.paused = true;
    GameLaunch::enterBackground();
}

void JniHost::resume() {
    HostState& h = host();
    const auto hold = h.lock.enter();
    faultPoint("resume");
    if (!h.launched || !h.paused) return;
    h.paused = false;
    GameLaunch::enterForeground();
    // Their moves and ends were dropped while paused: the game lets go of them.
    std::map<int, engine::Vec2> down;
    down.swap(h.touchesDown);
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    for (const auto& [id, at] : down) events->touchCancelled(id, at);
}

void JniHost::trimMemory(int level) {
    HostState& h = host();
    const auto hold = h.lock.enter();
    faultPoint("trimMemory");
    if (!h.renderer || std::this_thread::get_id() == h.glThread) {
        purge(level);
    } else {
        h.pendingTrim = h.pendingTrim ? std::max(*h.pendingTrim, level) : level;
    }
}

// HostBridge keeps these for the engine's thread itself: no need to wait for a frame here.
void JniHost::bannerShown() {
    faultPoint("bannerShown");
    HostBridge::deliverBannerShown();
}

void JniHost::rewardCache(bool done, int count) {
    faultPoint("rewardCache");
    HostBridge::deliverRewardCache(done, count);
}

std::optional<std::string> JniHost::dump() {
    HostState& h = host();
    const auto hold = h.lock.tryEnterFor(std::chrono::milliseconds(kDumpPatienceMs));
    if (!hold) {
        engine::Log::warning("jni: no dump: the game did not let it in within " + std::to_string(kDumpPatienceMs) +
                             " ms");
        return std::nullopt;
    }
    faultPoint("dump");
    StateDump::Sources sources;
    sources.warnings = h.warnings.get();
    return StateDump::build(sources).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JniHost::setFaultHook(std::function<void(const char* operation)> hook) {
    std::lock_guard lock(host().faultMutex);
    host().faultHook = std::move(hook);
}
