// The built libvexorine.so held as an Android app holds it: loaded with dlopen, reached only through
// its exported entry points (JNI_OnLoad called as the JVM calls it), driven in a GL view's order on
// a thread whose own EGL context and surface are current. What the surface shows is read back and
// set beside the runner's shots of the same ticks. Each test is a process of its own (one launch).
#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "hosts/headless/EglContext.h"
#include "hosts/jni/JniStrings.h"
#include "tests/jni/EmbeddedJvm.h"

#if !defined(VEXORINE_JNI_LIBRARY) || !defined(VEXORINE_RUNNER) || !defined(VEXORINE_JNI_TEST_OUT)
#error "the library, the runner and a scratch folder come from tests/jni/CMakeLists.txt"
#endif

namespace {

constexpr float kDt = 1.0f / 60;

// The library's entry points, found by name as the JVM finds them.
struct Library {
    void* handle = nullptr;
    jint (*onLoad)(JavaVM*, void*) = nullptr;
    void (*setAssetRoot)(JNIEnv*, jclass, jstring) = nullptr;
    void (*start)(JNIEnv*, jclass, jobject) = nullptr;
    void (*surfaceCreated)(JNIEnv*, jclass) = nullptr;
    jboolean (*init)(JNIEnv*, jclass, jint, jint) = nullptr;
    void (*render)(JNIEnv*, jclass, jfloat) = nullptr;
    void (*touchBegin)(JNIEnv*, jclass, jint, jfloat, jfloat) = nullptr;
    void (*touchEnd)(JNIEnv*, jclass, jint, jfloat, jfloat) = nullptr;
    jstring (*dump)(JNIEnv*, jclass) = nullptr;

    template <class F>
    void find(F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(handle, name));
        EXPECT_NE(f, nullptr) << name << " is not exported";
    }
    bool load() {
        handle = dlopen(VEXORINE_JNI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            ADD_FAILURE() << dlerror();
            return false;
        }
        find(onLoad, "JNI_OnLoad");
#define ENGINE_ENTRY(field, name) find(field, "Java_com_vexorine_engine_VexorineNative_" name)
        ENGINE_ENTRY(setAssetRoot, "nativeSetAssetRoot");
        ENGINE_ENTRY(start, "nativeStart");
        ENGINE_ENTRY(surfaceCreated, "nativeSurfaceCreated");
        ENGINE_ENTRY(init, "nativeInit");
        ENGINE_ENTRY(render, "nativeRender");
        ENGINE_ENTRY(touchBegin, "nativeTouchBegin");
        ENGINE_ENTRY(touchEnd, "nativeTouchEnd");
        ENGINE_ENTRY(dump, "nativeDump");
#undef ENGINE_ENTRY
        return onLoad && setAssetRoot && start && surfaceCreated && init && render && touchBegin && touchEnd && dump;
    }
};

// Pixels top row first, RGBA.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The w x h pixels at the bottom-left of the current surface, as the view shows them.
Picture readSurface(int w, int h) {
    Picture p{w, h, std::vector<unsigned char>(static_cast<size_t>(w) * h * 4)};
    std::vector<unsigned char> rows(p.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom.
    for (int y = 0; y < h; ++y)
        std::copy_n(&rows[static_cast<size_t>(h - 1 - y) * w * 4], static_cast<size_t>(w) * 4, &p.rgba[static_cast<size_t>(y) * w * 4]);
    return p;
}

Picture readPng(const std::string& path) {
    Picture p;
    engine::RefPtr<engine::Image> image = engine::Image::createFromFile(path);
    if (!image || image->empty()) return p;
    p.width = image->width();
    p.height = image->height();
    p.rgba.assign(image->data(), image->data() + image->dataLength());
    return p;
}

// Pixels whose colour differs (the view's surface keeps no alpha of the game's).
int differingPixels(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!std::equal(a.at(x, y), a.at(x, y) + 3, b.at(x, y))) ++n;
    return n;
}

