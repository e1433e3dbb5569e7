#include "hosts/jni/JniThreadEnv.h"

#include <atomic>

namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// Lives in each thread that this file attached; detaches it when the thread ends, so the JVM
// neither keeps a dead thread's locals nor waits for it at shutdown.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local AttachedThread t_attached;

// AttachCurrentThread takes JNIEnv** in Android's jni.h and void** in the JDK's: this converts to
// whichever the header declares, so one source builds against both.
struct EnvOut {
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

}  // namespace

void JniThreadEnv::setVM(JavaVM* vm) { g_vm = vm; }

JavaVM* JniThreadEnv::vm() { return g_vm; }

JNIEnv* JniThreadEnv::get() {
    JavaVM* vm = g_vm;
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    if (got != JNI_EDETACHED) return nullptr;

    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("vexorine-native"), nullptr};
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(EnvOut{&attached}, &args) != JNI_OK) return nullptr;
    t_attached.vm = vm;
    return attached;
}
