#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Renderer;

// The window's frame under a veil (Node::setVeil): once the veil has shown unchanged for a frame,
// everything drawn up to it, it included, is drawn once into a window-sized picture; from then on
// each frame shows that picture and draws only what lies over the veil. The picture goes when
// the veil does, and is taken again whenever the veil moves, fades or another takes its place.
// It keeps a CPU copy of the picture (one window's pixels while a veil stands still): drawn again
// after a lost GPU context it would show what lies under the veil as it is then, not as it was.
class StillVeil {
public:
    // Draws the frame of `scene` through the veil found, `cover` hiding what it hides; false when
    // it drew nothing (no veil, or not yet still) and the frame is to be drawn whole.
    bool drawFrame(Renderer& renderer, Node& scene, const Node::VeilFound& veil, Node* cover);
    // Lets the picture and the veil go.
    void reset();
    // The GPU context was lost: a picture taken stays (its copy comes back with its surface); one
    // not yet taken goes with the veil, to be taken anew.
    void contextLost();

private:
    bool takePicture(Renderer& renderer, Node& scene, Node* cover);

    RefPtr<Node> veil_;
    AffineTransform toTarget_;
    uint8_t opacity_ = 0;
    Size target_;
    RefPtr<Texture> picture_;
    bool taken_ = false;
};

}  // namespace engine
