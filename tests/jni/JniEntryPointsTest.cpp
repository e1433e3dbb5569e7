// The engine's entry points as Java calls them (the exported functions themselves, with the
// embedded JVM's JNIEnv), the game launched on them: what is thrown inside stays inside, calls from
// other threads take their turn with the frames, a frame's time is bounded, and pause holds input.
// Each test is a process of its own (one launch each).
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/TextureCache.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "hosts/headless/EglContext.h"
#include "hosts/jni/JniHost.h"
#include "hosts/jni/JniStrings.h"
#include "hosts/jni/JniThreadEnv.h"
#include "tests/jni/EmbeddedJvm.h"

// Pastes the method name onto the symbol prefix JNI derives from
// com.vexorine.engine.VexorineNative, so ENTRY(nativePause) is the very function Java would call.
// The two entry points of other classes are written out in full below.
#define ENTRY(name) Java_com_vexorine_engine_VexorineNative_##name
extern "C" {
// These declarations are kept in step with the definitions by hand: a C symbol carries no
// parameter types, so the linker would accept a wrong list.
void ENTRY(nativeStart)(JNIEnv*, jclass, jobject);
void ENTRY(nativeSetAssetRoot)(JNIEnv*, jclass, jstring);
void ENTRY(nativeSetDebugLog)(JNIEnv*, jclass, jboolean);
void ENTRY(nativeSurfaceCreated)(JNIEnv*, jclass);
jboolean ENTRY(nativeInit)(JNIEnv*, jclass, jint, jint);
void ENTRY(nativeRender)(JNIEnv*, jclass, jfloat);
void ENTRY(nativeTouchBegin)(JNIEnv*, jclass, jint, jfloat, jfloat);
void ENTRY(nativeTouchMove)(JNIEnv*, jclass, jint, jfloat, jfloat);
void ENTRY(nativeTouchEnd)(JNIEnv*, jclass, jint, jfloat, jfloat);
void ENTRY(nativeTouchCancel)(JNIEnv*, jclass, jint, jfloat, jfloat);
void ENTRY(nativeKeyBack)(JNIEnv*, jclass);
void ENTRY(nativePause)(JNIEnv*, jclass);
void ENTRY(nativeResume)(JNIEnv*, jclass);
void ENTRY(nativeTrimMemory)(JNIEnv*, jclass, jint);
jstring ENTRY(nativeDump)(JNIEnv*, jclass);
void Java_com_vexorine_salon_ads_ADBannerManager_callback(JNIEnv*, jclass);
void Java_com_vexorine_salon_SalonActivity_cacheRewardDone(JNIEnv*, jclass, jboolean, jint);
}

namespace {

constexpr float kDt = 1.0f / 60;

// Every log line while it lives.
class LogLines {
public:
    LogLines() {
        // The listener holds this object's address, so it must be removed before the object goes,
        // as the destructor does. The lock is there because other threads can log too.
        id_ = engine::Log::addListener([this](engine::Log::Level, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogLines() { engine::Log::removeListener(id_); }
    // Hands out copies, in the order logged, so the caller can inspect them without the lock while
    // logging goes on.
    std::vector<std::string> containing(const std::string& part) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& l : lines_)
            if (l.find(part) != std::string::npos) out.push_back(l);
        return out;
    }

private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Records what reaches a listener on top of the running scene.
struct TouchProbe {
    std::vector<std::string> events;
    // The callbacks keep a pointer to this probe, so it has to outlive any touch sent after
    // install(). The ASSERT leaves only install(), not the test that called it.
    void install() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        engine::RefPtr<engine::Layer> layer = engine::Layer::create();
        scene->addChild(layer.get(), 100000);
        engine::RefPtr<engine::TouchListener> l = engine::TouchListener::create();
        // The comma notes the touch first and then gives true as the callback's answer.
        l->onTouchBegan = [this](engine::Touch* t) { return note("began", t), true; };
        l->onTouchMoved = [this](engine::Touch* t) { note("moved", t); };
        l->onTouchEnded = [this](engine::Touch* t) { note("ended", t); };
        l->onTouchCancelled = [this](engine::Touch* t) { note("cancelled", t); };
        engine::Director::getInstance()->getEventDispatcher()->addListener(l.get(), layer.get());
    }
    // Makes one string per event, such as "began 1 100,1000". Coordinates are cut to whole numbers
    // so that tests can compare the strings exactly.
    void note(const char* what, engine::Touch* t) {
        events.push_back(std::string(what) + " " + std::to_string(t->getId()) + " " +
                         std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                         std::to_string(static_cast<int>(t->getLocation().y)));
    }
};

class JniEntryPointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EmbeddedJvm::start());
        env = EmbeddedJvm::env();
        // The last argument 0 keeps a driver already set in the environment. The test without
        // sound runs after this and overwrites the value with its own.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // An ASSERT that fails leaves the test body before its own reset of the hook, so the hook is
    // cleared here as well.
    void TearDown() override { JniHost::setFaultHook(nullptr); }

