#pragma once
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Texture;

// A textured quad the size of its texture rectangle (of a trimmed frame's whole picture, the
// rectangle drawn where it lies in it), anchored at its centre by default. Its
// colour tints it and its displayed opacity fades it. Works without a renderer: the texture's
// pixels are uploaded when it is first drawn.
class Sprite : public Node {
public:
    // An empty sprite (no picture, content size 0).
    static RefPtr<Sprite> create();
    // From a picture file through the texture cache. A missing file gives an empty sprite that
    // still remembers the name, and one "missing asset:" warning; never null.
    static RefPtr<Sprite> create(const std::string& fileName);
    // The whole texture, or a rectangle of it (pixels, origin top-left). Null texture: empty sprite.
    static RefPtr<Sprite> createWithTexture(Texture* texture);
    static RefPtr<Sprite> createWithTexture(Texture* texture, const Rect& rect);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache. Unknown name: empty sprite and one "missing asset:" warning.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);

    // Stops its actions while it is still a Sprite (a frame animation restores its frame on stop).
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // The whole texture becomes the picture; the content size follows.
    void setTexture(Texture* texture);
    // A picture file through the texture cache (missing: empty picture and a warning).
    void setTexture(const std::string& fileName);
    Texture* getTexture() const { return texture_.get(); }
    // The shown rectangle of the texture (pixels, origin top-left); the content size follows.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    // Shows the frame; the content size follows.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // What is shown now, as a frame (made on demand for a texture shown without one); null when
    // nothing is shown.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // The picture file or sprite-frame name shown ("" for a bare texture).
    const std::string& getFileName() const { return fileName_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) override;
    // An opaque picture, unfaded, blended normally, that spans the whole target.
    bool coversTarget(const AffineTransform& nodeToTarget, uint8_t displayedOpacity, const Size& target) const override;
    const char* typeName() const override { return "Sprite"; }

private:
    void show(Texture* texture, const Rect& rect, const std::string& fileName);
    // Node space to the space the rectangle's quad is drawn in: where a trimmed frame's part lies
    // in its picture (mirrored when flipped).
    AffineTransform partPlacement() const;
    // What of rect_ can show (texture pixels), kept until the texture's bounds change.
    const Rect& showingPart();
    // The plain colour a uniform picture draws as under this tint, when the product is exact in
    // any arithmetic (each channel is 0 or 255 in the picture, or untouched by the tint).
    bool plainColor(const Color4B& tint, Color4B& out) const;

    RefPtr<Texture> texture_;
    Rect rect_;
    std::string fileName_;
    mutable RefPtr<SpriteFrame> frame_;
    Rect showing_;
    uint32_t showingVersion_ = 0;
    bool showingKnown_ = false;
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_ = BlendMode::Normal;
    // A trimmed frame's picture: its size (the content size) and where rect_ lies in it.
    bool trimmed_ = false;
    Size original_;
    Vec2 offset_;
};

}  // namespace engine
