#pragma once
#include <memory>
#include <string>

#include "hosts/desktop/DesktopOptions.h"

// vexorine with a window: the game at its logical size, scaled to fit and letterboxed, the mouse
// as the one finger, Escape and the Back key as the back key, 60 ticks a second, minimising as
// the application's background. Plays until the window closes or the exit prompt says yes.
class DesktopApp {
public:
    explicit DesktopApp(const DesktopOptions& options);
    ~DesktopApp();

    // Opens the window and plays. 0 when the player left; 1 when no window could be opened (the
    // reason in `error`). With a script: the runner's exit status (0 played to its end, 1 a
    // command failed, 2 the script or its output folder cannot be used), the reason in `error`.
    int run(std::string& error);

private:
    int playScript(std::string& error);

    struct Parts;
    DesktopOptions options_;
    std::unique_ptr<Parts> parts_;
};
