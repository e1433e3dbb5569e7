// The JNI host bridge inside a real JVM (Debian's JDK, embedded), with the test host classes loaded
// by a class loader of their own, as an Android app's classes are: invisible to FindClass on a
// thread attached from native code.
#include <gtest/gtest.h>
#include <jni.h>

#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/jni/JniHostBridge.h"
#include "hosts/jni/JniStrings.h"
#include "hosts/jni/JniThreadEnv.h"
#include "tests/jni/EmbeddedJvm.h"

#if !defined(VEXORINE_JNI_TEST_OUT)
#error "a scratch folder comes from tests/jni/CMakeLists.txt"
#endif

namespace {

std::string jvmOutput() { return EmbeddedJvm::output(); }

// Runs f on a new native thread, unknown to the JVM until the bridge attaches it.
template <class F>
void onNativeThread(F f) {
    std::thread t(f);
    t.join();
}

class JniHostBridgeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (bridge) return;
        ASSERT_TRUE(EmbeddedJvm::start());
        vm = EmbeddedJvm::vm();
        env = EmbeddedJvm::env();
        probe = EmbeddedJvm::probe();
        activity = EmbeddedJvm::activity();
        bridge = new JniHostBridge();
        ASSERT_TRUE(bridge->useClassLoaderOf(env, activity));
    }

    void SetUp() override {
        ASSERT_NE(bridge, nullptr);
        probeVoid("reset");
    }

    static bool noException(JNIEnv* e) { return EmbeddedJvm::noException(e); }

    static void probeVoid(const char* method) {
        LocalFrame frame(env);
        env->CallStaticVoidMethod(probe, env->GetStaticMethodID(probe, method, "()V"));
        EXPECT_TRUE(noException(env)) << method;
    }
    static void setHost(const char* field, const std::string& utf8) {
        LocalFrame frame(env);
        jstring name = JniStrings::toJava(env, field);
        jstring value = JniStrings::toJava(env, utf8);
        env->CallStaticVoidMethod(probe, env->GetStaticMethodID(probe, "set", "(Ljava/lang/String;Ljava/lang/String;)V"),
                                  name, value);
        EXPECT_TRUE(noException(env)) << field;
    }
    static void answerNull(bool on) {
        env->CallStaticVoidMethod(probe, env->GetStaticMethodID(probe, "answerNull", "(Z)V"), on);
        EXPECT_TRUE(noException(env));
    }
    // One "class method signature thread" line per host call.
    static std::vector<std::string> recorded() {
        LocalFrame frame(env);
        auto text = static_cast<jstring>(
            env->CallStaticObjectMethod(probe, env->GetStaticMethodID(probe, "calls", "()Ljava/lang/String;")));
        EXPECT_TRUE(noException(env));
        std::istringstream lines(JniStrings::toUtf8(env, text));
        std::vector<std::string> out;
        for (std::string line; std::getline(lines, line);) out.push_back(line);
        return out;
    }
    static bool liveThreadNamed(JNIEnv* e, const std::string& name) {
        LocalFrame frame(e);
        jstring n = JniStrings::toJava(e, name);
        const bool live = e->CallStaticBooleanMethod(
            probe, e->GetStaticMethodID(probe, "liveThreadNamed", "(Ljava/lang/String;)Z"), n);
        EXPECT_TRUE(noException(e));
        return live;
    }

    static JniHostBridge& hostBridge() { return *bridge; }

    static inline JavaVM* vm = nullptr;
    static inline JNIEnv* env = nullptr;  // the test's own (main) thread
    static inline jclass probe = nullptr;
    static inline jobject activity = nullptr;
    static inline JniHostBridge* bridge = nullptr;
};

TEST_F(JniHostBridgeTest, NativeThreadReachesTheHostThroughTheActivitysClassLoaderAndIsDetachedAfter) {
    // FindClass alone does not see the host's classes, as on Android.
    JniHostBridge plain;
    onNativeThread([&] { EXPECT_FALSE(plain.callStaticVoid("helper", "showAdmobJNI", "()V")); });
    EXPECT_TRUE(recorded().empty());

    setHost("pictureFolder", VEXORINE_JNI_TEST_OUT);
    std::optional<std::string> picture;
    onNativeThread([&] {
        void* before = nullptr;
        ASSERT_EQ(JniThreadEnv::vm()->GetEnv(&before, JNI_VERSION_1_6), JNI_EDETACHED);
        EXPECT_TRUE(hostBridge().callStaticVoid("helper", "showAdmobJNI", "()V"));
        EXPECT_TRUE(hostBridge().callStaticVoid("activity", "showCBRewardJNI", "()V"));
        picture = hostBridge().callStaticString("helper", "getSDPictures", "()Ljava/lang/String;");
        EXPECT_TRUE(liveThreadNamed(JniThreadEnv::get(), "vexorine-native"));
    });
    EXPECT_EQ(picture, std::string(VEXORINE_JNI_TEST_OUT) + "/vexorine-0001.png");
    EXPECT_EQ(recorded(), (std::vector<std::string>{
                              "helper showAdmobJNI ()V vexorine-native",
                              "activity showCBRewardJNI ()V vexorine-native",
                              "helper getSDPictures ()Ljava/lang/String; vexorine-native",
                          }));
    // The thread went away with its native thread.
    EXPECT_FALSE(liveThreadNamed(env, "vexorine-native"));

    // A thread the JVM already knows keeps its own attachment.
    EXPECT_TRUE(hostBridge().callStaticVoid("helper", "hideAdmobJNI", "()V"));
    EXPECT_EQ(recorded().back(), "helper hideAdmobJNI ()V main");
}

