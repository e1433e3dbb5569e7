#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "hosts/headless/EglContext.h"
#include "tests/engine/image/WarningLog.h"

// Both backends on windows of the same size: SDL's on a hidden window of its own, the GLES 2 one
// on an EGL pbuffer context. Each scene is drawn on one, then on the other, and what they gave
// compared. Only one context is current at a time: SDL is told it lost its own before the EGL
// one is made current, so it makes its own current again when next asked to draw.
class BackendPair : public ::testing::Test {
protected:
    // The window's size in points and pixels (a fixture may choose another).
    virtual engine::Size windowSize() const { return {64, 64}; }

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const engine::Size size = windowSize();
        const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
        sdl_ = engine::SdlRenderer::createHidden(w, h);
        ASSERT_TRUE(sdl_) << "no SDL renderer";
        sdl_->setWindowPointSize(size);
        std::string why;
        egl_ = EglContext::create(w, h, &why);
        ASSERT_TRUE(egl_) << why;
        gles2_ = engine::Gles2Renderer::create();
        ASSERT_TRUE(gles2_);
        gles2_->setWindowPointSize(size);
        gles2_->setSurface(w, h);
        useSdl();
    }
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        if (egl_) useGles2();
        gles2_.reset();
        egl_.reset();
        sdl_.reset();
    }

    void useSdl() {
        if (egl_) egl_->release();
        SDL_GL_MakeCurrent(nullptr, nullptr);
        engine::Director::getInstance()->setRenderer(sdl_.get());
    }
    void useGles2() {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        ASSERT_TRUE(egl_->makeCurrent());
        engine::Director::getInstance()->setRenderer(gles2_.get());
    }

    // A texture made twice, once for each backend (a texture belongs to the renderer it is drawn
    // with: handed to the other, its GPU object would be destroyed in the wrong context).
    struct Twin {
        engine::RefPtr<engine::Texture> sdl, gles2;
        engine::Texture* on(const engine::Renderer& r) const {
            return dynamic_cast<const engine::Gles2Renderer*>(&r) ? gles2.get() : sdl.get();
        }
    };
    static Twin twin(const engine::Image* image) {
        return {engine::Texture::create(image), engine::Texture::create(image)};
    }
    static Twin twinTarget(int w, int h) {
        return {engine::Texture::createRenderTarget(w, h), engine::Texture::createRenderTarget(w, h)};
    }

    // A frame drawn by `draw` on one backend, captured.
    static engine::RefPtr<engine::Image> frame(engine::Renderer& r, const std::function<void(engine::Renderer&)>& draw,
                                               const engine::Color4B& clear = {20, 40, 60, 255}) {
        r.captureNextFrame();
        r.beginFrame(clear);
        draw(r);
        r.endFrame();
        return r.takeCapturedFrame();
    }
    // The same frame on both backends: {SDL's, GLES 2's}.
    std::pair<engine::RefPtr<engine::Image>, engine::RefPtr<engine::Image>> frames(
        const std::function<void(engine::Renderer&)>& draw, const engine::Color4B& clear = {20, 40, 60, 255}) {
        useSdl();
        auto a = frame(*sdl_, draw, clear);
        useGles2();
        auto b = frame(*gles2_, draw, clear);
        useSdl();
        return {a, b};
    }

    // Pixels that differ between two images of one size ("" when none), naming the first few.
    static std::string differences(const engine::Image& a, const engine::Image& b) {
        if (a.width() != b.width() || a.height() != b.height())
            return "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
                   std::to_string(b.width()) + "x" + std::to_string(b.height());
        std::string out;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const uint8_t* p = a.data() + (static_cast<size_t>(y) * a.width() + x) * 4;
                const uint8_t* q = b.data() + (static_cast<size_t>(y) * a.width() + x) * 4;
                if (std::memcmp(p, q, 4) == 0) continue;
                if (++n <= 4)
                    out += " (" + std::to_string(x) + "," + std::to_string(y) + "): " + rgba(p) + " vs " + rgba(q);
            }
        return n ? std::to_string(n) + " pixels differ:" + out : "";
    }
    static std::string rgba(const uint8_t* p) {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
               std::to_string(p[3]);
    }

    std::unique_ptr<engine::SdlRenderer> sdl_;
    std::unique_ptr<EglContext> egl_;
    std::unique_ptr<engine::Gles2Renderer> gles2_;
    WarningLog warnings_;
};
