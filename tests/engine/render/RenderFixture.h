#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "tests/engine/image/WarningLog.h"

// A hidden window with the SDL renderer installed in the Director, and the warnings logged
// meanwhile. Pixel checks read small render targets back rather than the screen.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        renderer_ = engine::SdlRenderer::createHidden(64, 64);
        ASSERT_TRUE(renderer_) << "no SDL renderer";
        engine::Director::getInstance()->setRenderer(renderer_.get());
    }
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        renderer_.reset();
    }

    // The GPU context lost, as a phone loses it: a new renderer in the old one's place, on which
    // every GPU object is made anew.
    void loseContext() {
        const engine::Size points = renderer_->getTargetSize();
        engine::Director::getInstance()->setRenderer(nullptr);
        renderer_.reset();
        renderer_ = engine::SdlRenderer::createHidden(64, 64);
        ASSERT_TRUE(renderer_) << "no SDL renderer";
        renderer_->setWindowPointSize(points);
        engine::Director::getInstance()->setRenderer(renderer_.get());
    }

    // Pixel (x, y) of an image, y counted from the top.
    static engine::Color4B at(const engine::Image& img, int x, int y) {
        const uint8_t* p = img.data() + (static_cast<size_t>(y) * img.width() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixel under the point (x, y) of a render target's own space (y up).
    static engine::Color4B atPoint(const engine::Image& img, float x, float y) {
        return at(img, static_cast<int>(x), img.height() - 1 - static_cast<int>(y));
    }
    // An image of w x h split into four coloured quadrants: top-left red, top-right green,
    // bottom-left blue, bottom-right white (rows from the top).
    static engine::RefPtr<engine::Image> quadrants(int w, int h) {
        auto img = engine::Image::create(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool right = x >= w / 2, bottom = y >= h / 2;
                const engine::Color4B c = !bottom ? (right ? kGreen : kRed) : (right ? kWhite : kBlue);
                uint8_t* p = img->data() + (static_cast<size_t>(y) * w + x) * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        return img;
    }

    static constexpr engine::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
        kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

    std::unique_ptr<engine::SdlRenderer> renderer_;
    WarningLog warnings_;
};

// Colours within a small tolerance (blending and filtering round).
inline ::testing::AssertionResult near(const engine::Color4B& got, const engine::Color4B& want, int tol = 2) {
    auto off = [&](int a, int b) { return a - b > tol || b - a > tol; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
        return ::testing::AssertionFailure() << "got (" << +got.r << "," << +got.g << "," << +got.b << "," << +got.a
                                             << ") want (" << +want.r << "," << +want.g << "," << +want.b << ","
                                             << +want.a << ")";
    return ::testing::AssertionSuccess();
}

// A small picture of soft colours and alphas (a different colour in every pixel), so that any
// pixel drawn wrong shows.
inline engine::RefPtr<engine::Texture> softPicture(uint8_t r, uint8_t g, uint8_t b) {
    auto img = engine::Image::create(12, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            uint8_t* p = img->data() + (static_cast<size_t>(y) * 12 + x) * 4;
            p[0] = static_cast<uint8_t>(r - x * 3), p[1] = static_cast<uint8_t>(g - y * 5), p[2] = b;
            p[3] = static_cast<uint8_t>(120 + x * 10);
        }
    return engine::Texture::create(img.get());
}
