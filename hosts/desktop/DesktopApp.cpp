/*
 * Opens an SDL window, connects the engine to it and plays the game there, either live or from a
 * script. run() builds the parts in dependency order and installs the renderer, audio engine and
 * host bridge globally before the game is launched. In live play each pass of the loop polls
 * events into Parts::handle, advances the bridge, runs fixed-length ticks, draws, and sleeps until
 * the next tick is due. With a script, playScript takes over after the same setup and leaves the
 * pacing to the ScriptRunner. The destructor undoes the setup, including one that stopped halfway.
 */
#include "hosts/desktop/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/audio/sdl_mixer/SdlMixerAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/image/Image.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/DesktopHostBridge.h"
#include "hosts/desktop/DesktopOverlay.h"
#include "engine/render/Letterbox.h"
#include "hosts/desktop/LetterboxRenderer.h"
#include "hosts/desktop/MailComposer.h"
#include "hosts/headless/AssetFolder.h"
#include "hosts/desktop/WindowScriptHost.h"
#include "hosts/headless/GameLaunch.h"
#include "hosts/headless/ScriptParser.h"
#include "hosts/headless/ScriptRunner.h"

using engine::Letterbox;

namespace {

// The loop passes this fixed step to every tick; measured time decides how many ticks run, not how
// long they are.
constexpr double kTick = 1.0 / 60;
// After a stall (a dialog, a slow frame) the game catches up at most this many ticks at once.
constexpr int kMaxCatchUp = 5;
// The mouse is a single finger, so began, moved, ended and cancelled must all carry this same id
// to belong to one touch.
constexpr int kFinger = 0;

engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

// Keeps SDL types out of the header. The pointers stay null until run() reaches their step, so
// teardown has to cope with a partly filled struct.
struct DesktopApp::Parts {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<LetterboxRenderer> letterbox;
    std::unique_ptr<DesktopOverlay> overlay;
    std::unique_ptr<DesktopHostBridge> bridge;
    engine::Size game;
    // True from touchBegan until touchEnded or touchCancelled. Moves and releases are forwarded
    // only while it is set, so the game gets no end without a beginning.
    bool fingerDown = false;
    bool swallowing = false;  // a click the overlay took: its release is the overlay's too
    // Remembers which state the game was last told about, so that enterBackground and
    // enterForeground alternate.
    bool background = false;
    bool quit = false;

    // Measured afresh on each call, so a click after a resize is mapped with the window's present
    // size.
    Letterbox fit() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return Letterbox(game, engine::Size(static_cast<float>(w), static_cast<float>(h)));
    }

