#pragma once
#include <SDL.h>

#include <string>

#include "hosts/headless/RunnerHost.h"
#include "hosts/headless/SoundLog.h"
#include "hosts/headless/WarningCollector.h"

class DesktopHostBridge;
class LetterboxRenderer;

// A runner script played in the real window (vexorine --script): the script's clock drives the
// game, one drawn frame a tick, no faster than real time, so the player can watch the tour; shots
// are the game's own W x H picture (any placeholder over it included, not the bars); dumps are the
// runner's, with the desktop bridge's log as their host calls. The mouse and keys are the script's,
// so the player's are ignored; closing the window plays the rest without showing it.
class WindowScriptHost : public RunnerHost {
public:
    WindowScriptHost(SDL_Window* window, LetterboxRenderer& letterbox, DesktopHostBridge& bridge);

    void tick() override;
    std::string shot(const std::string& path) override;
    std::string dump(const std::string& path) override;
    void hostReward(bool done, int count) override;
    void hostBanner() override;
    std::string room(int house) override;
    void background() override;
    void foreground() override;

    bool windowClosed() const { return closed_; }

private:
    void pumpEvents();

    SDL_Window* window_;
    LetterboxRenderer& letterbox_;
    DesktopHostBridge& bridge_;
    WarningCollector warnings_;
    SoundLog sounds_;
    long ticks_ = 0;
    Uint64 start_ = 0;
    bool closed_ = false;
};
