// The functions a Java host calls, exported under the JNI naming rule. The class paths are fixed
// here and in JniHostBridge::defaultClassPaths; docs/jni-host.md lists them for host authors.
//   com.vexorine.engine.VexorineNative     the engine's entry points (a GL view calls them)
//   com.vexorine.salon.SalonActivity       cacheRewardDone(boolean, int)
//   com.vexorine.salon.ads.ADBannerManager callback()
// Every body runs inside JniBoundary: no C++ exception reaches Java.
#include <jni.h>

#include "hosts/jni/JniBoundary.h"
#include "hosts/jni/JniHost.h"
#include "hosts/jni/JniStrings.h"
#include "hosts/jni/JniThreadEnv.h"

#define VEXORINE_ENGINE(name) Java_com_vexorine_engine_VexorineNative_##name

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JniThreadEnv::setVM(vm);
    return JNI_VERSION_1_6;
}

// --- host callbacks: any thread; the work runs on the engine's thread at its next frame ---

JNIEXPORT void JNICALL Java_com_vexorine_salon_ads_ADBannerManager_callback(JNIEnv*, jclass) {
    JniBoundary::run("callback", [] { JniHost::bannerShown(); });
}

JNIEXPORT void JNICALL Java_com_vexorine_salon_SalonActivity_cacheRewardDone(JNIEnv*, jclass, jboolean done,
                                                                           jint count) {
    JniBoundary::run("cacheRewardDone", [&] { JniHost::rewardCache(done == JNI_TRUE, static_cast<int>(count)); });
}

// --- the engine's entry points (docs/jni-host.md says which thread each belongs on) ---

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeStart)(JNIEnv* env, jclass, jobject activity) {
    JniBoundary::run("nativeStart", [&] { JniHost::start(env, activity); });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeSetAssetRoot)(JNIEnv* env, jclass, jstring dir) {
    JniBoundary::run("nativeSetAssetRoot", [&] { JniHost::setAssetRoot(JniStrings::toUtf8(env, dir)); });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeSetAssetArchive)(JNIEnv* env, jclass, jstring path, jstring prefix) {
    JniBoundary::run("nativeSetAssetArchive", [&] {
        JniHost::setAssetArchive(JniStrings::toUtf8(env, path), JniStrings::toUtf8(env, prefix));
    });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeSetDebugLog)(JNIEnv*, jclass, jboolean on) {
    JniBoundary::run("nativeSetDebugLog", [&] { JniHost::setDebugLog(on == JNI_TRUE); });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeSurfaceCreated)(JNIEnv*, jclass) {
    JniBoundary::run("nativeSurfaceCreated", [] { JniHost::surfaceCreated(); });
}

JNIEXPORT jboolean JNICALL VEXORINE_ENGINE(nativeInit)(JNIEnv*, jclass, jint width, jint height) {
    return JniBoundary::answer("nativeInit", jboolean(JNI_FALSE),
                               [&] { return JniHost::init(width, height) ? JNI_TRUE : JNI_FALSE; });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeRender)(JNIEnv*, jclass, jfloat dt) {
    JniBoundary::run("nativeRender", [&] { JniHost::frame(dt); });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeTouchBegin)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    JniBoundary::run("nativeTouchBegin", [&] { JniHost::touch(JniHost::TouchPhase::Began, id, x, y); });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeTouchMove)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    JniBoundary::run("nativeTouchMove", [&] { JniHost::touch(JniHost::TouchPhase::Moved, id, x, y); });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeTouchEnd)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    JniBoundary::run("nativeTouchEnd", [&] { JniHost::touch(JniHost::TouchPhase::Ended, id, x, y); });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeTouchCancel)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    JniBoundary::run("nativeTouchCancel", [&] { JniHost::touch(JniHost::TouchPhase::Cancelled, id, x, y); });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeKeyBack)(JNIEnv*, jclass) {
    JniBoundary::run("nativeKeyBack", [] { JniHost::backKey(); });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativePause)(JNIEnv*, jclass) {
    JniBoundary::run("nativePause", [] { JniHost::pause(); });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeResume)(JNIEnv*, jclass) {
    JniBoundary::run("nativeResume", [] { JniHost::resume(); });
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeTrimMemory)(JNIEnv*, jclass, jint level) {
    JniBoundary::run("nativeTrimMemory", [&] { JniHost::trimMemory(level); });
}

// Null when the dump could not be made (the game busy past its patience, or out of memory).
JNIEXPORT jstring JNICALL VEXORINE_ENGINE(nativeDump)(JNIEnv* env, jclass) {
    return JniBoundary::answer("nativeDump", jstring(nullptr), [&]() -> jstring {
        const std::optional<std::string> dump = JniHost::dump();
        return dump ? JniStrings::toJava(env, *dump) : nullptr;
    });
}

}  // extern "C"