    // Goes through the asset root, the start and the init in that order. A failed ASSERT returns
    // from launch() only; the test body carries on with its next line.
    void launch(int w = 768, int h = 1024) {
        LocalFrame frame(env);
        ENTRY(nativeSetAssetRoot)(env, nullptr, JniStrings::toJava(env, VEXORINE_ASSET_DIR));
        ENTRY(nativeStart)(env, nullptr, EmbeddedJvm::activity());
        ASSERT_TRUE(ENTRY(nativeInit)(env, nullptr, w, h));
        ASSERT_TRUE(EmbeddedJvm::noException(env));
    }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) ENTRY(nativeRender)(env, nullptr, dt);
    }
    // The dump through nativeDump on the calling thread (attached to the JVM on first use).
    static nlohmann::json dump(JNIEnv* e) {
        LocalFrame frame(e);
        jstring text = ENTRY(nativeDump)(e, nullptr);
        // A null answer becomes a null JSON value, and text that does not parse becomes a
        // discarded one instead of an exception. On both, contains() is false, so the tests'
        // checks fail plainly.
        if (!text) return nlohmann::json();
        return nlohmann::json::parse(JniStrings::toUtf8(e, text), nullptr, false);
    }
    nlohmann::json dump() { return dump(env); }
    // Gives -1 when the dump has no time, a value the running clock is not expected to show.
    double time() { return dump().value("time", -1.0); }

    JNIEnv* env = nullptr;
};

// One row of the table below. Entry and operation are separate because the log names the exported
// function while the hook sees JniHost's name: the four touch entry points all share "touch".
struct ThrowingCase {
    const char* entry;      // the exported name, as the log names it
    const char* operation;  // JniHost's operation the fault is planted in
    std::function<void(JNIEnv*)> call;
};