// Distinct colours on a 16-pixel grid.
size_t colours(const Picture& p) {
    std::set<uint32_t> seen;
    for (int y = 0; y < p.height; y += 16)
        for (int x = 0; x < p.width; x += 16) {
            const unsigned char* c = p.at(x, y);
            seen.insert(uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]);
        }
    return seen.size();
}

// The runner's shots: `shots` lists (tick, file) in order, played at w x h on its GLES 2 backend.
void runnerShots(int w, int h, const std::vector<std::pair<int, std::string>>& shots, const std::string& out) {
    std::filesystem::create_directories(out);
    const std::string script = out + "/shots.txt";
    std::ofstream s(script);
    int tick = 0;
    for (const auto& [at, file] : shots) {
        // "wait" takes seconds and rounds them to whole ticks.
        char wait[64];
        std::snprintf(wait, sizeof wait, "wait %.6f\n", (at - tick) / 60.0);
        s << wait << "shot " << file << "\n";
        tick = at;
    }
    s.close();
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + VEXORINE_RUNNER +
                                "' --renderer gles2 --size " + std::to_string(w) + "x" + std::to_string(h) +
                                " --out '" + out + "' '" + script + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class GlViewHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EmbeddedJvm::start());
        env = EmbeddedJvm::env();
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(lib.load());
        ASSERT_EQ(lib.onLoad(EmbeddedJvm::vm(), nullptr), JNI_VERSION_1_6);
    }

    // The app's onCreate, then the GL thread's start: its own context current before the view calls in.
    void createView(int surfaceW, int surfaceH) {
        LocalFrame frame(env);
        lib.setAssetRoot(env, nullptr, JniStrings::toJava(env, VEXORINE_ASSET_DIR));
        lib.start(env, nullptr, EmbeddedJvm::activity());
        std::string why;
        gl = EglContext::create(surfaceW, surfaceH, &why);
        ASSERT_NE(gl, nullptr) << why;
        lib.surfaceCreated(env, nullptr);
        expectOursCurrent("nativeSurfaceCreated");
    }
    void surfaceChanged(int w, int h) {
        EXPECT_TRUE(lib.init(env, nullptr, w, h));
        expectOursCurrent("nativeInit");
    }
    // onDrawFrame n times, the view swapping after each.
    void drawFrames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) {
            lib.render(env, nullptr, dt);
            ++ticks;
            if (!oursCurrent()) {
                ADD_FAILURE() << "nativeRender of tick " << ticks << " left another context current";
                return;
            }
            gl->swap();
        }
    }
    bool oursCurrent() const {
        return eglGetCurrentContext() == gl->context() && eglGetCurrentSurface(EGL_DRAW) == gl->surface() &&
               eglGetCurrentSurface(EGL_READ) == gl->surface() && eglGetCurrentDisplay() == gl->display();
    }
    void expectOursCurrent(const char* after) { EXPECT_TRUE(oursCurrent()) << "after " << after; }
    nlohmann::json dump() {
        LocalFrame frame(env);
        jstring text = lib.dump(env, nullptr);
        return text ? nlohmann::json::parse(JniStrings::toUtf8(env, text), nullptr, false) : nlohmann::json();
    }

    // Plays to each tick and sets the surface beside the runner's shot of it.
    void expectRunnersFrames(int w, int h, const std::vector<int>& at) {
        const std::string out = std::string(VEXORINE_JNI_TEST_OUT) + "/glview-" + std::to_string(w) + "x" + std::to_string(h);
        std::vector<std::pair<int, std::string>> shots;
        for (int tick : at) shots.emplace_back(tick, "tick" + std::to_string(tick) + ".png");
        runnerShots(w, h, shots, out);
        for (const auto& [tick, file] : shots) {
            SCOPED_TRACE(file);
            drawFrames(tick - ticks);
            const Picture runner = readPng(out + "/" + file);
            ASSERT_EQ(runner.width, w);
            const Picture surface = readSurface(w, h);
            EXPECT_GE(colours(surface), 16u) << "the surface shows a picture, not a flat fill";
            EXPECT_EQ(differingPixels(surface, runner), 0);
        }
    }

    JNIEnv* env = nullptr;
    Library lib;
    std::unique_ptr<EglContext> gl;
    int ticks = 0;
};

