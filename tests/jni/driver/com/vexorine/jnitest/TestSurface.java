package com.vexorine.jnitest;

/**
 * What a GL view does before it calls its renderer: an EGL context and surface made current on this
 * thread (libtestsurface, a test library over EGL).
 */
final class TestSurface {
    static {
        System.loadLibrary("testsurface");
    }

    private TestSurface() {}

    /** A context and a width x height surface made current on the calling thread. */
    static native boolean makeCurrent(int width, int height);

    /** Whether that context is still the calling thread's current one. */
    static native boolean isCurrent();
}