TEST_F(JniEntryPointsTest, WhatIsThrownInsideAnyEntryPointIsLoggedAndTheGameGoesOn) {
    launch();
    frames(10);
    const ThrowingCase cases[] = {
        {"nativeStart", "start", [](JNIEnv* e) { ENTRY(nativeStart)(e, nullptr, EmbeddedJvm::activity()); }},
        {"nativeSetAssetRoot", "setAssetRoot",
         [](JNIEnv* e) {
             LocalFrame f(e);
             ENTRY(nativeSetAssetRoot)(e, nullptr, JniStrings::toJava(e, VEXORINE_ASSET_DIR));
         }},
        {"nativeSetDebugLog", "setDebugLog", [](JNIEnv* e) { ENTRY(nativeSetDebugLog)(e, nullptr, JNI_FALSE); }},
        {"nativeSurfaceCreated", "surfaceCreated", [](JNIEnv* e) { ENTRY(nativeSurfaceCreated)(e, nullptr); }},
        {"nativeInit", "init",
         [](JNIEnv* e) { EXPECT_EQ(ENTRY(nativeInit)(e, nullptr, 768, 1024), JNI_FALSE) << "a failed init says so"; }},
        {"nativeRender", "frame", [](JNIEnv* e) { ENTRY(nativeRender)(e, nullptr, kDt); }},
        {"nativeTouchBegin", "touch", [](JNIEnv* e) { ENTRY(nativeTouchBegin)(e, nullptr, 0, 10, 10); }},
        {"nativeTouchMove", "touch", [](JNIEnv* e) { ENTRY(nativeTouchMove)(e, nullptr, 0, 10, 10); }},
        {"nativeTouchEnd", "touch", [](JNIEnv* e) { ENTRY(nativeTouchEnd)(e, nullptr, 0, 10, 10); }},
        {"nativeTouchCancel", "touch", [](JNIEnv* e) { ENTRY(nativeTouchCancel)(e, nullptr, 0, 10, 10); }},
        {"nativeKeyBack", "backKey", [](JNIEnv* e) { ENTRY(nativeKeyBack)(e, nullptr); }},
        {"nativePause", "pause", [](JNIEnv* e) { ENTRY(nativePause)(e, nullptr); }},
        {"nativeResume", "resume", [](JNIEnv* e) { ENTRY(nativeResume)(e, nullptr); }},
        {"nativeTrimMemory", "trimMemory", [](JNIEnv* e) { ENTRY(nativeTrimMemory)(e, nullptr, 80); }},
        {"nativeDump", "dump",
         [](JNIEnv* e) { EXPECT_EQ(ENTRY(nativeDump)(e, nullptr), nullptr) << "a failed dump answers null"; }},
        {"callback", "bannerShown", [](JNIEnv* e) { Java_com_vexorine_salon_ads_ADBannerManager_callback(e, nullptr); }},
        {"cacheRewardDone", "rewardCache",
         [](JNIEnv* e) { Java_com_vexorine_salon_SalonActivity_cacheRewardDone(e, nullptr, JNI_TRUE, 1); }},
    };
    for (const ThrowingCase& c : cases) {
        SCOPED_TRACE(c.entry);
        LogLines log;
        const std::string operation = c.operation;
        // Alternately a standard exception and one that is not.
        bool standard = true;
        // The hook captures by reference, so flipping standard between the two calls changes what
        // is thrown without planting it again. Operations other than the case's own pass through
        // untouched.
        JniHost::setFaultHook([&](const char* op) {
            if (operation != op) return;
            if (standard) throw std::runtime_error("planted in " + operation);
            throw 42;
        });
        c.call(env);
        standard = false;
        c.call(env);
        JniHost::setFaultHook(nullptr);

        EXPECT_FALSE(env->ExceptionCheck());
        const auto reported = log.containing(std::string("jni: ") + c.entry + " threw: ");
        // One line for each of the two throws. Only the first is searched for the planted text,
        // since the thrown 42 carries no message.
        ASSERT_EQ(reported.size(), 2u);
        EXPECT_NE(reported[0].find("planted in " + operation), std::string::npos) << reported[0];

        // The game goes on, and nothing was left holding it: another thread gets its turn at once.
        const double before = time();
        // Three frames must add 3/60 = 0.05 s. A case that left the game paused, or its frames
        // failing, would show here as a clock that stands still.
        frames(3);
        EXPECT_NEAR(time(), before + 3 * kDt, 1e-3);
        nlohmann::json fromElsewhere;
        // The dump comes from a second thread because a lock left held by this one might not stop
        // this one. In that case the join would hang rather than an expectation fail.
        std::thread other([&] { fromElsewhere = dump(JniThreadEnv::get()); });
        other.join();
        EXPECT_TRUE(fromElsewhere.contains("scene"));
    }
}

TEST_F(JniEntryPointsTest, AnExceptionFromTheGameInTheMiddleOfATickLeavesTheNextFramesRunning) {
    launch();
    frames(5);
    LogLines log;
    // The task is thrown from inside the next tick, so it tests a frame broken off halfway, where
    // the fault hook tests an operation as a whole.
    engine::Director::getInstance()->postTask([] { throw std::bad_alloc(); });
    frames(1);
    EXPECT_EQ(log.containing("jni: nativeRender threw: ").size(), 1u);
    const double before = time();
    // 120 frames of 1/60 s make the 2.0 s expected below; a clock stuck after the exception would
    // fall short.
    frames(120);
    EXPECT_NEAR(time(), before + 2.0, 1e-3);
    // The logo still gives way to the start scene: the game's own timers kept running.
    EXPECT_NE(dump()["scene"].dump().find("kaichang"), std::string::npos);
}

