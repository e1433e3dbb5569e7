// com.vexorine.jnitest.TestSurface, the JVM host test's stand-in for a GL view's EGL set-up: an EGL
// display, GLES 2 context and pbuffer made current on the calling thread before the game's entry
// points are called, as GLSurfaceView does on its GL thread. A test library, never shipped.
#include <jni.h>

#include <cstdio>
#include <memory>
#include <string>

#include "hosts/headless/EglContext.h"

namespace {
std::unique_ptr<EglContext>& surface() {
    static std::unique_ptr<EglContext> s;
    return s;
}
}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_vexorine_jnitest_TestSurface_makeCurrent(JNIEnv*, jclass, jint width,
                                                                            jint height) {
    std::string why;
    surface() = EglContext::create(width, height, &why);
    if (!surface()) std::fprintf(stderr, "test surface: %s\n", why.c_str());
    return surface() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_vexorine_jnitest_TestSurface_isCurrent(JNIEnv*, jclass) {
    return surface() && surface()->isCurrent() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