TEST_F(JniHostBridgeTest, MissingClassMethodOrSignatureIsNotFoundAndLeavesNoException) {
    JniHostBridge noClass(JniHostBridge::ClassPaths{{"helper", "com/vexorine/salon/NoSuchHelper"}});
    EXPECT_TRUE(noClass.useClassLoaderOf(env, activity));
    struct Case {
        JniHostBridge* bridge;
        const char* cls;
        const char* method;
        const char* signature;
    };
    const Case voids[] = {
        {&hostBridge(), "helper", "showNothingJNI", "()V"},  // no such method
        {&hostBridge(), "helper", "getSDPictures", "()V"},   // exists, returns a string
        {&hostBridge(), "helper", "showAdmobJNI", "(I)V"},   // would be called without its argument
        {&hostBridge(), "nosuch", "showAdmobJNI", "()V"},    // no such bridge class
        {&noClass, "helper", "showAdmobJNI", "()V"},          // no such Java class
    };
    for (const Case& c : voids) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.method + " " + c.signature);
        EXPECT_FALSE(c.bridge->callStaticVoid(c.cls, c.method, c.signature));
        EXPECT_FALSE(env->ExceptionCheck());
    }
    EXPECT_EQ(hostBridge().callStaticString("helper", "showAdmobJNI", "()Ljava/lang/String;"), std::nullopt);
    EXPECT_EQ(hostBridge().callStaticString("helper", "getSDPictures", "()V"), std::nullopt);
    EXPECT_EQ(noClass.callStaticString("helper", "getSDPictures", "()Ljava/lang/String;"), std::nullopt);
    EXPECT_FALSE(env->ExceptionCheck());
    // None of them reached the host, and the game's next call goes through.
    EXPECT_TRUE(recorded().empty());
    EXPECT_TRUE(hostBridge().callStaticVoid("helper", "showMessage", "()V"));
    EXPECT_EQ(recorded().size(), 1u);
}

TEST_F(JniHostBridgeTest, HostMethodThatThrowsWasFoundButAnswersNothing) {
    setHost("failOn", "showMessage");
    EXPECT_TRUE(hostBridge().callStaticVoid("helper", "showMessage", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
    setHost("failOn", "getSDPictures");
    EXPECT_EQ(hostBridge().callStaticString("helper", "getSDPictures", "()Ljava/lang/String;"), std::nullopt);
    EXPECT_FALSE(env->ExceptionCheck());
    // A null answer is an answer: the empty path.
    setHost("failOn", "");
    answerNull(true);
    EXPECT_EQ(hostBridge().callStaticString("helper", "getSDPictures", "()Ljava/lang/String;"), "");
    EXPECT_EQ(recorded().size(), 3u);
}

TEST_F(JniHostBridgeTest, PathsCrossUnchangedWhateverTheirCharacters) {
    // Latin, CJK, a character outside the basic plane (a surrogate pair in Java) and a NUL-free
    // path with spaces: modified UTF-8 would turn the emoji into six bytes and name another file.
    const std::string folders[] = {
        "/sdcard/Pictures/Vexorine",
        "/sdcard/Bilder/Schöne Grüße",
        "/sdcard/图片/美容院",
        "/sdcard/Pictures/\xF0\x9F\x92\x85 nails",
    };
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        probeVoid("reset");
        setHost("pictureFolder", folder);
        setHost("pictureStem", "");
        EXPECT_EQ(hostBridge().callStaticString("helper", "getSDPictures", "()Ljava/lang/String;"),
                  folder + "/0001.png");
        // And back: Java sees the characters, not bytes (the emoji is two UTF-16 units).
        jstring java = JniStrings::toJava(env, folder);
        ASSERT_NE(java, nullptr);
        EXPECT_EQ(static_cast<size_t>(env->GetStringLength(java)), JniStrings::utf8ToUtf16(folder).size());
        EXPECT_EQ(JniStrings::toUtf8(env, java), folder);
        env->DeleteLocalRef(java);
    }
}

TEST_F(JniHostBridgeTest, ThousandsOfCallsOnOneAttachedThreadKeepNoLocalReferences) {
    // An attached native thread never returns to Java, so a local reference left behind stays
    // until the thread ends; -Xcheck:jni reports such a pile-up ("JNI local refs: ...").
    const size_t outputBefore = jvmOutput().size();
    setHost("pictureFolder", VEXORINE_JNI_TEST_OUT);
    onNativeThread([] {
        for (int i = 0; i < 2000; ++i) {
            hostBridge().callStaticVoid("helper", "showAdmobJNI", "()V");
            hostBridge().callStaticString("helper", "getSDPictures", "()Ljava/lang/String;");
            hostBridge().callStaticVoid("helper", "showNothingJNI", "()V");
            hostBridge().callStaticVoid("activity", "showCBRewardJNI", "()V");
        }
        JNIEnv* threadEnv = JniThreadEnv::get();
        ASSERT_NE(threadEnv, nullptr);
        EXPECT_FALSE(threadEnv->ExceptionCheck());
    });
    EXPECT_EQ(recorded().size(), 6000u);
    const std::string printed = jvmOutput().substr(outputBefore);
    EXPECT_EQ(printed.find("local refs"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed;
}

TEST_F(JniHostBridgeTest, CheckedJniReportsLocalReferencesLeftOnAnAttachedThread) {
    // The detector the test above relies on: leaving references behind is reported.
    const size_t outputBefore = jvmOutput().size();
    onNativeThread([] {
        JNIEnv* threadEnv = JniThreadEnv::get();
        ASSERT_NE(threadEnv, nullptr);
        for (int i = 0; i < 100; ++i) threadEnv->NewStringUTF("left behind");
    });
    EXPECT_NE(jvmOutput().substr(outputBefore).find("local refs"), std::string::npos);
}

}  // namespace