TEST_F(JniEntryPointsTest, AFrameAdvancesAtMostAQuarterSecondAndABadTimeCountsAsNothing) {
    launch();
    frames(1);
    struct Case {
        float dt;
        double advances;
    } const cases[] = {
        {1e30f, JniHost::kLongestFrame}, {5.0f, JniHost::kLongestFrame}, {0.25f, 0.25}, {0.1f, 0.1},
        {-1.0f, 0},  {NAN, 0},           {INFINITY, 0},                    {-INFINITY, 0},
    };
    // 1e30 and 5 are cut to the longest frame, while 0.25 and 0.1 pass whole. Infinity is not
    // treated as a very long frame: like NaN and the negative times, it adds nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        const double before = time();
        frames(1, c.dt);
        EXPECT_NEAR(time(), before + c.advances, 1e-3);
    }
}

TEST_F(JniEntryPointsTest, TouchesWhilePausedAreDroppedAndTouchesDownAreCancelledAtResume) {
    launch();
    frames(2);
    TouchProbe probe;
    probe.install();
    // View coordinates: origin top-left, y down; the game sees bottom-left, y up.
    ENTRY(nativeTouchBegin)(env, nullptr, 1, 100, 24);
    ENTRY(nativeTouchMove)(env, nullptr, 1, 110, 24);
    ENTRY(nativePause)(env, nullptr);
    ENTRY(nativeTouchMove)(env, nullptr, 1, 120, 24);  // dropped
    ENTRY(nativeTouchEnd)(env, nullptr, 1, 130, 24);   // dropped: the game hears of it at resume
    ENTRY(nativeTouchBegin)(env, nullptr, 2, 50, 24);  // dropped, and so is the rest of it
    ENTRY(nativeKeyBack)(env, nullptr);
    // Frames still arrive during the pause, which shows that they do not deliver the dropped
    // touches late.
    frames(5);
    // View y 24 on a surface 1024 high is 1024 - 24 = 1000 for the game. Nothing sent after the
    // pause is in the list.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"began 1 100,1000", "moved 1 110,1000"}));

    ENTRY(nativeResume)(env, nullptr);
    // Touch 2 began during the pause, so the game never heard of it; its move and end must stay
    // unheard even though they come after the resume.
    ENTRY(nativeTouchMove)(env, nullptr, 2, 60, 24);
    ENTRY(nativeTouchEnd)(env, nullptr, 2, 60, 24);
    ENTRY(nativeTouchBegin)(env, nullptr, 3, 70, 24);
    ENTRY(nativeTouchEnd)(env, nullptr, 3, 70, 24);
    // The cancel carries 110, the last position the game was told, not the 120 or 130 sent during
    // the pause. Touch 3 shows that new touches work again.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"began 1 100,1000", "moved 1 110,1000", "cancelled 1 110,1000",
                                                      "began 3 70,1000", "ended 3 70,1000"}));
}

TEST_F(JniEntryPointsTest, PauseAndResumeTakeEffectAtOnceFromAnyThread) {
    launch();
    frames(2);
    // From the GL thread (this one) and from another, the clock stops before the call returns:
    // a GL view stops drawing right after a pause, so a pause kept for "the next frame" would never come.
    const std::function<void(void (*)(JNIEnv*, jclass))> onThisThread = [&](auto entry) { entry(env, nullptr); };
    // This thread is not attached to the JVM and passes null for both arguments, so pause and
    // resume must work without a JNIEnv. The join makes sure the call has returned before the
    // clock is read.
    const std::function<void(void (*)(JNIEnv*, jclass))> onAnother = [&](auto entry) {
        std::thread t([&] { entry(nullptr, nullptr); });
        t.join();
    };
    for (const auto& call : {onThisThread, onAnother}) {
        call(ENTRY(nativePause));
        const double paused = time();
        frames(30);
        // The comparison is exact because thirty paused frames must add nothing at all. After the
        // resume the same thirty must add 30/60 = 0.5 s, with no catching up for the pause.
        EXPECT_DOUBLE_EQ(time(), paused);
        call(ENTRY(nativeResume));
        frames(30);
        EXPECT_NEAR(time(), paused + 0.5, 1e-3);
    }
}

