#pragma once
#include <string>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class Renderer;

// An off-screen RGBA8888 picture of w x h pixels (= points) that nodes are drawn into.
//
//   rt->beginWithClear(0, 0, 0, 0);
//   rt->visitNode(node);          // node drawn with its own transform into the picture
//   rt->end();
//   rt->saveToFile(path);
//
// Its texture is stored bottom row first: getSprite() and the render target added as a node
// (anchored at its centre, content size w x h) show the picture upright, while a sprite made
// directly on getSprite()->getTexture() shows it upside down.
//
// It holds premultiplied colour, so translucent drawing into a transparent picture keeps its true
// colour: read-backs give straight RGBA, and showing it blends it correctly.
//
// What it holds is kept: when drawing into it ends, a CPU copy of the picture is taken, and a GPU
// object made anew (a new GL context) is given it again, so the player's work outlives the
// context. Pictures that can simply be drawn again use a bare Texture::createRenderTarget.
//
// Drawing goes through the Director's renderer. With none installed, clears still work on a CPU
// copy but nodes are not drawn (one warning per render target); read-backs give that copy.
class RenderTarget : public Node {
public:
    // Zero, negative or absurd sizes give null and a warning.
    static RefPtr<RenderTarget> create(int width, int height);
    using Node::init;
    bool init(int width, int height);
    ~RenderTarget() override;

    // Starts drawing into the picture, keeping what it holds.
    void begin();
    // Starts drawing after clearing to a colour (components 0..1).
    void beginWithClear(float r, float g, float b, float a);
    // Clears to a colour now (inside or outside begin/end).
    void clear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_; }

    // Draws a node (and its children) into the picture with the node's own transform, mapping
    // points 1:1 to pixels from the bottom-left. Outside begin/end it wraps itself in them.
    void visitNode(Node* node);

    // Keeps only what shows of a finished picture: the box of its pixels that are not fully
    // transparent, grown by the filter's pixel, is all that is stored from now on (a nail drawn
    // into a window-sized picture keeps a nail's worth). The render target, its sprite and copies
    // of the sprite's frame keep the whole picture's size and show exactly what they showed.
    // Drawing into it again first gives it back its whole size.
    void keepOnlyWhatShows();
    // The stored part of the picture (pixels, storage order): the whole picture unless trimmed.
    const Rect& getStoredRect() const { return stored_; }

    Sprite* getSprite() const { return sprite_.get(); }
    // What is stored: the whole picture, or only its stored rectangle once trimmed.
    Texture* getTexture() const { return texture_.get(); }
    // The picture's size.
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    // The picture in image order (top row first).
    RefPtr<Image> newImage() const;
    // Writes the picture as PNG with alpha to exactly this path; false and a warning when it cannot.
    bool saveToFile(const std::string& path) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) override;
    const char* typeName() const override { return "RenderTarget"; }

private:
    Renderer* rendererOrWarn() const;
    // The picture as it stands now becomes the kept copy.
    void keepCopy(Renderer* renderer);
    // Back to storing the whole picture (before drawing into a trimmed one).
    void keepWhole();
    // Shows `texture` holding the stored rectangle `stored` of the picture.
    void store(RefPtr<Texture> texture, const Rect& stored);
    // The whole picture in storage order (premultiplied), from the kept copy.
    std::vector<uint8_t> wholeKeptPixels() const;

    int width_ = 0, height_ = 0;
    Rect stored_;
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    Renderer* drawingOn_ = nullptr;
    bool drawing_ = false;
    mutable bool warned_ = false;
};

}  // namespace engine
