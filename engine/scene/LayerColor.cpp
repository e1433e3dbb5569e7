/*
 * Fills a rectangle with one colour by splitting that colour over the node's own state: red, green
 * and blue go to the node colour, alpha to its opacity. Later changes to either therefore show at
 * the next draw, and a faded parent fades the fill too.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create() { return makeRef<LayerColor>(); }
RefPtr<LayerColor> LayerColor::create(const Color4B& color) { return makeRef<LayerColor>(color); }
RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    return makeRef<LayerColor>(color, width, height);
}

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!init(color)) return false;
    // Set last, so that it replaces whatever size the shorter init leaves.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) {
    const Size& s = getContentSize();
    if (displayedOpacity == 0 || s.width <= 0 || s.height <= 0) return;
    const Color3B& c = getColor();
    const Color4B color(c.r, c.g, c.b, displayedOpacity);
    const Vertex quad[4] = {
        {nodeToWindow.apply({0, 0}), color, {}},
        {nodeToWindow.apply({s.width, 0}), color, {}},
        {nodeToWindow.apply({0, s.height}), color, {}},
        {nodeToWindow.apply({s.width, s.height}), color, {}},
    };
    // Blending is left out only at full opacity, the same condition coversTarget asks for.
    renderer.drawQuad(nullptr, quad, displayedOpacity == 255 ? BlendMode::Opaque : BlendMode::Normal);
}

}  // namespace engine

namespace engine {

bool LayerColor::coversTarget(const AffineTransform& nodeToTarget, uint8_t displayedOpacity, const Size& target) const {
    // Below 255 what lies behind still shows through, so even 254 does not count as covering.
    return displayedOpacity == 255 && rectHoldsTarget(nodeToTarget, getContentSize(), target);
}

}  // namespace engine
