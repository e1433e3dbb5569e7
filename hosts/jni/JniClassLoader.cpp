/*
 * Keeps one global reference to a Java class loader together with its loadClass method, and finds
 * classes through it or, when none is kept, through FindClass. useLoaderOf makes its Java calls
 * first and takes the mutex just to swap the pair, so a failure leaves the earlier loader in
 * place. find copies the pair under the same mutex and calls Java after letting go of it.
 */
#include "hosts/jni/JniClassLoader.h"

#include <algorithm>

#include "hosts/jni/JniStrings.h"

bool JniClassLoader::useLoaderOf(JNIEnv* env, jobject object) {
    if (!env || !object) return false;
    // object.getClass().getClassLoader(), and ClassLoader.loadClass for later.
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    jclass objectClass = env->GetObjectClass(object);
    jclass classClass = env->FindClass("java/lang/Class");
    jclass loaderClass = classClass ? env->FindClass("java/lang/ClassLoader") : nullptr;
    // The lookups chain on one another's results, because a failed one leaves an exception pending
    // and JNI forbids further lookups until it is cleared.
    jmethodID getLoader =
        loaderClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    if (getLoader) loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (objectClass && loadClass) {
        jobject local = env->CallObjectMethod(objectClass, getLoader);
        // The boot loader shows as null; FindClass serves that case.
        if (!env->ExceptionCheck() && local) loader = env->NewGlobalRef(local);
        if (local) env->DeleteLocalRef(local);
    }
    // Clears what a failed lookup or a throwing getClassLoader left behind, so the caller gets a
    // plain false.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (objectClass) env->DeleteLocalRef(objectClass);
    if (classClass) env->DeleteLocalRef(classClass);
    if (loaderClass) env->DeleteLocalRef(loaderClass);
    if (!loader) return false;

    std::lock_guard lock(mutex_);
    if (loader_) env->DeleteGlobalRef(loader_);
    loader_ = loader;
    loadClass_ = loadClass;
    return true;
}

void JniClassLoader::forget(JNIEnv* env) {
    std::lock_guard lock(mutex_);
    if (loader_ && env) env->DeleteGlobalRef(loader_);
    loader_ = nullptr;
    loadClass_ = nullptr;
}

jclass JniClassLoader::find(JNIEnv* env, const std::string& slashPath) {
    if (!env || slashPath.empty()) return nullptr;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard lock(mutex_);
        // A local reference of our own, so a later useLoaderOf cannot free it under us.
        if (loader_) loader = env->NewLocalRef(loader_);
        loadClass = loadClass_;
    }

    jclass found = nullptr;
    if (loader) {
        std::string dotted = slashPath;
        // loadClass takes dotted names where FindClass takes slashes: java/lang/String becomes
        // java.lang.String.
        std::replace(dotted.begin(), dotted.end(), '/', '.');
        jstring name = JniStrings::toJava(env, dotted);
        if (name) {
            found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
            env->DeleteLocalRef(name);
        }
        env->DeleteLocalRef(loader);
    } else {
        found = env->FindClass(slashPath.c_str());
    }
    // ClassNotFoundException / NoClassDefFoundError: not found, and the game goes on.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        if (found) env->DeleteLocalRef(found);
        return nullptr;
    }
    return found;
}
