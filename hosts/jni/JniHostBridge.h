#pragma once
#include <jni.h>

#include <map>
#include <string>

#include "game/app/HostBridge.h"
#include "hosts/jni/JniClassLoader.h"

// The host contract over JNI: each call looks the static Java method up by class, name and
// signature and calls it on the calling thread (attached to the JVM if it is not yet). A missing
// class or method is "not found": the Java exception is cleared and nothing else happens. Every
// local reference a call makes is released before it returns, so a native thread that stays
// attached does not pile them up.
class JniHostBridge : public HostBridge {
public:
    // The bridge's class names ("helper", "activity", "banner") and the Java classes they stand
    // for, as slash paths.
    using ClassPaths = std::map<std::string, std::string>;
    static ClassPaths defaultClassPaths();

    explicit JniHostBridge(ClassPaths paths = defaultClassPaths());

    // Looks classes up through the class loader of this object's class (the host's activity).
    bool useClassLoaderOf(JNIEnv* env, jobject object) { return loader_.useLoaderOf(env, object); }

    // Only "()V" is called: a method with arguments would read garbage, so any other signature
    // counts as not found.
    bool callStaticVoid(const std::string& className, const std::string& method,
                        const std::string& signature) override;
    // Only "()Ljava/lang/String;". A method that returns null answers ""; one that throws answers
    // nothing (nullopt), as there is no path to write to.
    std::optional<std::string> callStaticString(const std::string& className, const std::string& method,
                                                const std::string& signature) override;

private:
    struct Target {
        JNIEnv* env = nullptr;
        jclass cls = nullptr;  // local reference, deleted by release()
        jmethodID method = nullptr;
    };
    // Null method when the thread has no JVM, or the class or method is missing.
    Target resolve(const std::string& className, const std::string& method, const std::string& signature);
    static void release(const Target& target);
    // After the Java method ran: true when it threw (the exception is printed and cleared).
    static bool threw(JNIEnv* env, const std::string& method);

    JniClassLoader loader_;
    ClassPaths paths_;
};
