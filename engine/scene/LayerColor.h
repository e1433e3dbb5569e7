#pragma once
#include "engine/scene/Layer.h"

namespace engine {

// A window-sized (or given-sized) layer filled with one colour; its alpha is the layer's opacity.
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create();  // transparent black
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);

    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) override;
    bool coversTarget(const AffineTransform& nodeToTarget, uint8_t displayedOpacity, const Size& target) const override;
    const char* typeName() const override { return "LayerColor"; }
};

}  // namespace engine
