#pragma once
// Shared fixture for engine tests: a fresh director with a running scene, ticked at 1/60 s.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace enginetest {

constexpr float kDt = 1.0f / 60.0f;

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setWinSize({768, 1024});
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->tick(kDt);
    }

    engine::RefPtr<engine::Scene> scene;
};

}  // namespace enginetest
