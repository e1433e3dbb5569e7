#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/scene/Director.h"
#include "hosts/headless/EglContext.h"

// The GLES 2 backend on an EGL context of 64 x 64 of its own, as a GL view's, installed in the
// Director.
class Gles2Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        egl_ = EglContext::create(64, 64, &why);
        ASSERT_TRUE(egl_) << why;
        renderer_ = engine::Gles2Renderer::create();
        ASSERT_TRUE(renderer_);
        renderer_->setWindowPointSize({64, 64});
        renderer_->setSurface(64, 64);
        engine::Director::getInstance()->setRenderer(renderer_.get());
    }
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        renderer_.reset();
        egl_.reset();
    }

    std::unique_ptr<EglContext> egl_;
    std::unique_ptr<engine::Gles2Renderer> renderer_;
};
