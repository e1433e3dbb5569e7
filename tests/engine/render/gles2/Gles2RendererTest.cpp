#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/scene/Director.h"
#include "hosts/headless/EglContext.h"
#include "tests/engine/render/ResidentMemory.h"
#include "tests/engine/render/gles2/Gles2Fixture.h"
#include "tests/engine/image/WarningLog.h"


using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

Color4B at(const Image& img, int x, int y) {
    const uint8_t* p = img.data() + (static_cast<size_t>(y) * img.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult same(const Color4B& got, const Color4B& want) {
    if (got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << +got.r << "," << +got.g << "," << +got.b << "," << +got.a
                                         << ") want (" << +want.r << "," << +want.g << "," << +want.b << ","
                                         << +want.a << ")";
}

// w x h split into quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
RefPtr<Image> quadrants(int w, int h) {
    auto img = Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kWhite);
            uint8_t* p = img->data() + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return img;
}

// The texture over the whole current target, upright.
void fill(Renderer& r, Texture* t, Size size, Color4B color = kWhite) {
    const Vertex corners[4] = {{{0, 0}, color, {0, 1}},
                               {{size.width, 0}, color, {1, 1}},
                               {{0, size.height}, color, {0, 0}},
                               {{size.width, size.height}, color, {1, 0}}};
    r.drawQuad(t, corners, BlendMode::Normal);
}

}  // namespace

// The backend alone on an EGL context of 64 x 64, as a GL view's.
class Gles2RendererTest : public Gles2Fixture {
protected:

    RefPtr<Image> frame(const std::function<void(Renderer&)>& draw) {
        renderer_->captureNextFrame();
        renderer_->beginFrame({20, 40, 60, 255});
        draw(*renderer_);
        renderer_->endFrame();
        return renderer_->takeCapturedFrame();
    }
    // The host surface's pixels (framebuffer 0), top row first.
    static RefPtr<Image> surface(int w, int h) {
        auto img = Image::create(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img->data());
        auto flipped = Image::create(w, h);
        for (int y = 0; y < h; ++y)
            std::memcpy(flipped->data() + static_cast<size_t>(y) * w * 4,
                        img->data() + static_cast<size_t>(h - 1 - y) * w * 4, static_cast<size_t>(w) * 4);
        return flipped;
    }

    WarningLog warnings_;
};

TEST_F(Gles2RendererTest, NeedsACurrentGles2Context) {
    egl_->release();
    warnings_.clear();
    EXPECT_FALSE(Gles2Renderer::create());
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_.count("no GLES 2 context"), 1);
    ASSERT_TRUE(egl_->makeCurrent());
}

// The host's context stays current, and after a frame (or work on a target outside one) the GL
// is left as the header says, so the host may draw after it.
TEST_F(Gles2RendererTest, LeavesTheHostsContextAndAPlainState) {
    const EGLContext hosts = eglGetCurrentContext();
    auto target = Texture::createRenderTarget(16, 16);
    auto picture = Texture::create(quadrants(8, 8).get());
    auto expectPlain = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(eglGetCurrentContext(), hosts);
        GLint v = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &v);
        EXPECT_EQ(v, 0);
        glGetIntegerv(GL_CURRENT_PROGRAM, &v);
        EXPECT_EQ(v, 0);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &v);
        EXPECT_EQ(v, 0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &v);
        EXPECT_EQ(v, 0);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        GLint vp[4] = {};
        glGetIntegerv(GL_VIEWPORT, vp);
        EXPECT_EQ(vp[2], 64);
        EXPECT_EQ(vp[3], 64);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    };
    renderer_->beginTarget(target.get());
    fill(*renderer_, picture.get(), {16, 16});
    renderer_->endTarget();
    expectPlain("a target outside a frame");
    frame([&](Renderer& r) {
        r.pushClipRect(Rect(4, 4, 20, 20));
        fill(r, target.get(), {64, 64});
    });
    expectPlain("a frame");
    EXPECT_TRUE(warnings_.empty());
}

// A window of another shape than the surface: fitted, centred, the bars black; the capture is
// the game's window alone; the frame goes to the framebuffer the host names.
TEST_F(Gles2RendererTest, FitsTheWindowIntoTheSurface) {
    renderer_->setWindowPointSize({32, 64});
    auto picture = Texture::create(quadrants(8, 8).get());
    auto shot = frame([&](Renderer& r) { fill(r, picture.get(), {32, 64}); });
    ASSERT_EQ(shot->width(), 32);
    ASSERT_EQ(shot->height(), 64);
    EXPECT_TRUE(same(at(*shot, 2, 2), kRed));
    EXPECT_TRUE(same(at(*shot, 29, 61), kWhite));
    auto whole = surface(64, 64);
    EXPECT_TRUE(same(at(*whole, 0, 30), kBlack));
    EXPECT_TRUE(same(at(*whole, 63, 30), kBlack));
    EXPECT_TRUE(same(at(*whole, 18, 2), kRed));
    EXPECT_TRUE(same(at(*whole, 45, 61), kWhite));

    // A wide window on the tall surface: bars above and below. Clear colour only inside.
    renderer_->setWindowPointSize({64, 32});
    frame([](Renderer&) {});
    whole = surface(64, 64);
    EXPECT_TRUE(same(at(*whole, 30, 0), kBlack));
    EXPECT_TRUE(same(at(*whole, 30, 63), kBlack));
    EXPECT_TRUE(same(at(*whole, 30, 32), Color4B(20, 40, 60, 255)));

    // The host's own framebuffer.
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 20, 10, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    renderer_->setWindowPointSize({20, 10});
    renderer_->setSurface(20, 10, fbo);
    shot = frame([&](Renderer& r) { fill(r, nullptr, {20, 10}, kGreen); });
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(fbo)) << "the host's framebuffer is left bound";
    uint8_t px[4] = {};
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_TRUE(same({px[0], px[1], px[2], px[3]}, kGreen));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
}