TEST_F(JniEntryPointsTest, CallbacksPauseTouchesAndDumpsFromOtherThreadsWhileFramesRun) {
    // Frames on a GL thread of their own; the host's other threads call in meanwhile. Under
    // ThreadSanitizer (scripts/tsan.sh) this is the race test of the boundary.
    launch();
    std::atomic<bool> stop{false};
    std::atomic<int> framesRun{0};
    std::thread gl([&] {
        JNIEnv* e = JniThreadEnv::get();
        while (!stop) {
            ENTRY(nativeRender)(e, nullptr, kDt);
            // Counted after the render has returned, which the wait further down relies on.
            ++framesRun;
        }
    });
    std::thread host([&] {
        JNIEnv* e = JniThreadEnv::get();
        for (int i = 0; i < 200; ++i) {
            // The last round has i = 199, an odd number, so the final report is false with 199.
            // The checks at the end look for exactly that pair.
            Java_com_vexorine_salon_SalonActivity_cacheRewardDone(e, nullptr, i % 2 == 0, i);
            Java_com_vexorine_salon_ads_ADBannerManager_callback(e, nullptr);
        }
    });
    std::thread ui([&] {
        JNIEnv* e = JniThreadEnv::get();
        LocalFrame f(e);
        for (int i = 0; i < 20; ++i) {
            ENTRY(nativeTouchBegin)(e, nullptr, 0, 384, 512);
            ENTRY(nativeTouchMove)(e, nullptr, 0, 390, 500);
            // The pause falls between a touch's move and its end, so each round takes the path
            // where the end is dropped and the resume has to settle the touch.
            ENTRY(nativePause)(e, nullptr);
            ENTRY(nativeTouchEnd)(e, nullptr, 0, 390, 500);
            ENTRY(nativeTrimMemory)(e, nullptr, 20);
            ENTRY(nativeResume)(e, nullptr);
            ENTRY(nativeSetAssetRoot)(e, nullptr, JniStrings::toJava(e, VEXORINE_ASSET_DIR));
            ENTRY(nativeKeyBack)(e, nullptr);
        }
    });
    std::vector<nlohmann::json> dumps;
    std::thread debug([&] {
        JNIEnv* e = JniThreadEnv::get();
        // Only this thread touches the vector until it is joined, so it needs no lock. It passes
        // its own env, since a JNIEnv is valid only on its own thread.
        for (int i = 0; i < 20; ++i) dumps.push_back(dump(e));
    });
    host.join();
    ui.join();
    debug.join();
    // Long enough for the frames to drain what the host sent.
    const int until = framesRun + 3;
    while (framesRun < until) std::this_thread::yield();
    // The first of the three counts awaited may belong to a frame already under way when the host
    // threads ended. The other two are frames begun afterwards, so they see everything that was
    // sent.
    stop = true;
    // From here on this thread renders the frames itself. With the GL thread still running, the
    // time added by the six frames below could not be foreseen.
    gl.join();

    ASSERT_EQ(dumps.size(), 20u);
    for (const auto& d : dumps) EXPECT_TRUE(d.contains("scene") && d.contains("time")) << "every dump is whole";
    // The host's last reports won; the game is running, not left paused.
    const nlohmann::json last = dump();
    // Reports must be applied in the order they were sent for the last one, 199 and false, to be
    // what remains.
    EXPECT_EQ(last["state"]["ADManager::rewardCount"], 199);
    EXPECT_EQ(last["state"]["ADManager::_isRewardCacheDone"], false);
    const double t = time();
    frames(6);
    // Six frames make 6/60 = 0.1 s, which they would not if the last pause had outlived its
    // resume.
    EXPECT_NEAR(time(), t + 0.1, 1e-3);
}

