#pragma once

// SIGTERM and SIGINT ask the runner to stop: the script ends at the next tick, the game is torn
// down and the program exits with 128 + the signal's number, as a shell reports it.
class StopSignal {
public:
    // Catches both signals (one already ignored, as under nohup, stays ignored).
    static void install();
    // The signal received, or 0.
    static int received();
    // Exit status for a stop by that signal.
    static int exitStatus(int signal) { return 128 + signal; }
};
