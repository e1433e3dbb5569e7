package com.vexorine.engine;

/**
 * The engine's entry points in libvexorine. All but nativeStart run on the engine's thread (an
 * Android GL view's render thread): the thread that calls nativeInit and then nativeRender once a frame.
 */
public final class VexorineNative {
    private VexorineNative() {}

    /** The start hook, once the library is loaded: hands over the activity, makes the game. */
    public static native void nativeStart(Object activity);
    public static native void nativeSetAssetRoot(String dir);
    /** The pack under prefix ("assets/") in the zip archive at path: the app's APK. */
    public static native void nativeSetAssetArchive(String path, String prefix);
    public static native void nativeSetDebugLog(boolean on);
    /** A GL view's onSurfaceCreated: a new context is current. */
    public static native void nativeSurfaceCreated();
    /** A GL view's onSurfaceChanged: the first call launches the game in a window of that size. */
    public static native boolean nativeInit(int width, int height);
    /** One frame: advance by dt seconds, then draw. */
    public static native void nativeRender(float dt);
    /** Touches in view coordinates (origin top-left, y down), in points. */
    public static native void nativeTouchBegin(int id, float x, float y);
    public static native void nativeTouchMove(int id, float x, float y);
    public static native void nativeTouchEnd(int id, float x, float y);
    public static native void nativeTouchCancel(int id, float x, float y);
    public static native void nativeKeyBack();
    public static native void nativePause();
    public static native void nativeResume();
    /** Memory is short (onTrimMemory's level): unused pictures go. */
    public static native void nativeTrimMemory(int level);
    /** The state dump (JSON), as the headless runner writes it. */
    public static native String nativeDump();
}
