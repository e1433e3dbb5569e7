/*
 * Plays a script's ticks in the visible window. Each tick handles window events, advances the
 * bridge, then the game, draws a frame and sleeps until real time catches up. Game time comes from
 * ticks_ alone, so a slow machine delays the script without changing its steps.
 */
#include "hosts/desktop/WindowScriptHost.h"

#include "engine/image/Image.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/DesktopHostBridge.h"
#include "hosts/desktop/LetterboxRenderer.h"
#include "hosts/headless/GameLaunch.h"
#include "hosts/headless/RoomSwitch.h"
#include "hosts/headless/ScriptRunner.h"
#include "hosts/headless/StateDump.h"

WindowScriptHost::WindowScriptHost(SDL_Window* window, LetterboxRenderer& letterbox, DesktopHostBridge& bridge)
    : window_(window), letterbox_(letterbox), bridge_(bridge), start_(SDL_GetPerformanceCounter()) {}

void WindowScriptHost::pumpEvents() {
    for (SDL_Event e; SDL_PollEvent(&e);) {
        // Closing only sets a flag; ticks go on, so the script still reaches its end.
        if (e.type == SDL_QUIT) closed_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            letterbox_.setWindowSize(engine::Size(static_cast<float>(w), static_cast<float>(h)));
        }
    }
}

void WindowScriptHost::tick() {
    pumpEvents();
    ++ticks_;
    const double now = static_cast<double>(ticks_) / ScriptRunner::kTicksPerSecond;
    bridge_.advance(now);
    engine::Director* director = engine::Director::getInstance();
    director->tick(static_cast<float>(1.0 / ScriptRunner::kTicksPerSecond));
    director->drawScene();
    if (closed_) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Measured from start_ and not from the last tick, so small errors don't add up. At script
    // time 2.00 s with 1.99 s elapsed, ahead is 0.01 and the delay 10 ms. When behind, it doesn't
    // sleep until it has caught up.
    const double ahead = now - static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency;
    if (ahead > 0.001) SDL_Delay(static_cast<Uint32>(ahead * 1000));
}

std::string WindowScriptHost::shot(const std::string& path) {
    // Draws again without a tick, so the shot shows the current state and script time stands
    // still.
    engine::Director::getInstance()->drawScene();
    engine::RefPtr<engine::Image> frame = letterbox_.gameFrame();
    if (!frame || frame->empty()) return "cannot take a shot: the window's frame could not be read back";
    if (!frame->savePNG(path)) return "cannot write " + path;
    return {};
}

std::string WindowScriptHost::dump(const std::string& path) {
    // The null is the picture sequence, which this host doesn't have.
    return StateDump::write({&bridge_.log(), &sounds_, nullptr, &warnings_}, path);
}

void WindowScriptHost::hostReward(bool done, int count) { bridge_.reportReward(done, count); }

void WindowScriptHost::hostBanner() { bridge_.reportBanner(); }

std::string WindowScriptHost::room(int house) {
    // The switch gets the full tick, so events, pacing and drawing carry on while it runs frames.
    return RoomSwitch::open(house, [this] { tick(); });
}

void WindowScriptHost::background() { GameLaunch::enterBackground(); }

void WindowScriptHost::foreground() { GameLaunch::enterForeground(); }
