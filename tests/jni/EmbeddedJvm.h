#pragma once
#include <jni.h>

#include <string>

// The one JVM of a test process (Debian's JDK, embedded, under -Xcheck:jni), with the test host
// classes loaded by a class loader of their own, as an Android app's classes are: invisible to
// FindClass on a thread attached from native code. Made on first use; lives until the process ends.
class EmbeddedJvm {
public:
    // False (with the reason on stderr) when the JVM or the test classes could not be had.
    static bool start();

    static JavaVM* vm();
    static JNIEnv* env();        // the thread that started it
    static jclass probe();       // com.vexorine.probe.JvmProbe, a global reference
    static jobject activity();   // a SalonActivity of the host classes, a global reference

    // Everything the JVM printed so far (-Xcheck:jni's warnings included).
    static std::string output();

    // False (and the exception printed and cleared) when the last call threw.
    static bool noException(JNIEnv* env);
};

// Frees the local references made on a thread that never returns to Java (the test's own thread
// included), so -Xcheck:jni only ever has the library's to report.
struct LocalFrame {
    explicit LocalFrame(JNIEnv* e) : env(e) { env->PushLocalFrame(16); }
    ~LocalFrame() { env->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    JNIEnv* env;
};
