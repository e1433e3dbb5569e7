#pragma once
#include <jni.h>

#include <string>

// What the engine's Java entry points (JniExports.cpp) do. Everything but start() runs on the
// engine's thread: the one that calls init() and then frame() once a frame (an Android GL view's
// render thread). Input comes in on that thread too (a GL view queues its events to it); only the
// two host callbacks may arrive from any thread, and HostBridge posts them.
class JniHost {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    // The native start hook: installs the JNI host bridge, which finds the host's classes through
    // the activity's class loader, and makes the one GameApplication. A later call (a new activity
    // after a restart) only swaps the class loader.
    static void start(JNIEnv* env, jobject activity);

    // Where asset files are read from (before init): a folder, or what lies under `prefix`
    // ("assets/") in the zip archive at `path` (the app's APK, read where it lies).
    static void setAssetRoot(const std::string& dir);
    static void setAssetArchive(const std::string& path, const std::string& prefix);
    static void setDebugLog(bool on);

    // The window is width x height points. The first call sets up rendering and audio and
    // launches the game; later calls keep the first size, as the game lays its rooms out once.
    // False when the size is not positive, start() has not run, or the launch failed.
    static bool init(int width, int height);
    // One frame: the engine ticks by dt seconds (a bad dt counts as 0), then the frame is drawn.
    static void frame(float dt);
    // x, y as the view reports them: origin top-left, y down, in points.
    static void touch(TouchPhase phase, int id, float x, float y);
    // The back key released.
    static void backKey();
    static void pause();
    static void resume();

    // The headless runner's dump (time, window, scene tree, game state, warnings) as JSON: for a
    // host's bug reports, and for tests that look inside from Java.
    static std::string dump();
};
