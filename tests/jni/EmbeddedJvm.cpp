/*
 * Creates one JVM inside the test process, has the probe class load the host classes, and keeps
 * the handles the tests need. start() fills one shared record step by step, and the accessors only
 * read it, so each answers null until start() has got as far as its field. What the JVM prints
 * passes through a hook that keeps a copy under a mutex and still writes it to the stream.
 */
#include "tests/jni/EmbeddedJvm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "hosts/jni/JniStrings.h"
#include "hosts/jni/JniThreadEnv.h"

#if !defined(VEXORINE_JNI_HOST_CLASSES) || !defined(VEXORINE_JNI_PROBE_CLASSES)
#error "the compiled test classes come from tests/jni/CMakeLists.txt"
#endif

namespace {

std::mutex g_outputMutex;
std::string g_output;

jint JNICALL collectOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    // A va_list cannot be read twice, so vsnprintf gets the copy and vfprintf below the original.
    // A message over 4095 characters is cut in the stored text only.
    va_copy(copy, args);
    char buf[4096];
    std::vsnprintf(buf, sizeof buf, format, copy);
    va_end(copy);
    {
        std::lock_guard lock(g_outputMutex);
        g_output += buf;
    }
    return std::vfprintf(stream, format, args);
}

struct Jvm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass probe = nullptr;
    jobject activity = nullptr;
};

Jvm& jvm() {
    static Jvm j;
    return j;
}

}  // namespace

bool EmbeddedJvm::start() {
    Jvm& j = jvm();
    // activity is set last, so a value here means every earlier step succeeded and a repeated call
    // has nothing to do.
    if (j.activity) return true;
    if (j.vm) return false;  // made, but the classes were not found: no second JVM in one process
    // Only the probe is on the class path; the host classes come through a class loader of their own.
    std::string classPath = std::string("-Djava.class.path=") + VEXORINE_JNI_PROBE_CLASSES;
    JavaVMOption options[3];
    options[0].optionString = const_cast<char*>("-Xcheck:jni");
    options[1].optionString = classPath.data();
    options[2].optionString = const_cast<char*>("vfprintf");
    options[2].extraInfo = reinterpret_cast<void*>(&collectOutput);
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 3;
    args.options = options;
    // With JNI_FALSE an option the JVM does not know fails the start instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* created = nullptr;
    if (JNI_CreateJavaVM(&j.vm, reinterpret_cast<void**>(&created), &args) != JNI_OK) {
        std::fprintf(stderr, "no JVM\n");
        return false;
    }
    JniThreadEnv::setVM(j.vm);
    j.env = created;

    LocalFrame frame(j.env);
    jclass probeClass = j.env->FindClass("com/vexorine/probe/JvmProbe");
    if (!noException(j.env)) {
        std::fprintf(stderr, "JvmProbe not on %s\n", classPath.c_str());
        return false;
    }
    // FindClass gave a local reference, which the frame frees on return; the global one outlives
    // it. The same holds for activity below.
    j.probe = static_cast<jclass>(j.env->NewGlobalRef(probeClass));
    jstring dir = JniStrings::toJava(j.env, VEXORINE_JNI_HOST_CLASSES);
    jobject a = j.env->CallStaticObjectMethod(
        j.probe, j.env->GetStaticMethodID(j.probe, "loadHost", "(Ljava/lang/String;)Ljava/lang/Object;"), dir);
    if (!noException(j.env) || !a) {
        std::fprintf(stderr, "host classes not in %s\n", VEXORINE_JNI_HOST_CLASSES);
        return false;
    }
    j.activity = j.env->NewGlobalRef(a);
    return true;
}

JavaVM* EmbeddedJvm::vm() { return jvm().vm; }
JNIEnv* EmbeddedJvm::env() { return jvm().env; }
jclass EmbeddedJvm::probe() { return jvm().probe; }
jobject EmbeddedJvm::activity() { return jvm().activity; }

std::string EmbeddedJvm::output() {
    std::lock_guard lock(g_outputMutex);
    return g_output;
}

bool EmbeddedJvm::noException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return true;
    env->ExceptionDescribe();
    // A pending exception has to go before the caller makes its next ordinary JNI call.
    env->ExceptionClear();
    return false;
}
