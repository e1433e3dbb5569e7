#include "hosts/headless/HeadlessHost.h"

#include <cstdlib>

#include "engine/audio/null/NullAudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/image/Image.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "hosts/headless/AssetFolder.h"
#include "hosts/headless/EglContext.h"
#include "hosts/headless/GameLaunch.h"
#include "hosts/headless/RoomSwitch.h"
#include "hosts/headless/ScriptRunner.h"
#include "hosts/headless/SoundLog.h"
#include "hosts/headless/StateDump.h"

HeadlessHost::HeadlessHost(const RunnerOptions& options) : options_(options) {}

HeadlessHost::~HeadlessHost() {
    // The scene goes before the renderer its textures live on, and the game loses its host.
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->setRenderer(nullptr);
    HostBridge::set(nullptr);
    renderer_ = nullptr;
    // The GLES 2 renderer deletes its objects in its context, which goes after it.
    gles2_.reset();
    egl_.reset();
    sdl_.reset();
}

bool HeadlessHost::makeRenderer() {
    engine::Director* director = engine::Director::getInstance();
    if (options_.renderer == RunnerOptions::Backend::Gles2) {
        std::string why;
        egl_ = EglContext::create(options_.width, options_.height, &why);
        if (!egl_) {
            engine::Log::warning("no EGL context: " + why);
            return false;
        }
        gles2_ = engine::Gles2Renderer::create();
        if (!gles2_) return false;
        gles2_->setWindowPointSize(director->getWinSize());
        gles2_->setSurface(options_.width, options_.height);
        renderer_ = gles2_.get();
        return true;
    }
    sdl_ = engine::SdlRenderer::createHidden(options_.width, options_.height);
    if (!sdl_) return false;
    sdl_->setWindowPointSize(director->getWinSize());
    renderer_ = sdl_.get();
    return true;
}

std::string HeadlessHost::start() {
    std::error_code ec;
    outDir_ = std::filesystem::absolute(options_.out, ec);
    std::filesystem::create_directories(outDir_, ec);
    if (!std::filesystem::is_directory(outDir_)) return "cannot make the output folder " + outDir_.string();

    engine::Log::setDebugEnabled(options_.debugLog);
    engine::FileSystem::setAssetRoot(options_.assets.empty() ? AssetFolder::defaultDir() : options_.assets);

    // Never a window on screen, whatever the environment says.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL would turn SIGTERM and SIGINT into quit events nobody reads; the runner stops on them itself.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    engine::Director* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(static_cast<float>(options_.width), static_cast<float>(options_.height)));
    if (makeRenderer()) {
        director->setRenderer(renderer_);
    } else {
        engine::Log::warning("no offscreen renderer: the script runs, but shots cannot be taken");
    }

    engine::AudioEngine::set(std::make_unique<engine::NullAudioEngine>());
    sounds_ = std::make_unique<SoundLog>();

    pictures_ = std::make_unique<PictureSequence>(outDir_);
    bridge_.setAnswer("helper", "getSDPictures", [this] { return pictures_->next(); });
    HostBridge::set(&bridge_);

    // The launch seeds the generator with the clock, as on a device; the script's seed wins.
    engine::Random::seed(options_.seed);
    GameLaunch::launch();
    engine::Random::seed(options_.seed);
    return {};
}

void HeadlessHost::tick() {
    engine::Director* director = engine::Director::getInstance();
    director->tick(static_cast<float>(1.0 / ScriptRunner::kTicksPerSecond));
    // Every tick is a frame: writes the game queued for "the next frame" happen here.
    if (++ticksSinceDraw_ >= ticksPerDraw_) {
        // With ticksPerDraw_ at 1 every tick draws; at 2 the first tick only moves time and the
        // second draws.
        ticksSinceDraw_ = 0;
        director->drawScene();
    }
}

std::string HeadlessHost::shot(const std::string& path) {
    if (!renderer_) return "cannot take a shot: no offscreen renderer";
    // The capture is requested before the draw and collected after it; in another order there
    // would be no frame to take.
    renderer_->captureNextFrame();
    engine::Director::getInstance()->drawScene();
    engine::RefPtr<engine::Image> frame = renderer_->takeCapturedFrame();
    if (!frame || frame->empty()) return "cannot take a shot: the frame could not be read back";
    if (!frame->savePNG(path)) return "cannot write " + path;
    return {};
}

std::string HeadlessHost::dump(const std::string& path) {
    return StateDump::write({&bridge_, sounds_.get(), pictures_.get(), &warnings_}, path);
}

void HeadlessHost::hostReward(bool done, int count) {
    // Recorded before it is delivered, so the log shows the delivery ahead of any calls the game
    // makes in response.
    bridge_.recordDelivery("activity", "cacheRewardDone", "(ZI)V", {done ? "true" : "false", std::to_string(count)});
    HostBridge::deliverRewardCache(done, count);
}

void HeadlessHost::hostBanner() {
    bridge_.recordDelivery("banner", "callback", "()V");
    HostBridge::deliverBannerShown();
}

std::string HeadlessHost::room(int house) {
    // Passing tick() lets the switch run the game's frames while the room opens, at the script's
    // fixed step.
    return RoomSwitch::open(house, [this] { tick(); });
}

void HeadlessHost::background() { GameLaunch::enterBackground(); }

void HeadlessHost::foreground() { GameLaunch::enterForeground(); }

std::string HeadlessHost::contextLoss(bool save) {
    if (!gles2_) return "contextloss needs --renderer gles2 (the runner's own GL context)";
    // A GL view pauses on its thread while the context is still current (unless it is gone first).
    if (save) GameLaunch::enterBackground();
    egl_->destroy();
    if (!egl_->make(options_.width, options_.height)) return "cannot make a new EGL context: " + egl_->error();
    // What nativeSurfaceCreated and nativeInit (same size) do, then the resume.
    gles2_->contextLost();
    gles2_->setSurface(options_.width, options_.height);
    GameLaunch::enterForeground();
    return {};
}
