#pragma once
// A renderer that draws nothing and keeps what it was asked to draw: the corners of every
// triangle batch and the clip rectangles. Shared by the engine tests that check drawing.
#include <vector>

#include "engine/image/Image.h"
#include "engine/render/Renderer.h"

namespace enginetest {

class RecordingRenderer : public engine::Renderer {
public:
    struct Batch {
        engine::Texture* texture;
        std::vector<engine::Vertex> vertices;
        engine::BlendMode blend;
    };
    std::vector<Batch> batches;
    std::vector<engine::Rect> clips;
    int clipDepth = 0;

    void beginFrame(const engine::Color4B&) override {}
    void endFrame() override {}
    void drawTriangles(engine::Texture* texture, const engine::Vertex* v, int n, const int*, int,
                       engine::BlendMode blend) override {
        batches.push_back({texture, std::vector<engine::Vertex>(v, v + n), blend});
    }
    void pushClipRect(const engine::Rect& r) override { clips.push_back(r), ++clipDepth; }
    void popClipRect() override { --clipDepth; }
    bool beginTarget(engine::Texture*) override { return false; }
    void endTarget() override {}
    void clearTarget(const engine::Color4B&) override {}
    engine::Size getTargetSize() const override { return {768, 1024}; }
    engine::RefPtr<engine::Image> readTexture(engine::Texture*) override { return nullptr; }
    void captureNextFrame() override {}
    engine::RefPtr<engine::Image> takeCapturedFrame() override { return nullptr; }
};

}  // namespace enginetest
