// The functions a Java host calls, exported under the JNI naming rule. The class paths are fixed
// here and in JniHostBridge::defaultClassPaths; docs/jni-host.md lists them for host authors.
//   com.vexorine.engine.VexorineNative     the engine's entry points (a GL view calls them)
//   com.vexorine.salon.SalonActivity       cacheRewardDone(boolean, int)
//   com.vexorine.salon.ads.ADBannerManager callback()
#include <jni.h>

#include "game/app/HostBridge.h"
#include "hosts/jni/JniHost.h"
#include "hosts/jni/JniStrings.h"
#include "hosts/jni/JniThreadEnv.h"

#define VEXORINE_ENGINE(name) Java_com_vexorine_engine_VexorineNative_##name

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JniThreadEnv::setVM(vm);
    return JNI_VERSION_1_6;
}

// --- host callbacks: any thread; the work runs on the engine's thread at its next tick ---

JNIEXPORT void JNICALL Java_com_vexorine_salon_ads_ADBannerManager_callback(JNIEnv*, jclass) {
    HostBridge::deliverBannerShown();
}

JNIEXPORT void JNICALL Java_com_vexorine_salon_SalonActivity_cacheRewardDone(JNIEnv*, jclass, jboolean done,
                                                                           jint count) {
    HostBridge::deliverRewardCache(done == JNI_TRUE, static_cast<int>(count));
}

// --- the engine's entry points: the engine's thread ---

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeStart)(JNIEnv* env, jclass, jobject activity) {
    JniHost::start(env, activity);
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeSetAssetRoot)(JNIEnv* env, jclass, jstring dir) {
    JniHost::setAssetRoot(JniStrings::toUtf8(env, dir));
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeSetAssetArchive)(JNIEnv* env, jclass, jstring path, jstring prefix) {
    JniHost::setAssetArchive(JniStrings::toUtf8(env, path), JniStrings::toUtf8(env, prefix));
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeSetDebugLog)(JNIEnv*, jclass, jboolean on) {
    JniHost::setDebugLog(on == JNI_TRUE);
}

JNIEXPORT jboolean JNICALL VEXORINE_ENGINE(nativeInit)(JNIEnv*, jclass, jint width, jint height) {
    return JniHost::init(width, height) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeRender)(JNIEnv*, jclass, jfloat dt) { JniHost::frame(dt); }

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeTouchBegin)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    JniHost::touch(JniHost::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeTouchMove)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    JniHost::touch(JniHost::TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeTouchEnd)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    JniHost::touch(JniHost::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeTouchCancel)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    JniHost::touch(JniHost::TouchPhase::Cancelled, id, x, y);
}

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeKeyBack)(JNIEnv*, jclass) { JniHost::backKey(); }

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativePause)(JNIEnv*, jclass) { JniHost::pause(); }

JNIEXPORT void JNICALL VEXORINE_ENGINE(nativeResume)(JNIEnv*, jclass) { JniHost::resume(); }

JNIEXPORT jstring JNICALL VEXORINE_ENGINE(nativeDump)(JNIEnv* env, jclass) {
    return JniStrings::toJava(env, JniHost::dump());
}

}  // extern "C"