TEST_F(GlViewHostTest, TheGamesFramesAreOnTheViewsOwnSurfaceAt768x1024) {
    createView(768, 1024);
    surfaceChanged(768, 1024);
    // The logo, then the title scene.
    expectRunnersFrames(768, 1024, {30, 180});
}

TEST_F(GlViewHostTest, AfterTheContextIsLostANewOneShowsTheSameFrames) {
    // The view's context goes (the app in the background, say) and a new one is made: the view
    // calls onSurfaceCreated and onSurfaceChanged again, and the pictures come back from their files.
    createView(768, 1024);
    surfaceChanged(768, 1024);
    drawFrames(60);
    gl->destroy();
    ASSERT_TRUE(gl->make(768, 1024)) << gl->error();
    lib.surfaceCreated(env, nullptr);
    expectOursCurrent("nativeSurfaceCreated on the new context");
    surfaceChanged(768, 1024);
    expectRunnersFrames(768, 1024, {61, 180});
}

TEST_F(GlViewHostTest, TheGamesFramesAreOnTheViewsOwnSurfaceAt1080x1920) {
    createView(1080, 1920);
    surfaceChanged(1080, 1920);
    expectRunnersFrames(1080, 1920, {30, 120});
}

TEST_F(GlViewHostTest, ASurfaceOfAnotherSizeShowsTheSameWindowFittedAndTouchesLandWhereTheyShow) {
    // A surface that grows from 768 x 1024 to 1080 x 1920 (a pbuffer of the larger size, of which
    // the view first uses the bottom-left part, as GL counts).
    createView(1080, 1920);
    surfaceChanged(768, 1024);
    const std::string out = std::string(VEXORINE_JNI_TEST_OUT) + "/glview-resize";
    runnerShots(768, 1024, {{180, "before.png"}, {181, "after.png"}}, out);
    drawFrames(180);
    EXPECT_EQ(differingPixels(readSurface(768, 1024), readPng(out + "/before.png")), 0);

    surfaceChanged(1080, 1920);
    drawFrames(1);
    EXPECT_EQ(dump()["window"], nlohmann::json::array({768, 1024})) << "the game keeps its window";
    // 768 x 1024 scaled by 1080 / 768 is 1080 x 1440: bars of 240 rows above and below.
    const Picture fitted = readSurface(1080, 1920);
    const Picture runner = readPng(out + "/after.png");
    ASSERT_EQ(runner.width, 768);
    const float scale = 1080.0f / 768;
    long bars = 0, barsBlack = 0;
    double difference = 0;
    long compared = 0;
    for (int y = 0; y < 1920; ++y) {
        for (int x = 0; x < 1080; ++x) {
            const unsigned char* p = fitted.at(x, y);
            if (y < 240 || y >= 1680) {
                ++bars;
                if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++barsBlack;
                continue;
            }
            // Each surface pixel against the window pixel under its centre.
            const int gx = std::min(767, static_cast<int>((x + 0.5f) / scale));
            const int gy = std::min(1023, static_cast<int>((y - 240 + 0.5f) / scale));
            const unsigned char* g = runner.at(gx, gy);
            for (int c = 0; c < 3; ++c) difference += std::abs(int(p[c]) - int(g[c]));
            compared += 3;
        }
    }
    EXPECT_EQ(barsBlack, bars) << "the bars are black";
    // Drawn at the larger scale, not stretched: edges differ a little, the picture does not.
    EXPECT_LT(difference / compared, 4.0);

    // On to where the start button works, in long frames, and a tap on it where the fitted picture
    // shows it (window point 376, 378 from the bottom-left).
    drawFrames(12, 0.25f);
    const float sx = 376 * scale, sy = 1920 - (240 + 378 * scale);
    lib.touchBegin(env, nullptr, 0, sx, sy);
    drawFrames(1);
    lib.touchEnd(env, nullptr, 0, sx, sy);
    drawFrames(15, 0.1f);
    EXPECT_EQ(dump()["house"], 6) << "the tap on the fitted picture reached the start button";
}

}  // namespace
