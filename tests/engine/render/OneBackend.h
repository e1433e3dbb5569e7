#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/image/Image.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "tests/engine/render/gles2/Gles2Fixture.h"

// One backend installed in the Director, chosen by the test's parameter: GLES 2 on an EGL context
// of its own, or SDL on a hidden window; 64 x 64 points, one point to a pixel. A suite runs on
// both with INSTANTIATE_TEST_SUITE_P(Backends, Suite, kBothBackends, backendName).
enum class Backend { Gles2, Sdl };
inline const auto kBothBackends = ::testing::Values(Backend::Gles2, Backend::Sdl);
inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Gles2 ? "Gles2" : "Sdl";
}

class OneBackend : public Gles2Fixture, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Gles2) {
            Gles2Fixture::SetUp();
            if (HasFatalFailure()) return;
            drawing_ = renderer_.get();
        } else {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            sdl_ = engine::SdlRenderer::createHidden(64, 64);
            ASSERT_TRUE(sdl_) << "no SDL renderer";
            sdl_->setWindowPointSize({64, 64});
            engine::Director::getInstance()->setRenderer(sdl_.get());
            drawing_ = sdl_.get();
        }
    }
    void TearDown() override {
        Gles2Fixture::TearDown();
        sdl_.reset();
    }
    // The window's size in points, on either backend.
    void setWindowPoints(const engine::Size& points) {
        if (renderer_) renderer_->setWindowPointSize(points);
        if (sdl_) sdl_->setWindowPointSize(points);
    }
    // The Director's scene drawn as a frame, and the frame as it was shown.
    engine::RefPtr<engine::Image> frame() {
        drawing_->captureNextFrame();
        engine::Director::getInstance()->drawScene();
        return drawing_->takeCapturedFrame();
    }

    std::unique_ptr<engine::SdlRenderer> sdl_;
    engine::Renderer* drawing_ = nullptr;  // the backend's renderer
};