TEST_F(JniEntryPointsTest, ATrimPurgesUnusedPicturesOnTheGlThreadAtOnceAndFromAnotherAtTheNextFrame) {
    const std::unique_ptr<EglContext> gl = EglContext::create(768, 1024);
    ASSERT_NE(gl, nullptr);
    launch();
    frames(2);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Adds a picture and keeps no reference to the resulting texture, so no user outside the cache
    // holds it when the trim comes. It is called again for the second half because the first trim
    // has removed it.
    const auto unusedPicture = [&] {
        engine::RefPtr<engine::Image> image = engine::Image::create(4, 4);
        return cache->addImage(image.get(), "unused-by-anyone") != nullptr;
    };
    ASSERT_TRUE(unusedPicture());
    ENTRY(nativeTrimMemory)(env, nullptr, 15);
    // No frame runs between the trim and this check: on the GL thread the purge is done before the
    // call returns.
    EXPECT_EQ(cache->getTextureForKey("unused-by-anyone"), nullptr);

    ASSERT_TRUE(unusedPicture());
    // The call passes a null JNIEnv from an unattached thread, and only leaves a request. The
    // texture is still there after the join and goes with the next frame.
    std::thread ui([] { ENTRY(nativeTrimMemory)(nullptr, nullptr, 80); });
    ui.join();
    EXPECT_NE(cache->getTextureForKey("unused-by-anyone"), nullptr) << "GL objects are freed on the GL thread only";
    frames(1);
    EXPECT_EQ(cache->getTextureForKey("unused-by-anyone"), nullptr);
}

TEST_F(JniEntryPointsTest, WithoutSoundTheGameRunsSilentAfterOneWarning) {
    // The 1 replaces the driver chosen in SetUp, and it has to happen before launch() for the game
    // to meet it.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogLines log;
    launch();
    frames(120);
    // Exactly one line over the launch and 120 frames: the failure is reported, but not repeated
    // with each frame.
    EXPECT_EQ(log.containing("no sound").size(), 1u);
    EXPECT_NEAR(time(), 2.0, 1e-3);
}

TEST_F(JniEntryPointsTest, AnInitAfterAFailedLaunchLaunchesOnTheSameRenderer) {
    const std::unique_ptr<EglContext> gl = EglContext::create(768, 1024);
    ASSERT_NE(gl, nullptr);
    // The launch steps are written out because launch() itself asserts that the init succeeds, and
    // here the first one must fail.
    LocalFrame frame(env);
    ENTRY(nativeSetAssetRoot)(env, nullptr, JniStrings::toJava(env, VEXORINE_ASSET_DIR));
    ENTRY(nativeStart)(env, nullptr, EmbeddedJvm::activity());
    // The fault sits in the "launch" operation, not in "init". The check below finds a renderer
    // after the failure, so this covers an init that got partway.
    JniHost::setFaultHook([](const char* op) {
        if (std::string(op) == "launch") throw std::runtime_error("launch failed");
    });
    EXPECT_FALSE(ENTRY(nativeInit)(env, nullptr, 768, 1024));
    engine::Renderer* first = engine::Director::getInstance()->getRenderer();
    ASSERT_NE(first, nullptr);
    JniHost::setFaultHook(nullptr);
    EXPECT_TRUE(ENTRY(nativeInit)(env, nullptr, 768, 1024));
    // The same pointer means the second init went on with the renderer it found and did not make
    // another.
    EXPECT_EQ(engine::Director::getInstance()->getRenderer(), first);
    frames(3);
    // The clock reads 3/60 = 0.05 s, counted from zero, so the failed attempt left no time on it.
    EXPECT_NEAR(time(), 3 * kDt, 1e-3);
}

}  // namespace
