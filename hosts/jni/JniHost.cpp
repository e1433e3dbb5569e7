#include "hosts/jni/JniHost.h"

#include <cmath>
#include <memory>

#include "engine/audio/sdl_mixer/SdlMixerAudioEngine.h"
#include "engine/base/Application.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "game/app/GameApplication.h"
#include "hosts/headless/GameLaunch.h"
#include "hosts/headless/StateDump.h"
#include "hosts/headless/WarningCollector.h"
#include "hosts/jni/JniHostBridge.h"

namespace {

constexpr int kBackKey = 6;

struct HostState {
    std::unique_ptr<JniHostBridge> bridge;
    std::unique_ptr<WarningCollector> warnings;
    std::unique_ptr<engine::SdlRenderer> renderer;
    bool launched = false;
};

// Never destroyed: the JVM may still run frames while the process exits, and the scene's
// textures must not outlive the renderer they live on.
HostState& host() {
    static HostState* s = new HostState();
    return *s;
}

}  // namespace

void JniHost::start(JNIEnv* env, jobject activity) {
    HostState& h = host();
    if (!h.warnings) h.warnings = std::make_unique<WarningCollector>();
    if (!h.bridge) h.bridge = std::make_unique<JniHostBridge>();
    if (!h.bridge->useClassLoaderOf(env, activity))
        engine::Log::warning("jni: no class loader from the activity; host classes are looked up with FindClass");
    HostBridge::set(h.bridge.get());

    engine::Log::debugTagged("main", "native start");
    if (!engine::Application::getInstance()) new GameApplication();  // the one, never destroyed
}

void JniHost::setAssetRoot(const std::string& dir) { engine::FileSystem::setAssetRoot(dir); }

void JniHost::setAssetArchive(const std::string& path, const std::string& prefix) {
    engine::FileSystem::setAssetArchive(path, prefix);
}

void JniHost::setDebugLog(bool on) { engine::Log::setDebugEnabled(on); }

bool JniHost::init(int width, int height) {
    HostState& h = host();
    if (h.launched) return true;
    if (width <= 0 || height <= 0) {
        engine::Log::warning("jni: window size " + std::to_string(width) + "x" + std::to_string(height) +
                             " refused");
        return false;
    }
    if (!engine::Application::getInstance()) {
        engine::Log::warning("jni: init before the native start hook; nothing to launch");
        return false;
    }

    engine::Director* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    h.renderer = engine::SdlRenderer::createHidden(width, height);
    if (h.renderer) {
        h.renderer->setWindowPointSize(director->getWinSize());
        director->setRenderer(h.renderer.get());
    } else {
        engine::Log::warning("jni: no renderer; the game runs without drawing");
    }
    engine::AudioEngine::set(std::make_unique<engine::SdlMixerAudioEngine>());

    h.launched = GameLaunch::launch();
    return h.launched;
}

void JniHost::frame(float dt) {
    if (!host().launched) return;
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    engine::Director* director = engine::Director::getInstance();
    director->tick(dt);
    director->drawScene();
}

void JniHost::touch(TouchPhase phase, int id, float x, float y) {
    if (!host().launched || !std::isfinite(x) || !std::isfinite(y)) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 at(x, director->getWinSize().height - y);
    engine::EventDispatcher* events = director->getEventDispatcher();
    switch (phase) {
        case TouchPhase::Began: events->touchBegan(id, at); break;
        case TouchPhase::Moved: events->touchMoved(id, at); break;
        case TouchPhase::Ended: events->touchEnded(id, at); break;
        case TouchPhase::Cancelled: events->touchCancelled(id, at); break;
    }
}

void JniHost::backKey() {
    if (host().launched) engine::Director::getInstance()->getEventDispatcher()->keyReleased(kBackKey);
}

void JniHost::pause() {
    if (host().launched) GameLaunch::enterBackground();
}

void JniHost::resume() {
    if (host().launched) GameLaunch::enterForeground();
}

std::string JniHost::dump() {
    StateDump::Sources sources;
    sources.warnings = host().warnings.get();
    return StateDump::build(sources).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
