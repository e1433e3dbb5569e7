#pragma once
#include <jni.h>

#include <functional>
#include <optional>
#include <string>

// What the engine's Java entry points (JniExports.cpp) do. Java calls in from several threads (a
// GL view's render thread, the UI thread, an ad SDK's listener); every call that touches the game
// takes its turn with the frames (JniEngineLock), so any of them is safe from any thread. Only
// drawing is bound to a thread: init() and frame() run on the thread whose GL context is current
// (the GL thread, "the engine's thread"), and the game calls the host back on it.
class JniHost {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    // The longest step a frame takes: a frame after a long stall (a debugger, a phone waking up)
    // must not fire every repeating timer at once.
    static constexpr float kLongestFrame = 0.25f;
    // How long dump() waits for its turn before it gives up.
    static constexpr int kDumpPatienceMs = 2000;

    // The native start hook: installs the JNI host bridge, which finds the host's classes through
    // the activity's class loader, and makes the one GameApplication. A later call (a new activity
    // after a restart) only swaps the class loader.
    static void start(JNIEnv* env, jobject activity);

    // Where asset files are read from (before init): a folder, or what lies under `prefix`
    // ("assets/") in the zip archive at `path` (the app's APK, read where it lies).
    static void setAssetRoot(const std::string& dir);
    static void setAssetArchive(const std::string& path, const std::string& prefix);
    static void setDebugLog(bool on);

    // A GL view's onSurfaceCreated, on the GL thread: a new context is current, and whatever GL
    // objects the engine held died with the old one; they are made again as frames need them.
    static void surfaceCreated();
    // A GL view's onSurfaceChanged, on the GL thread, with the surface's size. The first call sets
    // up rendering and audio and launches the game in a window of that size (points = pixels); a
    // later one keeps the window, as the game lays its rooms out once, and fits it into the new
    // surface (centred, bars on the spare sides). The renderer draws on the context the host made
    // current, and nothing here changes which one that is. False when the size is not positive,
    // start() has not run, or the launch failed.
    static bool init(int width, int height);
    // One frame: the engine ticks by dt seconds (a bad dt counts as 0, a long one as
    // kLongestFrame), then the frame is drawn.
    static void frame(float dt);
    // x, y as the view reports them: surface pixels, origin top-left, y down. Dropped while paused.
    static void touch(TouchPhase phase, int id, float x, float y);
    // The back key released.
    static void backKey();
    // The frame loop stops and the sound pauses, at once, from whichever thread. Touches that were
    // down are cancelled at resume (their ends were dropped meanwhile).
    static void pause();
    static void resume();
    // Memory is short: unused pictures and sprite frames go. On the GL thread at once; from another
    // thread at the start of the GL thread's next frame (pictures are GL objects).
    static void trimMemory(int level);

    // The host's two callbacks; the game hears of them on the engine's thread (HostBridge).
    static void bannerShown();
    static void rewardCache(bool done, int count);

    // The headless runner's dump (time, window, scene tree, game state, warnings) as JSON: for a
    // host's bug reports, and for tests that look inside from Java. Built between two frames;
    // nullopt when the game did not let it in within kDumpPatienceMs.
    static std::optional<std::string> dump();

    // Tests: called with the operation's name ("frame", "touch", ...) inside every operation, once
    // it holds the game; what the hook throws flies as an exception from the game would.
    static void setFaultHook(std::function<void(const char* operation)> hook);
};
