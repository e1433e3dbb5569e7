#pragma once
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

// Lines and dots kept as triangles in the node's own space and drawn in one call.
class DrawNode : public Node {
public:
    static RefPtr<DrawNode> create();

    // A segment of the given radius (half its width) with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A filled disc.
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    // A filled rectangle between two corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Forgets everything drawn.
    void clear();
    bool isEmpty() const { return indices_.empty(); }

    void setBlendMode(BlendMode mode) { blend_ = mode; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) override;
    const char* typeName() const override { return "DrawNode"; }

private:
    void addDisc(const Vec2& center, float radius, const Color4B& color);
    std::vector<Vertex> vertices_;  // node space
    std::vector<int> indices_;
    // The vertices as last drawn: the first `shown_` of them placed with `shownTransform_` and
    // faded by `shownOpacity_`. Only what changed since is worked out again.
    std::vector<Vertex> scratch_;
    size_t shown_ = 0;
    AffineTransform shownTransform_;
    uint8_t shownOpacity_ = 0;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
