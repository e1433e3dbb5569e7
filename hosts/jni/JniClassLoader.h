#pragma once
#include <jni.h>

#include <mutex>
#include <string>

// Finds the host's Java classes by their slash path ("com/vexorine/salon/SalonHelper").
//
// FindClass resolves through the class loader of the Java method that called into native code; on
// a thread attached from native code that is the system loader, which does not see an app's own
// classes. So once the host hands us an object of its own (the activity), that object's class
// loader is kept and asked instead.
class JniClassLoader {
public:
    JniClassLoader() = default;
    JniClassLoader(const JniClassLoader&) = delete;
    JniClassLoader& operator=(const JniClassLoader&) = delete;

    // Keeps (a global reference to) the class loader of object's class, replacing any earlier one.
    // False, and the earlier loader kept, when it cannot be had.
    bool useLoaderOf(JNIEnv* env, jobject object);
    // Drops the kept loader (back to FindClass).
    void forget(JNIEnv* env);

    // A local reference to the class, or null when there is no such class. Never leaves an
    // exception pending.
    jclass find(JNIEnv* env, const std::string& slashPath);

private:
    std::mutex mutex_;
    jobject loader_ = nullptr;  // global reference
    jmethodID loadClass_ = nullptr;
};
