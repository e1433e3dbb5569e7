#pragma once

// Starts the game as a device would: makes the one application object (the game's, when the game
// is built in) and runs its launch. False when there is no application or its launch failed; the
// host then keeps running whatever is on stage (nothing, in an engine-only build).
class GameLaunch {
public:
    static bool launch();
    // The application's background / foreground hooks (minimised window, say).
    static void enterBackground();
    static void enterForeground();
};