// Beyond the GL's largest texture a picture and a render target are kept smaller, with one
// warning each, and still draw and read back whole.
TEST_F(Gles2RendererTest, ScalesDownWhatIsLargerThanTheGlAllows) {
    renderer_->limitTextureSize(16);
    auto picture = Texture::create(quadrants(40, 20).get());
    auto target = Texture::createRenderTarget(40, 24);
    for (int round = 0; round < 2; ++round) {
        renderer_->beginTarget(target.get());
        EXPECT_EQ(renderer_->getTargetSize(), Size(40, 24));
        renderer_->clearTarget({0, 0, 0, 0});
        fill(*renderer_, picture.get(), {40, 24});
        renderer_->endTarget();
    }
    EXPECT_EQ(warnings_.size(), 2u) << "one for the picture, one for the target, not one per use";
    EXPECT_EQ(warnings_.count("larger than the GL allows"), 2);
    auto back = renderer_->readTexture(target.get());
    ASSERT_EQ(back->width(), 40);
    ASSERT_EQ(back->height(), 24);
    // Stored bottom row first: the picture's bottom half comes first.
    EXPECT_TRUE(same(at(*back, 3, 2), kBlue));
    EXPECT_TRUE(same(at(*back, 36, 2), kWhite));
    EXPECT_TRUE(same(at(*back, 3, 21), kRed));
    EXPECT_TRUE(same(at(*back, 36, 21), kGreen));
}

// A new context (the old one destroyed with its display), fifty times over: every picture is
// made again, from its file or from the pixels its texture keeps, and the frame is the one before.
TEST_F(Gles2RendererTest, MakesEverythingAgainInANewContext) {
    const auto file = std::filesystem::temp_directory_path() / "vexorine-gles2-context.png";
    ASSERT_TRUE(quadrants(12, 10)->savePNG(file.string()));
    auto fromFile = Texture::create(Image::createFromFile(file.string()).get());
    fromFile->setReloadsFromFile(true);
    auto kept = Texture::create(quadrants(6, 6).get());  // a paint surface's: keeps its pixels
    auto target = Texture::createRenderTarget(16, 16);
    auto draw = [&](Renderer& r) {
        r.beginTarget(target.get());
        r.clearTarget({0, 0, 0, 0});
        fill(r, kept.get(), {16, 16});
        r.endTarget();
        const Vertex left[4] = {{{0, 0}, kWhite, {0, 1}}, {{32, 0}, kWhite, {1, 1}},
                                {{0, 64}, kWhite, {0, 0}}, {{32, 64}, kWhite, {1, 0}}};
        r.drawQuad(fromFile.get(), left, BlendMode::Normal);
        const Vertex right[4] = {{{32, 0}, kWhite, {0, 0}}, {{64, 0}, kWhite, {1, 0}},
                                 {{32, 64}, kWhite, {0, 1}}, {{64, 64}, kWhite, {1, 1}}};
        r.drawQuad(target.get(), right, BlendMode::Normal);
    };
    auto before = frame(draw);
    EXPECT_FALSE(fromFile->hasCpuPixels()) << "let go after the upload";
    const size_t gpuBytes = Texture::gpuBytesHeld(), keptBytes = Texture::keptBytesHeld();

    // Fifty losses, as a phone switching apps all day: each makes the three pictures again and
    // no more, and after the first ten the process holds no more memory than it did.
    long residentAtTen = 0;
    for (int cycle = 1; cycle <= 50; ++cycle) {
        SCOPED_TRACE(cycle);
        const int made = renderer_->texturesMade();
        egl_->destroy();
        ASSERT_TRUE(egl_->make(64, 64)) << egl_->error();
        renderer_->contextLost();
        renderer_->setSurface(64, 64);
        auto after = frame(draw);
        EXPECT_EQ(renderer_->texturesMade(), made + 3);
        EXPECT_EQ(Texture::gpuBytesHeld(), gpuBytes);
        EXPECT_EQ(Texture::keptBytesHeld(), keptBytes);
        ASSERT_EQ(after->dataLength(), before->dataLength());
        EXPECT_EQ(std::memcmp(after->data(), before->data(), before->dataLength()), 0);
        if (cycle == 10) residentAtTen = residentKiB();
    }
    // A little slack for the allocator's own pages; a leak of one context's objects per cycle
    // would pass it many times over. An address sanitizer holds freed memory back on purpose
    // (its quarantine), so there resident memory says nothing; its leak check stands in.
#ifdef __linux__
    EXPECT_GT(residentAtTen, 0) << "no /proc/self/statm";
#endif
#ifndef UNDER_ADDRESS_SANITIZER
    EXPECT_LE(residentKiB(), residentAtTen + 2048);
#endif
    EXPECT_TRUE(warnings_.empty());
    std::filesystem::remove(file);
}
