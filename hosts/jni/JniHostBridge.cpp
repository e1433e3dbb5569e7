/*
 * Calls static Java methods by name and turns a missing class or method into a plain "not found".
 * Both call methods take the same path: check the signature, resolve the environment, class and
 * method, make the call, let threw report and clear a Java exception, then release the class
 * reference. resolve stops at the first step that fails and returns what it has, so its callers
 * test method and release in either case.
 */
#include "hosts/jni/JniHostBridge.h"

#include <utility>

#include "engine/base/Log.h"
#include "hosts/jni/JniStrings.h"
#include "hosts/jni/JniThreadEnv.h"

// Keep in step with the exported callbacks' names in JniExports.cpp and with docs/jni-host.md.
JniHostBridge::ClassPaths JniHostBridge::defaultClassPaths() {
    return {
        {"helper", "com/vexorine/salon/SalonHelper"},
        {"activity", "com/vexorine/salon/SalonActivity"},
        {"banner", "com/vexorine/salon/ads/ADBannerManager"},
    };
}

JniHostBridge::JniHostBridge(ClassPaths paths) : paths_(std::move(paths)) {}

JniHostBridge::Target JniHostBridge::resolve(const std::string& className, const std::string& method,
                                             const std::string& signature) {
    Target t;
    const auto path = paths_.find(className);
    if (path == paths_.end()) return t;
    t.env = JniThreadEnv::get();
    if (!t.env) return t;
    t.cls = loader_.find(t.env, path->second);
    if (!t.cls) return t;
    t.method = t.env->GetStaticMethodID(t.cls, method.c_str(), signature.c_str());
    if (!t.method) t.env->ExceptionClear();  // NoSuchMethodError: skipped, silently
    return t;
}

void JniHostBridge::release(const Target& target) {
    // A null cls also covers a null env, as resolve sets cls only once it has an env.
    if (target.cls) target.env->DeleteLocalRef(target.cls);
}

bool JniHostBridge::threw(JNIEnv* env, const std::string& method) {
    if (!env->ExceptionCheck()) return false;
    // The host's own fault: show its stack trace, and keep the game going.
    engine::Log::warning("host method " + method + " threw");
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

bool JniHostBridge::callStaticVoid(const std::string& className, const std::string& method,
                                   const std::string& signature) {
    // Called without arguments and for nothing back: any other signature would read garbage.
    if (signature != "()V") return false;
    const Target t = resolve(className, method, signature);
    if (!t.method) {
        release(t);
        return false;
    }
    t.env->CallStaticVoidMethod(t.cls, t.method);
    // The answer is ignored: a method that threw was still found and called, so true is returned.
    threw(t.env, method);
    release(t);
    return true;
}

std::optional<std::string> JniHostBridge::callStaticString(const std::string& className, const std::string& method,
                                                           const std::string& signature) {
    // This exact match is also what makes the later cast of the result to jstring valid.
    if (signature != "()Ljava/lang/String;") return std::nullopt;
    const Target t = resolve(className, method, signature);
    if (!t.method) {
        release(t);
        return std::nullopt;
    }
    jobject result = t.env->CallStaticObjectMethod(t.cls, t.method);
    std::optional<std::string> text;
    // threw goes first, because the string may not be read while an exception is pending; after a
    // throw, text stays nullopt.
    if (!threw(t.env, method)) text = JniStrings::toUtf8(t.env, static_cast<jstring>(result));
    if (result) t.env->DeleteLocalRef(result);
    release(t);
    return text;
}
