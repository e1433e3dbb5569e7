#pragma once
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Texture.h"
#include "engine/render/FrameRecorder.h"

namespace engine {

class Node;
class Renderer;

// A node and everything under it drawn from a picture of themselves (Node::setDrawnAsPicture):
// while they only move, the frame fills their box once instead of each layer in turn, and the
// picture is drawn again only when something in it changes.
//
// Each frame the node's content is recorded as it would be drawn, placed by its transform without
// the translation; when the list differs from the last one, it is drawn into the picture. The
// picture is shown on whole pixels, so the content lands up to half a pixel from where it would
// be drawn layer by layer, and its translucent edges are blended once, from the picture, instead
// of layer by layer: a few colour levels apart. That is why it is meant for a moment of motion (a
// node being dragged), not for a node at rest.
//
// Only where one point is one pixel (Renderer::canCopyWindow) and no draw mask is in force;
// elsewhere the node is drawn as usual.
class NodePicture {
public:
    // Draws `node` as a picture (`toWindow` its own transform, `opacity` its displayed opacity).
    // False when it cannot be, and nothing was drawn: the caller draws the node as usual.
    bool draw(Node& node, Renderer& renderer, const AffineTransform& toWindow, uint8_t opacity);
    // The picture (null until drawn), and how many times it has been drawn (tests, measures).
    Texture* picture() const { return picture_.get(); }
    int timesDrawn() const { return timesDrawn_; }

private:
    bool sameAsLast(const FrameRecorder& now) const;
    // The recorded calls drawn into the picture, each moved by `shift` (whole points).
    bool paint(Renderer& renderer, const FrameRecorder& now, const Vec2& shift, int width, int height);

    FrameRecorder frames_[2];
    int current_ = 0;
    bool recorded_ = false;  // frames_[1 - current_] is what the picture shows
    RefPtr<Texture> picture_;
    uint64_t paintedAt_ = 0;  // Director::contextLosses() when the picture was drawn
    int timesDrawn_ = 0;
};

}  // namespace engine