    // Blocks until the player answers. Escape picks button 0 and Return button 1; a dialog that
    // cannot be shown counts as staying.
    bool askToLeave() {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Stay"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Leave"},
        };
        const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, window, "Vexorine",
                                        "Do you want to leave the game?", 2, buttons, nullptr};
        int pressed = 0;
        if (SDL_ShowMessageBox(&box, &pressed) != 0) return false;
        return pressed == 1;
    }

    // Handles one event. It touches the game through the dispatcher or GameLaunch, and asks to
    // leave by setting quit, which the loop tests after finishing the current pass.
    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                letterbox->setWindowSize(engine::Size(static_cast<float>(w), static_cast<float>(h)));
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !background) {
                background = true;
                GameLaunch::enterBackground();
            } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       background) {
                // SDL may send both SHOWN and RESTORED for one return; the flag is cleared on the
                // first, so the second is ignored.
                background = false;
                GameLaunch::enterForeground();
            }
            break;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            // Tested before the letterbox, so while a placeholder shows, a click on the bars
            // reaches it as well.
            if (overlay->blocksTouches()) {
                overlay->click();
                swallowing = true;
                break;
            }
            const Letterbox box = fit();
            const engine::Vec2 at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (!box.contains(at)) break;  // a press on a bar is nobody's
            fingerDown = true;
            input()->touchBegan(kFinger, box.toGame(at));
            break;
        }
        case SDL_MOUSEMOTION:
            // There is no contains() test here: a drag that began on the game keeps reporting
            // after it crosses onto a bar.
            if (fingerDown)
                input()->touchMoved(kFinger, fit().toGame({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            swallowing = false;
            if (fingerDown) {
                fingerDown = false;
                input()->touchEnded(kFinger, fit().toGame({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            }
            break;
        // Acting on the release means that holding the key down, which repeats key-down events,
        // still counts once. During a reward video neither branch below applies and the key does
        // nothing.
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                // Back on an interstitial closes it, as on a phone; otherwise it is the game's.
                if (overlay->isCardShown())
                    overlay->click();
                else if (!overlay->blocksTouches())
                    input()->keyReleased(engine::KeyListener::kKeyBack);
            }
            break;
        default:
            break;
        }
    }
};

DesktopApp::DesktopApp(const DesktopOptions& options) : options_(options), parts_(std::make_unique<Parts>()) {}

// Order matters. The director is reset while the renderer, bridge and audio are still installed,
// then the global pointers are cleared before their objects die. The bridge refers to the overlay
// and the letterbox to the SDL renderer, so each goes before what it uses, and the window goes
// after its renderer. Parts that were never created are null and are skipped.
DesktopApp::~DesktopApp() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    HostBridge::set(nullptr);
    engine::AudioEngine::set(nullptr);
    parts_->bridge.reset();
    parts_->overlay.reset();
    parts_->letterbox.reset();
    parts_->renderer.reset();
    if (parts_->window) SDL_DestroyWindow(parts_->window);
    SDL_Quit();
}

// An early return leaves whatever was already built in parts_ for the destructor to release.
int DesktopApp::run(std::string& error) {
    Parts& p = *parts_;
    engine::Log::setDebugEnabled(options_.debugLog);
    AssetFolder::use(options_.assets);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return 1;
    }
    p.game = engine::Size(static_cast<float>(options_.width), static_cast<float>(options_.height));

    // The window starts as large as fits on the screen (never larger than the game's own size).
    float scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        scale = std::min({1.0f, 0.95f * usable.w / p.game.width, 0.95f * usable.h / p.game.height});
    // For a 768x1024 game on a usable area of 1366x768, the height decides: 0.95 * 768 / 1024 =
    // 0.7125, giving a 547x729 window. If the bounds are unknown the scale stays 1, and max()
    // keeps a side from being cut down to 0.
    p.window = SDL_CreateWindow("Vexorine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, static_cast<int>(p.game.width * scale)),
                                std::max(1, static_cast<int>(p.game.height * scale)), SDL_WINDOW_RESIZABLE);
    if (!p.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return 1;
    }
    p.renderer = engine::SdlRenderer::create(p.window);
    if (!p.renderer) {
        error = "cannot draw in the window (no SDL renderer)";
        return 1;
    }
    p.letterbox = std::make_unique<LetterboxRenderer>(*p.renderer, p.game);
    int ww = 0, wh = 0;
    // Read back instead of reusing the requested size, because the window system may grant a
    // different one.
    SDL_GetWindowSize(p.window, &ww, &wh);
    p.letterbox->setWindowSize(engine::Size(static_cast<float>(ww), static_cast<float>(wh)));

    engine::Director* director = engine::Director::getInstance();
    director->setWinSize(p.game);
    director->setRenderer(p.letterbox.get());
    // Installed even when no device opened; a missing sound device gives a message and does not
    // stop the start.
    auto audio = std::make_unique<engine::SdlMixerAudioEngine>();
    if (!audio->isOpen()) std::cerr << "vexorine: no sound device, so the game plays silent\n";
    engine::AudioEngine::set(std::move(audio));

    p.overlay = std::make_unique<DesktopOverlay>(p.game, options_.showAds);
    p.letterbox->setOverlay(p.overlay->root());
    const bool scripted = !options_.script.empty();
    DesktopHostBridge::Services services;
    services.copyToClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    PictureFolder pictures;
    if (scripted) {
        // Nobody to answer a dialog or a mail program; pictures go with the script's output.
        const std::string out = std::filesystem::absolute(options_.out).string();
        // The path is captured by value, so the pointer returned does not depend on the local
        // string, which ends with this block. Other names are looked up in the real environment.
        pictures = PictureFolder([out](const char* name) -> const char* {
            return std::string(name) == "XDG_PICTURES_DIR" ? out.c_str() : std::getenv(name);
        });
    } else {
        // Left empty in a scripted run, which the bridge accepts as "nothing happens". The
        // reference to p holds because Parts lives on the heap until the destructor has dropped
        // the bridge.
        services.askToLeave = [&p] { return p.askToLeave(); };
        services.mailWithAttachment = [](const std::string& file) { return MailComposer::open(file); };
    }
    p.bridge = std::make_unique<DesktopHostBridge>(*p.overlay, std::move(pictures), services);
    HostBridge::set(p.bridge.get());

    // Must come before the launch below, since playScript launches the game itself between its two
    // seedings.
    if (scripted) return playScript(error);
    if (!GameLaunch::launch()) engine::Log::warning("the game did not launch; showing an empty stage");

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    double ticked = 0;  // host time the game has been ticked up to
    while (!p.quit) {
        for (SDL_Event e; SDL_PollEvent(&e);) p.handle(e);
        const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        // Done before the touch check and the ticks, so both see the placeholders as they stand at
        // this moment.
        p.bridge->advance(now);
        // A placeholder that starts while the finger is down takes the touch away from the game.
        if (p.fingerDown && p.overlay->blocksTouches()) {
            // Cleared along with the cancel, so the later button release does not also send
            // touchEnded.
            p.fingerDown = false;
            input()->touchCancelled(kFinger, engine::Vec2());
        }
        // If 0.06 s is due, three ticks run and the remaining 0.01 s waits for a later pass. After
        // a one-second stall five ticks run and, still being behind, the other 55 or so are
        // dropped by moving ticked up to now.
        int n = 0;
        for (; ticked + kTick <= now && n < kMaxCatchUp; ++n, ticked += kTick)
            director->tick(static_cast<float>(kTick));
        if (ticked + kTick <= now) ticked = now;  // too far behind: drop the rest
        const bool timeUp = options_.quitAfter > 0 && now >= options_.quitAfter;
        // The capture has to be requested before the draw it applies to. The next line draws on
        // timeUp even when no tick ran, as otherwise there might be no frame to take.
        if (timeUp && !options_.shot.empty()) p.letterbox->captureNextFrame();
        if (n > 0 || timeUp) director->drawScene();
        if (timeUp) {
            p.quit = true;
            if (!options_.shot.empty()) {
                engine::RefPtr<engine::Image> frame = p.letterbox->takeCapturedFrame();
                if (!frame || !frame->savePNG(options_.shot)) {
                    error = "cannot write the window's frame to " + options_.shot;
                    return 1;
                }
            }
        }
        // Checked after the ticks, so a request the game makes during them ends the loop in this
        // same pass.
        if (p.bridge->leaveRequested()) p.quit = true;
        // The clock is read again so that the time spent ticking and drawing is subtracted from
        // the sleep. Cutting to whole milliseconds wakes slightly early (12.7 ms sleeps 12), never
        // late by rounding.
        const double wait = ticked + kTick - static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    return 0;
}

// Script and output folder are both checked before the game launches, so a bad one is reported
// without anything having been played.
int DesktopApp::playScript(std::string& error) {
    std::ifstream file(options_.script);
    if (!file) {
        error = "cannot read script " + options_.script;
        return 2;
    }
    const ScriptParser::Result script = ScriptParser::parse(file);
    if (!script.ok()) {
        error = options_.script + ": line " + std::to_string(script.errorLine) + ": " + script.error;
        return 1;
    }
    std::error_code ec;
    const std::filesystem::path out = std::filesystem::absolute(options_.out, ec);
    // The error code is not consulted: what counts is whether a folder exists afterwards, which
    // also covers one that was there before.
    std::filesystem::create_directories(out, ec);
    if (!std::filesystem::is_directory(out)) {
        error = "cannot make the output folder " + out.string();
        return 2;
    }
    Parts& p = *parts_;
    WindowScriptHost host(p.window, *p.letterbox, *p.bridge);
    // As the runner does: the launch seeds the generator with the clock, the script's seed wins.
    engine::Random::seed(1);
    if (!GameLaunch::launch()) engine::Log::warning("the game did not launch; showing an empty stage");
    // Repeated because the launch has replaced the first seed; the script's commands then start
    // from the same random state on every run.
    engine::Random::seed(1);
    ScriptRunner runner(host, out, std::cout);
    std::ostringstream why;
    const int status = runner.run(script.commands, why);
    if (status != 0) error = options_.script + ": " + why.str();
    // Removes the one line break the runner's message may end with, so the error is a plain phrase
    // like the others.
    if (!error.empty() && error.back() == '\n') error.pop_back();
    return status;
}
