#pragma once
#include <jni.h>

// The JavaVM the library lives in, and the calling thread's JNIEnv. A thread the JVM does not know
// (a native engine thread, say) is attached on first use and detached again when it ends, so any
// thread may call into Java.
class JniThreadEnv {
public:
    static void setVM(JavaVM* vm);
    static JavaVM* vm();

    // Null when there is no VM or the thread cannot be attached.
    static JNIEnv* get();
};
